// The level badge's caption ("LEVEL", "DAILY", "TUBES"), measured with the real font at the
// pixel size it gets on the smallest windows: one line, inside its box.
#include <memory>
#include <string>

#include "engine/core/Screen.h"
#include "engine/frame/SceneDraw.h"
#include "engine/platform/sdl/SdlBackend.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Text.h"
#include "game/panels/GameScreenFixture.h"
#include "support/WindowShapes.h"

namespace {

// Adds a headless SDL backend to the game screen, used here for its label textures: they give the
// width that a caption really takes in pixels.
class BadgeCaptionFitTest : public GameScreenTest {
protected:
    void SetUp() override {
        GameScreenTest::SetUp();
        backend_ = std::make_unique<eng::sdl::SdlBackend>(eng::sdl::BackendOptions{
            .headless = true, .width = 1080, .height = 1920, .audio = false});
    }
    void TearDown() override {
        backend_.reset();
        // The test changes the shared screen size, so it is put back for the tests that follow.
        eng::Screen::SetSize(1080, 1920);
        GameScreenTest::TearDown();
    }
    std::unique_ptr<eng::sdl::SdlBackend> backend_;
};

TEST_F(BadgeCaptionFitTest, EachCaptionStaysOnOneLineInItsBox) {
    constexpr test::Shape kSmall[] = {{360, 780}, {390, 844}, {1024, 768}};
    for (test::Shape s : kSmall) {
        SCOPED_TRACE(test::Name(s));
        eng::Screen::SetSize(s.w, s.h);
        // Played after the size is set, so that the board starts on the window under test.
        PlayBoard({{0, 1, 0, 1}, {1, 0, 1, 0}, {}, {}}, 8);
        for (const char* caption : {"LEVEL", "DAILY", "TUBES"}) {
            SCOPED_TRACE(caption);
            Panel()._lvlCaption->SetText(caption);
            eng::ui::EventSystem::Raycast({0, 0});
            eng::DrawList list;
            eng::SceneDraw::Build(list, eng::Screen::Width(), eng::Screen::Height(), nullptr);
            bool found = false;
            for (const eng::DrawCommand& c : list.commands) {
                if (c.kind != eng::DrawCommand::Kind::Text || c.text != Panel()._lvlCaption.Get())
                    continue;
                found = true;
                // A copy of the label with wrapping off measures the whole caption as one line.
                // With wrapping on, a caption too long could break and still seem to fit.
                eng::ui::Text line;
                line.SetText(caption);
                line.SetBold(c.text->Bold());
                line.SetFontSize(c.text->FontSize());
                line.SetOutline(c.text->OutlineColor(), c.text->OutlineWidth());
                line.SetWrap(false);
                const eng::sdl::LabelTexture t = backend_->Labels().Get(line, c.textPixelSize, 0);
                // Brings the box from its drawn size to the texture's pixels: 90 wide at scale 0.5
                // gives 180. A scale of 0 counts as 1, which avoids dividing by zero.
                const float box = c.dst.w / (c.textScale > 0 ? c.textScale : 1);
                EXPECT_LE(float(t.textWidth), box + 0.5f)
                    << "needs " << t.textWidth << " px, its box is " << box;
            }
            // Without this, a caption that is never drawn would pass unmeasured.
            EXPECT_TRUE(found) << "the caption is on the screen";
        }
    }
}

}  // namespace
