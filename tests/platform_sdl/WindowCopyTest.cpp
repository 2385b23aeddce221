// The software renderer copies pictures straight into the window's pixels: a frame drawn that
// way must show what SDL itself draws for the same list (here into a texture of its own, where
// every copy is SDL's), placed, cut and tinted the same.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/platform/sdl/DrawListRenderer.h"
#include "engine/platform/sdl/LabelCache.h"
#include "engine/platform/sdl/TextureCache.h"
#include "engine/render/DrawList.h"
#include "platform_sdl/SurfacePixels.h"

namespace {

using eng::Color;
using eng::DrawCommand;
using eng::RectF;

constexpr int kW = 301, kH = 257;

eng::SpritePtr Noise(int w, int h, unsigned seed, bool opaque) {
    eng::Image img(w, h);
    std::mt19937 rng(seed);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint32_t v = rng();
            // Rows of clear and opaque runs among see-through ones, as glass and rims have.
            const int band = (y / 4) % 3;
            const std::uint8_t a = opaque      ? 255
                                   : band == 0 ? std::uint8_t(v >> 24)
                                   : band == 1 ? std::uint8_t(x % 9 < 4 ? 0 : 255)
                                               : std::uint8_t((x * 5 + y) & 0xFF);
            img.At(x, y) = {std::uint8_t(v), std::uint8_t(v >> 8), std::uint8_t(v >> 16), a};
        }
    return eng::Sprite::Create(std::move(img));
}

DrawCommand Picture(const eng::Sprite& s, RectF src, float x, float y, Color tint = Color::White(),
                    int clip = -1) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Sprite;
    c.sprite = &s;
    c.src = src;
    c.dst = {x, y, src.w, src.h};
    c.color = tint;
    c.clip = clip;
    return c;
}

class WindowCopy : public testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window = SDL_CreateWindow("t", 0, 0, kW, kH, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
    }
    void TearDown() override {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    // The frame as the renderer's current target shows it, RGB only (the window keeps no alpha).
    std::vector<std::uint32_t> Shown() {
        std::vector<std::uint32_t> px(std::size_t(kW) * kH);
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB888, px.data(), kW * 4);
        for (auto& p : px) p &= 0xFFFFFF;
        return px;
    }
    // The viewport the frame is drawn in, when the test asks for one.
    void SetView() {
        if (GetParam()) {
            const SDL_Rect view{7, 5, kW - 20, kH - 16};
            SDL_RenderSetViewport(renderer, &view);
        }
    }

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
};

TEST_P(WindowCopy, AFrameCopiedIntoTheWindowShowsWhatSdlDraws) {
    eng::sdl::TextureCache textures(renderer);
    eng::sdl::LabelCache labels(renderer);
    eng::sdl::DrawListRenderer draw(renderer, textures, labels);
    const auto backdrop = Noise(kW, kH, 1, true), glass = Noise(41, 53, 2, false);
    const RectF all{0, 0, 41, 53};
    eng::DrawList list;
    list.width = kW;
    list.height = kH;
    list.clips = {{50, 40, 101, 77}};
    list.commands = {
        Picture(*backdrop, {0, 0, kW, kH}, 0, 0),  // covers the frame: copied unblended
        Picture(*glass, all, 10, 12),
        Picture(*glass, all, -9, 220),                    // past the left and bottom edges
        Picture(*glass, all, 280, -20),                   // past the top and right edges
        Picture(*glass, all, 60, 30, Color::White(), 0),  // cut by the clip
        Picture(*glass, {3, 5, 21, 30}, 120, 150),        // a part of the picture
        Picture(*glass, all, 170, 40, Color::FromBytes(255, 200, 61)),         // tinted
        Picture(*glass, all, 200, 110, Color::FromBytes(255, 255, 255, 217)),  // faded
        Picture(*glass, all, 95, 90, Color::FromBytes(158, 158, 168, 217), 0),
        Picture(*backdrop, {30, 20, 64, 48}, 220, 190),  // an opaque piece
        Picture(*backdrop, {10, 10, 50, 40}, 5, 150, Color::FromBytes(199, 199, 214)),  // shaded
    };
    DrawCommand veil;
    veil.kind = DrawCommand::Kind::Fill;
    veil.dst = {0, 100, kW, 60};
    veil.color = Color::FromBytes(13, 8, 38, 158);
    list.commands.push_back(veil);
    list.commands.push_back(Picture(*glass, all, 150, 120));  // over the veil

    SetView();
    draw.Execute(list);
    const auto ours = Shown();
    // Every picture but none went straight into the window.
    EXPECT_EQ(draw.CopiesInWindow(), list.commands.size() - 1);

    eng::sdl::TexturePtr target(
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kW, kH));
    ASSERT_TRUE(target) << SDL_GetError();
    SDL_SetRenderTarget(renderer, target.get());
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SetView();
    const auto before = draw.CopiesInWindow();
    draw.Execute(list);
    const auto sdls = Shown();
    SDL_SetRenderTarget(renderer, nullptr);
    ASSERT_EQ(draw.CopiesInWindow(), before);

    EXPECT_TRUE(SameWords(ours, sdls, kW));
}

