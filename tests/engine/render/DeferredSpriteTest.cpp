/*
 * Checks when a deferred sprite calls its draw function. Size and layout come from what was
 * promised at creation, the first pixel read runs the function, and later reads reuse the result,
 * also when several threads read at once. Released pixels are drawn anew on the next read, so the
 * function must stay callable, while a sprite made from a finished image keeps its pixels.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/render/Sprite.h"

namespace {

TEST(DeferredSprite, DrawsOnFirstReadOnlyAndOnce) {
    int draws = 0;
    auto sprite = eng::Sprite::CreateDeferred(3, 2,
                                              [&] {
                                                  ++draws;
                                                  return eng::Image(3, 2, {1, 2, 3, 255});
                                              },
                                              {.pixelsPerUnit = 50});
    EXPECT_EQ(sprite->Width(), 3);
    EXPECT_EQ(sprite->Height(), 2);
    EXPECT_FLOAT_EQ(sprite->WorldSize().x, 3.f / 50);
    EXPECT_FALSE(sprite->Drawn());
    EXPECT_EQ(draws, 0) << "layout needs only the size";
    EXPECT_EQ(sprite->Pixels().At(2, 1), (eng::Rgba8{1, 2, 3, 255}));
    EXPECT_TRUE(sprite->Drawn());
    sprite->Pixels();
    EXPECT_EQ(draws, 1);
}

TEST(DeferredSprite, ConcurrentFirstReadsDrawOnce) {
    std::atomic<int> draws{0};
    auto sprite = eng::Sprite::CreateDeferred(64, 64, [&] {
        ++draws;
        return eng::Image(64, 64);
    });
    std::vector<std::jthread> readers;
    for (int i = 0; i < 4; ++i) readers.emplace_back([&] { sprite->Pixels(); });
    // Clearing the vector destroys the jthreads, which joins them, so the count is read only after
    // all four reads have ended.
    readers.clear();
    EXPECT_EQ(draws.load(), 1);
}

TEST(DeferredSprite, APictureOfAnotherSizeThanPromisedIsAnError) {
    // Creation accepts the 4x4 promise because the 4x5 picture is first seen when read; a zero
    // size or an empty function is refused at creation.
    auto sprite = eng::Sprite::CreateDeferred(4, 4, [] { return eng::Image(4, 5); });
    EXPECT_THROW(sprite->Pixels(), eng::EngineError);
    EXPECT_THROW(eng::Sprite::CreateDeferred(0, 4, [] { return eng::Image(); }), eng::EngineError);
    EXPECT_THROW(eng::Sprite::CreateDeferred(4, 4, {}), eng::EngineError);
}

TEST(DeferredSprite, ALetGoPictureIsDrawnAgainWhenReadAndAnOrdinaryOneIsKept) {
    int draws = 0;
    // Red carries the call number, 10 for the first drawing and 20 for the second, so reading 20
    // proves a redraw.
    auto sprite = eng::Sprite::CreateDeferred(2, 2, [&] {
        ++draws;
        return eng::Image(2, 2, {std::uint8_t(10 * draws), 0, 0, 255});
    });
    sprite->Pixels();
    sprite->ReleasePixels();
    EXPECT_FALSE(sprite->HoldsPixels());
    EXPECT_TRUE(sprite->Drawn()) << "its size and look stay known";
    EXPECT_EQ(sprite->Pixels().At(1, 1).r, 20) << "drawn again";
    EXPECT_EQ(draws, 2);
    EXPECT_TRUE(sprite->HoldsPixels());

    auto plain = eng::Sprite::Create(eng::Image(2, 2, {9, 9, 9, 9}));
    plain->ReleasePixels();
    EXPECT_TRUE(plain->HoldsPixels());
    EXPECT_EQ(plain->Pixels().At(0, 0).r, 9);
}

TEST(DeferredSprite, OrdinarySpritesAreDrawnFromTheStart) {
    auto sprite = eng::Sprite::Create(eng::Image(2, 2, {9, 9, 9, 9}));
    EXPECT_TRUE(sprite->Drawn());
    EXPECT_EQ(sprite->Width(), 2);
}

}  // namespace
