/*
 * Renders icons, glyphs, buttons, panels and level tiles and checks properties rather than stored
 * reference pictures: size, transparent corners, opaque faces, and a minimum difference between
 * variants. Many samples are taken at fixed pixels, so those coordinates belong to the size
 * requested in the same test and must change with it.
 */
#include <gtest/gtest.h>

#include "game/art/ArtProbe.h"
#include "game/art/Glyphs.h"
#include "game/art/Icons.h"
#include "game/art/Widgets.h"

namespace {

// Every icon and glyph at a small, middle and large size: visible, inside its square, and not a
// copy of another one.
TEST(IconArt, IconsAndGlyphsAreVisibleFitTheirSizeAndDiffer) {
    for (int size : {32, 96, 160}) {
        // Icons come first and glyphs follow, so an item number below kIconKindCount in a failure
        // is an icon; the glyph numbers skip the heart.
        std::vector<eng::Image> all;
        for (int k = 0; k < art::kIconKindCount; ++k)
            all.push_back(art::Icon(art::IconKind(k), size));
        for (int k = 0; k < art::kGlyphKindCount; ++k) {
            if (art::GlyphKind(k) == art::GlyphKind::Heart) continue;  // the heart icon itself
            all.push_back(art::Glyph(art::GlyphKind(k), size));
        }
        for (std::size_t i = 0; i < all.size(); ++i) {
            SCOPED_TRACE(::testing::Message() << "size " << size << " item " << i);
            ASSERT_EQ(all[i].width, size);
            ASSERT_EQ(all[i].height, size);
            EXPECT_GT(artprobe::Coverage(all[i]), 0.05);
            EXPECT_LT(artprobe::EdgeAlpha(all[i]), 40);
            for (std::size_t j = i + 1; j < all.size(); ++j)
                EXPECT_GT(artprobe::MeanDifference(all[i], all[j]), 3.0) << "same as item " << j;
        }
    }
}

TEST(ButtonArt, PillsAreRoundWithAnOpaqueFaceForEveryColour) {
    std::vector<eng::Image> faces;
    for (int c = 0; c < int(art::ButtonColor::Count); ++c) {
        const eng::Image b = art::Button(art::ButtonColor(c), 300, 100);
        // For a half-circle end of radius 50, the corner is about 71 from the circle's centre and
        // so outside, while the row y = 45 starts within a pixel of the left edge, which puts x =
        // 20 well inside.
        EXPECT_EQ(b.At(0, 0).a, 0);
        EXPECT_EQ(b.At(299, 99).a, 0);
        EXPECT_EQ(b.At(150, 45).a, 255);
        EXPECT_EQ(b.At(20, 45).a, 255) << "the pill reaches its rounded end";
        faces.push_back(b);
    }
    // Faces are compared at one shared spot, so shading that varies over a face does not count as
    // a difference in colour.
    for (std::size_t i = 0; i < faces.size(); ++i)
        for (std::size_t j = i + 1; j < faces.size(); ++j)
            EXPECT_GT(artprobe::DeltaE(faces[i].At(150, 60), faces[j].At(150, 60)), 15.0)
                << i << "/" << j;
}

TEST(PanelArt, NineSliceStretchKeepsCornersAndHeader) {
    const art::NineSlice ns = art::PanelFrame(48, 130);
    // Strictly larger, so at least one column and one row remain between the fixed borders to
    // stretch.
    ASSERT_GT(ns.image.width, ns.left + ns.right);
    ASSERT_GT(ns.image.height, ns.top + ns.bottom);
    // At its own size the stretch is the identity.
    EXPECT_EQ(art::StretchNineSlice(ns, ns.image.width, ns.image.height).pixels, ns.image.pixels);

    const eng::Image big = art::StretchNineSlice(ns, 900, 1200);
    ASSERT_EQ(big.width, 900);
    ASSERT_EQ(big.height, 1200);
    for (int y = 0; y < ns.top; ++y)
        for (int x = 0; x < ns.left; ++x) ASSERT_EQ(big.At(x, y), ns.image.At(x, y));
    // Counted back from the far corner, because these slices keep their distance to the right and
    // bottom edges: x = y = 0 compares (899, 1199) with the last source pixel.
    for (int y = 0; y < ns.bottom; ++y)
        for (int x = 0; x < ns.right; ++x)
            ASSERT_EQ(big.At(900 - 1 - x, 1200 - 1 - y),
                      ns.image.At(ns.image.width - 1 - x, ns.image.height - 1 - y));
    // The middle column of the source must be uniform sideways, or stretching would smear it.
    for (int y = 0; y < ns.image.height; ++y)
        ASSERT_EQ(ns.image.At(ns.left, y), ns.image.At(ns.left + 1, y)) << y;
    // Header and body differ in colour, and the body is opaque.
    const eng::Rgba8 header = big.At(450, ns.top / 2), body = big.At(450, 600);
    EXPECT_EQ(body.a, 255);
    EXPECT_GT(artprobe::DeltaE(header, body), 30.0);
}

TEST(TileArt, TheThreeStatesLookDifferent) {
    const eng::Image open = art::LevelTile(art::TileState::Open, 150);
    const eng::Image done = art::LevelTile(art::TileState::Completed, 150);
    const eng::Image locked = art::LevelTile(art::TileState::Locked, 150);
    for (const eng::Image* t : {&open, &done, &locked}) {
        EXPECT_EQ(t->At(0, 0).a, 0);
        EXPECT_EQ(t->At(75, 70).a, 255);
    }
    // All three pairs are needed: two states can each differ from the third and still look the
    // same.
    EXPECT_GT(artprobe::DeltaE(open.At(75, 70), done.At(75, 70)), 20.0);
    EXPECT_GT(artprobe::DeltaE(open.At(75, 70), locked.At(75, 70)), 20.0);
    EXPECT_GT(artprobe::DeltaE(done.At(75, 70), locked.At(75, 70)), 20.0);
}

}  // namespace