// A panel of 48 x 48 pixels with 16-pixel borders: corners rounded off into see-through
// pixels, an opaque inside of varied colours.
eng::SpritePtr Panel() {
    eng::Image img(48, 48);
    std::mt19937 rng(9);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x) {
            const float dx = std::max({0.f, 14.f - float(x), float(x) - 33.f}),
                        dy = std::max({0.f, 14.f - float(y), float(y) - 33.f});
            const float out = std::sqrt(dx * dx + dy * dy) - 13.f;
            const auto a = std::uint8_t(std::clamp(1.f - out, 0.f, 1.f) * 255.f);
            const std::uint32_t v = rng();
            img.At(x, y) = {std::uint8_t(v), std::uint8_t(v >> 8), std::uint8_t(v >> 16), a};
        }
    return eng::Sprite::Create(std::move(img), {.border = {16, 16, 16, 16}});
}

// The nine pieces of `panel` stretched over `to`, as the scene lays out a sliced picture.
void AddPanel(eng::DrawList& list, const eng::Sprite& panel, RectF to) {
    const float src[4] = {0, 16, 32, 48};
    const float xs[4] = {to.x, to.x + 16, to.XMax() - 16, to.XMax()};
    const float ys[4] = {to.y, to.y + 16, to.YMax() - 16, to.YMax()};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            DrawCommand c = Picture(panel, {src[col], src[row], 16, 16}, xs[col], ys[row]);
            c.dst.w = xs[col + 1] - xs[col];
            c.dst.h = ys[row + 1] - ys[row];
            c.artScale = 1;
            c.slice = row * 3 + col;
            list.commands.push_back(c);
        }
}

TEST_P(WindowCopy, WhatAPanelCoversIsNotDrawnAndNotMissed) {
    eng::sdl::TextureCache textures(renderer);
    eng::sdl::LabelCache labels(renderer);
    eng::sdl::DrawListRenderer draw(renderer, textures, labels);
    const auto backdrop = Noise(kW, kH, 1, true), glass = Noise(41, 53, 2, false);
    const auto panel = Panel();
    eng::DrawList list;
    list.width = kW;
    list.height = kH;
    list.clips = {{0, 0, 200, kH}};
    list.commands = {Picture(*backdrop, {0, 0, kW, kH}, 0, 0),
                     Picture(*glass, {0, 0, 41, 53}, 20, 30),     // under a corner
                     Picture(*glass, {0, 0, 41, 53}, 120, 100),   // under the inside
                     Picture(*glass, {0, 0, 41, 53}, 235, 180)};  // reaching out of it
    DrawCommand veil;
    veil.kind = DrawCommand::Kind::Fill;
    veil.dst = {0, 0, kW, kH};
    veil.color = Color::FromBytes(13, 8, 38, 158);
    list.commands.push_back(veil);
    // Cut by a clip, the panel hides only what lies under its clipped inside.
    AddPanel(list, *panel, {25, 35, 230, 190});
    for (std::size_t i = list.commands.size() - 9; i < list.commands.size(); ++i)
        list.commands[i].clip = 0;
    list.commands.push_back(Picture(*glass, {0, 0, 41, 53}, 100, 90));  // over the panel
    AddPanel(list, *panel, {150, 20, 120, 90});  // a smaller one, over it all

    SetView();
    // The first frame puts the panels together: nothing is known to be hidden yet.
    draw.Execute(list);
    EXPECT_EQ(draw.LastPanelInside().w, 0);
    const auto whole = Shown();
    // Anything the next frame leaves undrawn would show this.
    SDL_Surface* window_pixels = SDL_GetWindowSurface(window);
    SDL_FillRect(window_pixels, nullptr, SDL_MapRGB(window_pixels->format, 255, 0, 255));
    draw.Execute(list);
    const SDL_Rect inside = draw.LastPanelInside();
    EXPECT_GT(inside.w * inside.h, 150 * 120) << "the bigger panel's clipped inside";
    const auto covered = Shown();
    EXPECT_TRUE(SameWords(whole, covered, kW));
}

INSTANTIATE_TEST_SUITE_P(WholeWindowAndViewport, WindowCopy, testing::Bool());

}  // namespace
