// Which part of the screen a frame has to draw again, given the frame on screen.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "engine/render/DrawList.h"

namespace {

using eng::FrameSignature;
using eng::RectF;

// Builds the scene each case starts from. The order of the items matters: the cases reach the
// pointer as items[1] and the label as items[2], so a new item belongs at the end, or their
// indices must move with it.
FrameSignature Frame() {
    FrameSignature f;
    f.width = 540;
    f.height = 960;
    FrameSignature::Item back;  // a full-screen picture under everything
    back.kind = eng::DrawCommand::Kind::Sprite;
    back.sprite = 1;
    back.dst = {0, 0, 540, 960};
    // Copied from the picture, so it keeps the Sprite kind and differs only in sprite and place.
    // The fractional corner, 70.3 and 208.8, makes the expected rectangles depend on rounding
    // outwards.
    FrameSignature::Item pointer = back;
    pointer.sprite = 2;
    pointer.dst = {70.3f, 208.8f, 24.f, 24.f};
    FrameSignature::Item label;
    label.kind = eng::DrawCommand::Kind::Text;
    label.text = 7;
    label.textVersion = 3;
    label.dst = {300, 30, 120, 40};
    f.items = {back, pointer, label};
    return f;
}

// One edit to the scene and the answer it must give. With partial false, Damage has to return no
// rectangle at all, which means the whole frame, and expected is not looked at.
struct DamageCase {
    const char* name;
    std::function<void(FrameSignature&)> change;
    bool partial;
    RectF expected;  // when partial
};

class FrameDamage : public ::testing::TestWithParam<DamageCase> {};

// Edits a copy of the scene, so before and after differ in just the one thing the case names.
TEST_P(FrameDamage, CoversTheOldAndNewPlacesOfWhatChangedOrAsksForTheWholeFrame) {
    const FrameSignature before = Frame();
    FrameSignature after = before;
    GetParam().change(after);
    // No reach function is passed here, so a changed label cannot be bounded and label_changes
    // expects the whole frame. LabelDamage runs the same edit with one.
    const auto damage = FrameSignature::Damage(before, after);
    ASSERT_EQ(damage.has_value(), GetParam().partial);
    if (damage) {
        EXPECT_EQ(*damage, GetParam().expected);
    }
}

// The fading pointer stays in place, so only its own rectangle counts: left 70.3 rounds down to 70
// and goes out to 68, right 94.3 rounds up to 95 and goes out to 97, giving a width of 29. Turned,
// it spans about 65.3 to 99.3 around its centre at 82.3, which becomes 63 to 102, a width of 39.
INSTANTIATE_TEST_SUITE_P(
    Cases, FrameDamage,
    ::testing::Values(
        // Old (70.3, 208.8)-(94.3, 232.8) and new (72.3, 210.8)-(96.3, 234.8), whole pixels
        // two pixels out.
        DamageCase{"pointer_bobs",
                   [](FrameSignature& f) { f.items[1].dst.x += 2, f.items[1].dst.y += 2; },
                   true,
                   {68, 206, 31, 31}},
        DamageCase{"pointer_fades",
                   [](FrameSignature& f) { f.items[1].a = 128; },
                   true,
                   {68, 206, 29, 29}},
        // Turned, it may reach out to its half-diagonal (about 17 px) from its centre.
        DamageCase{"pointer_turns",
                   [](FrameSignature& f) { f.items[1].angle = 45; },
                   true,
                   {63, 201, 39, 39}},
        // Near the edge the damage stops at the screen.
        DamageCase{"at_the_edge",
                   [](FrameSignature& f) { f.items[1].dst.x = -10; },
                   true,
                   {0, 206, 97, 29}},
        DamageCase{"label_changes", [](FrameSignature& f) { ++f.items[2].textVersion; }, false, {}},
        DamageCase{
            "item_added", [](FrameSignature& f) { f.items.push_back(f.items[1]); }, false, {}},
        DamageCase{"background_colour",
                   [](FrameSignature& f) {
                       // No item changes here, so comparing items alone would find no damage, yet
                       // the colour behind them is different.
                       f.clearColor = {0, 0, 1, 1};
                   },
                   false,
                   {}},
        DamageCase{"window_resized", [](FrameSignature& f) { f.width = 600; }, false, {}},
        DamageCase{"clip_moves",
                   [](FrameSignature& f) {
                       // Again the items are equal; the list of clips has to be compared as well.
                       f.clips.push_back({0, 0, 10, 10});
                   },
                   false,
                   {}},
        DamageCase{"most_of_the_screen",
                   [](FrameSignature& f) {
                       // The new place covers 450000 of 518400 pixels, about 87 percent, and so
                       // much damage is answered with the whole frame instead of a rectangle.
                       f.items[1].dst = {0, 0, 500, 900};
                   },
                   false,
                   {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A changed label is drawn again where the renderer says it reaches, old and new places
// together (its shadow and any text past its box lie outside its rectangle).
struct LabelCase {
    // Like DamageCase, with the renderer's answer added. An absent reach means it cannot tell and
    // forces the whole frame, while an empty rectangle is a real answer: nothing is drawn.
    const char* name;
    std::function<void(FrameSignature&)> change;
    std::optional<RectF> reach;  // what the renderer answers for the label
    bool partial;
    RectF expected;  // when partial
};

class LabelDamage : public ::testing::TestWithParam<LabelCase> {};

// The reach function gives one fixed answer for whatever index it gets, and notes the index so the
// test can check afterwards which items were asked about.
TEST_P(LabelDamage, CoversWhereTheRendererSaysTheLabelReaches) {
    const FrameSignature before = Frame();
    FrameSignature after = before;
    GetParam().change(after);
    std::vector<std::size_t> asked;
    const auto damage = FrameSignature::Damage(before, after, [&](std::size_t i) {
        asked.push_back(i);
        return GetParam().reach;
    });
    ASSERT_EQ(damage.has_value(), GetParam().partial);
    if (damage) {
        EXPECT_EQ(*damage, GetParam().expected);
    }
    // Passes too when nothing was asked, so a case may be settled without the renderer.
    for (std::size_t i : asked) EXPECT_EQ(i, 2u) << "only the label is asked about";
}

// In text_changes the reach runs from 290.5 to 440.5 across, which rounds out to 290 and 441 and
// with two more pixels to 288 and 443, a width of 155. An item that turns or changes its kind gets
// the whole frame even though a reach is on offer.
INSTANTIATE_TEST_SUITE_P(
    Cases, LabelDamage,
    ::testing::Values(
        LabelCase{"text_changes",
                  [](FrameSignature& f) { ++f.items[2].textVersion; },
                  RectF{290.5f, 25, 150, 55},
                  true,
                  {288, 23, 155, 59}},
        LabelCase{"text_and_pointer_change",
                  [](FrameSignature& f) {
                      // Two separate changes give one rectangle around both: left 68 and bottom
                      // 235 come from the pointer, top 23 and right 442 from the label, hence 374
                      // by 212.
                      ++f.items[2].textVersion;
                      f.items[1].a = 128;
                  },
                  RectF{290, 25, 150, 55},
                  true,
                  {68, 23, 374, 212}},
        LabelCase{"renderer_cannot_tell",
                  [](FrameSignature& f) { ++f.items[2].textVersion; },
                  std::nullopt,
                  false,
                  {}},
        LabelCase{"label_turns",
                  [](FrameSignature& f) { f.items[2].angle = 10; },
                  RectF{290, 25, 150, 55},
                  false,
                  {}},
        // A label that shows nothing now and showed nothing before changes no pixel.
        LabelCase{
            "empty_label", [](FrameSignature& f) { ++f.items[2].textVersion; }, RectF{}, true, {}},
        LabelCase{"label_turns_into_a_picture",
                  [](FrameSignature& f) { f.items[2].kind = eng::DrawCommand::Kind::Sprite; },
                  RectF{290, 25, 150, 55},
                  false,
                  {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
