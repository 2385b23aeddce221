// What labels leave in the art cache: the text a label shows first is stored, so that a later
// start reads it back; the texts of a label that keeps changing (the heart countdown) are
// rendered and kept in memory only, so a still screen does not write the disk every second.
#include <filesystem>
#include <string>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform_sdl/SdlFixture.h"
#include "support/DataFolder.h"

namespace {

namespace fs = std::filesystem;

class LabelStore : public SdlTest {
protected:
    void SetUp() override {
        dir = FreshTestFolder("labelstore");
        SdlTest::SetUp();
        canvas = eng::GameObject::Create("labels");
        canvas->AddComponent<eng::ui::Canvas>();
    }
    void TearDown() override {
        SdlTest::TearDown();
        fs::remove_all(dir);
    }
    eng::AppOptions Options() override {
        eng::AppOptions o = SdlTest::Options();
        o.dataDir = dir;
        return o;
    }
    eng::ui::Text* Label(std::string s, eng::Vec2 at) {
        auto* go = eng::ui::CreateUiObject("label", canvas);
        go->GetComponent<eng::ui::RectTransform>()->Place({0.5f, 0.5f}, at, {900, 240});
        auto* t = go->AddComponent<eng::ui::Text>();
        t->SetText(std::move(s));
        t->SetFontSize(80);
        return t;
    }
    // Entries in the art cache's folder.
    int Stored() {
        int n = 0;
        std::error_code ec;
        for (auto it = fs::directory_iterator(dir / "cache", ec);
             !ec && it != fs::directory_iterator(); it.increment(ec))
            n += it->path().extension() == ".bin";
        return n;
    }
    void Restart() {
        backend.reset();
        backend = std::make_unique<eng::sdl::SdlBackend>(eng::sdl::BackendOptions{
            .headless = true, .width = 1080, .height = 1920, .audio = false});
    }
    std::string Countdown(int s) {
        return "0" + std::to_string(s / 60) + " : " + (s % 60 < 10 ? "0" : "") +
               std::to_string(s % 60);
    }

    fs::path dir;
    eng::GameObject* canvas = nullptr;
};

TEST_F(LabelStore, ACountdownStoresItsFirstTextOnlyAndALaterStartReadsIt) {
    auto* clock = Label(Countdown(299), {0, 300});
    Frame();
    ASSERT_EQ(Stored(), 1) << "the first text is stored";
    for (int s = 298; s > 290; --s) {
        clock->SetText(Countdown(s));
        Frame();
    }
    EXPECT_EQ(Stored(), 1) << "later texts are not written";
    EXPECT_EQ(backend->Labels().PaintCount(), 9u);
    const eng::Image ticked = backend->ReadPixels();

    // Another label shown for the first time is stored, even beside a ticking one.
    auto* title = Label("LEVEL 7", {0, -300});
    Frame();
    EXPECT_EQ(Stored(), 2);

    // A later start: what was stored is read back and painted by nobody; the countdown's
    // current text, never stored, is painted again (and stored: it is what this start shows
    // first) and looks the same as when it ticked.
    Restart();
    title->gameObject()->SetActive(false);
    Frame();
    EXPECT_EQ(backend->Labels().PaintCount(), 1u) << "the countdown's current text";
    EXPECT_EQ(backend->ReadPixels().pixels, ticked.pixels);
    EXPECT_EQ(Stored(), 3);
    clock->SetText(Countdown(299));
    title->gameObject()->SetActive(true);
    Frame();
    EXPECT_EQ(backend->Labels().PaintCount(), 1u) << "the stored texts are read, not painted";
    EXPECT_EQ(Stored(), 3);
}

}  // namespace
