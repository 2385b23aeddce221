// A frame drawn again only where it changed leaves calls wholly outside that part out: every
// call that reaches into it must still be drawn, turned ones and see-through ones included.
// The software renderer cannot cut a stretched or turned copy to the damage without sampling
// other pixels of its picture: when the damage cuts one, the whole frame is drawn.
#include <SDL.h>

#include <gtest/gtest.h>

#include "engine/platform/sdl/DrawListRenderer.h"
#include "platform_sdl/SdlFixture.h"

namespace {

using eng::DrawCommand;
using eng::RectF;

struct DamageCase {
    const char* name;
    RectF damage;
    bool whole;  // it cuts a stretched or turned copy: the frame is drawn whole
};

class DamageRedraw : public SdlTest, public testing::WithParamInterface<DamageCase> {
protected:
    eng::Image Read() {
        eng::Image img(1080, 1920);
        SDL_RenderReadPixels(backend->Renderer(), nullptr, SDL_PIXELFORMAT_RGBA32,
                             img.pixels.data(), 1080 * 4);
        return img;
    }
};

DrawCommand Picture(const eng::SpritePtr& s, RectF dst) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Sprite;
    c.sprite = s.get();
    c.src = {0, 0, dst.w, dst.h};  // one to one: a clipped copy samples what a whole one does
    c.dst = dst;
    return c;
}

// A part of the picture shown larger, at a ratio that is no whole number.
DrawCommand Stretched(const eng::SpritePtr& s, RectF src, RectF dst) {
    DrawCommand c = Picture(s, dst);
    c.src = src;
    return c;
}

DrawCommand Fill(RectF dst, eng::Color color, float angle = 0) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Fill;
    c.dst = dst;
    c.color = color;
    c.angle = angle;
    return c;
}

TEST_P(DamageRedraw, DrawsEveryCallThatReachesIntoTheDamage) {
    eng::Image stripes(200, 200);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x)
            stripes.At(x, y) = {std::uint8_t(x * 5), std::uint8_t(y * 3), 90, 255};
    const eng::SpritePtr striped = eng::Sprite::Create(std::move(stripes), {.pixelsPerUnit = 100});
    const eng::SpritePtr green =
        eng::Sprite::Create(eng::Image(20, 20, {30, 220, 40, 255}), {.pixelsPerUnit = 100});
    eng::DrawList list;
    list.width = 1080;
    list.height = 1920;
    list.clearColor = {0.1f, 0.1f, 0.4f, 1};
    list.commands = {
        Picture(striped, {50, 250, 200, 200}),
        // Turned: its rectangle misses (165,125) but its turned bar crosses it.
        Fill({100, 100, 100, 20}, {0.9f, 0.1f, 0.1f, 1}, 45),
        Fill({0, 400, 540, 50}, {1, 1, 1, 0.5f}),  // see-through, over the stripes
        Picture(green, {300, 300, 20, 20}),
        Stretched(striped, {3, 7, 61, 43}, {600, 900, 230, 170}),
    };
    eng::sdl::DrawListRenderer draw(backend->Renderer(), backend->Textures(), backend->Labels());
    draw.Execute(list);
    const eng::Image whole = Read();

    // Something else on screen first, so that whatever the damaged draw leaves out shows.
    eng::DrawList other;
    other.width = 1080;
    other.height = 1920;
    other.clearColor = {1, 0, 1, 1};
    draw.Execute(other);
    const RectF d = GetParam().damage;
    const bool onlyTheDamage = draw.Execute(list, &d);
    const eng::Image partial = Read();
    int differing = 0, inside = 0;
    for (int y = int(d.y); y < int(d.YMax()); ++y)
        for (int x = int(d.x); x < int(d.XMax()); ++x) {
            ++inside;
            differing += partial.At(x, y) != whole.At(x, y);
        }
    EXPECT_GT(inside, 0);
    EXPECT_EQ(differing, 0) << "pixels inside the damage that differ from a whole frame";
    if (GetParam().whole) {
        EXPECT_FALSE(onlyTheDamage);
        EXPECT_TRUE(partial.pixels == whole.pixels) << "a frame drawn whole instead differs";
    } else {
        EXPECT_TRUE(onlyTheDamage);
        EXPECT_EQ(partial.At(1000, 1800), (eng::Rgba8{255, 0, 255, 255}))
            << "outside the damage nothing is drawn";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamageRedraw,
    testing::Values(DamageCase{"over_the_small_picture", {295, 295, 30, 30}, false},
                    DamageCase{"turned_bar_only", {165, 125, 10, 10}, true},
                    DamageCase{"picture_corner_under_see_through_fill", {240, 440, 20, 20}, false},
                    DamageCase{"touching_an_edge_from_outside", {250, 250, 10, 10}, false},
                    DamageCase{"across_the_stretched_picture", {700, 950, 16, 16}, true},
                    DamageCase{"beside_the_stretched_picture", {560, 900, 30, 30}, false},
                    // Not cut: it samples as a whole copy does.
                    DamageCase{"around_the_stretched_picture", {590, 890, 250, 190}, false},
                    DamageCase{"most_of_the_frame", {0, 0, 1000, 1700}, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
