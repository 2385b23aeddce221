// What a cover over the whole screen hides (a scene loading under it) is not drawn: its
// pictures and labels are painted on workers meanwhile, once each, so the frame the cover
// lifts in shows them whole without painting them itself.
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform_sdl/Checkerboard.h"
#include "platform_sdl/SdlFixture.h"

namespace {

using eng::Rgba8;

constexpr eng::Color kCoverColour{0.35f, 0.2f, 0.75f, 1};

class HiddenArt : public SdlTest {
protected:
    void SetUp() override {
        SdlTest::SetUp();
        labels = eng::GameObject::Create("labels");
        labels->AddComponent<eng::ui::Canvas>();
        auto* coverCanvas = eng::GameObject::Create("cover canvas");
        coverCanvas->AddComponent<eng::ui::Canvas>()->SetSortingOrder(10);
        cover = eng::ui::CreateUiObject("cover", coverCanvas);
        coverImage = cover->AddComponent<eng::ui::Image>();
        coverImage->SetColor(kCoverColour);
        Cover(kCoverColour.a);
    }
    // The cover over the whole screen less `inset` pixels on the left.
    void Cover(float alpha, float inset = 0) {
        cover->GetComponent<eng::ui::RectTransform>()->Stretch(inset, 0, 0, 0);
        coverImage->SetColor({kCoverColour.r, kCoverColour.g, kCoverColour.b, alpha});
        cover->SetActive(true);
    }
    void Lift() { cover->SetActive(false); }

    // A checkerboard of 100 x 100 layout pixels shown at 40 x 40 in the middle of the screen;
    // `delay` holds each paint up, as a slow picture would.
    eng::SpriteRenderer* Picture(std::chrono::milliseconds delay = {}) {
        auto sprite = eng::Sprite::CreateScalable(100, 100,
                                                  [this, delay](int w, int h) {
                                                      {
                                                          std::lock_guard lock(mutex);
                                                          asked.emplace_back(w, h);
                                                      }
                                                      return eng::Sprite::PaintJob([w, h, delay] {
                                                          std::this_thread::sleep_for(delay);
                                                          return eng::Pack(Checkerboard(w, h));
                                                      });
                                                  },
                                                  {.pixelsPerUnit = 100});
        auto* r = eng::GameObject::Create("art")->AddComponent<eng::SpriteRenderer>();
        r->SetSprite(sprite);
        r->transform().SetLocalScale({0.4f, 0.4f, 1});
        return r;
    }
    eng::ui::Text* Label(std::string s, eng::Vec2 at) {
        auto* go = eng::ui::CreateUiObject("label", labels);
        go->GetComponent<eng::ui::RectTransform>()->Place({0.5f, 0.5f}, at, {900, 240});
        auto* t = go->AddComponent<eng::ui::Text>();
        t->SetText(std::move(s));
        t->SetFontSize(80);
        t->SetColor({1, 1, 0, 1});
        return t;
    }
    std::vector<std::pair<int, int>> Asked() {
        std::lock_guard lock(mutex);
        return asked;
    }
    // The checkerboard, copied 1:1, around the middle of the screen.
    bool CrispAtCentre() { return CrispCheckerboardAt(backend->ReadPixels(), 540, 960); }
    // Pixels of the label's yellow in the rows y0..y1.
    int YellowIn(int y0, int y1) {
        const eng::Image img = backend->ReadPixels();
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < img.width; ++x) {
                const Rgba8 p = img.At(x, y);
                if (p.r > 225 && p.g > 225 && p.b < 30) ++n;
            }
        return n;
    }

    eng::GameObject* labels = nullptr;
    eng::GameObject* cover = nullptr;
    eng::ui::Image* coverImage = nullptr;
    std::mutex mutex;
    std::vector<std::pair<int, int>> asked;
};

TEST_F(HiddenArt, UnderTheCoverArtIsPaintedOnWorkersOnceAndShownWhenItLifts) {
    auto* art = Picture();
    Label("LEVEL 12", {0, 600});  // rows about 240..480 of the screen
    Frame();
    EXPECT_TRUE(Near(PixelAt(540, 960), {89, 51, 191, 255}, 2)) << "only the cover shows";
    EXPECT_FALSE(backend->Textures().Store().Has(*art->GetSprite())) << "not painted in the frame";
    backend->Textures().FinishPainting();
    backend->Labels().FinishRendering();
    EXPECT_FALSE(backend->ArtPending());
    EXPECT_EQ(Asked(), (std::vector<std::pair<int, int>>{{40, 40}})) << "at the size it shows at";
    EXPECT_EQ(backend->Labels().PaintCount(), 1u);

    Frame();  // still covered: nothing is asked for twice
    Lift();
    Frame();
    EXPECT_EQ(Asked().size(), 1u);
    EXPECT_EQ(backend->Labels().PaintCount(), 1u);
    EXPECT_EQ(backend->Textures().Uploads(), 1u);
    EXPECT_TRUE(CrispAtCentre());
    EXPECT_GT(YellowIn(240, 480), 200) << "the label shows";
}

// The scene before is gone while the next one's pictures are painted under the cover: its
// textures go before those are painted, not at the next purge, so the two are never held at
// once.
TEST_F(HiddenArt, PicturesOfSpritesThatAreGoneAreDroppedBeforeTheNextOnesArePainted) {
    Lift();
    auto* before = Picture();
    Frame();
    backend->Textures().FinishPainting();
    Frame();
    ASSERT_TRUE(backend->Textures().Store().Has(*before->GetSprite()));
    ASSERT_EQ(backend->Textures().Size(), 1u);

    Cover(1);
    before->SetSprite(nullptr);
    auto* next = Picture();
    Frame();  // hands the next picture to the workers
    EXPECT_TRUE(backend->Textures().Underway(*next->GetSprite()));
    EXPECT_EQ(backend->Textures().Size(), 1u) << "only the picture being painted is kept";
    backend->Textures().FinishPainting();
    EXPECT_TRUE(backend->Textures().Store().Has(*next->GetSprite()));
}

// Work handed to the workers in a frame is not reported in that frame: a cover told to close
// then still hides the next one, which takes it in. From the next frame on it is.
TEST_F(HiddenArt, ArtStillBeingPaintedIsReportedFromTheFrameAfterItWasHandedOver) {
    Picture(std::chrono::milliseconds(400));
    Frame();
    EXPECT_FALSE(backend->ArtPending());
    Frame();
    EXPECT_TRUE(backend->ArtPending());
    backend->Textures().FinishPainting();
    EXPECT_FALSE(backend->ArtPending());
}

// The cover may lift while the workers still paint: the frame waits for their pictures
// rather than paint them a second time, and shows no hole.
TEST_F(HiddenArt, ACoverLiftedBeforeTheWorkersAreDoneWaitsForThemInsteadOfPaintingAgain) {
    Picture(std::chrono::milliseconds(40));
    Label("LEVEL 12", {0, 600});
    Frame();
    Lift();
    Frame();
    EXPECT_EQ(Asked().size(), 1u);
    EXPECT_EQ(backend->Labels().PaintCount(), 1u);
    EXPECT_TRUE(CrispAtCentre());
    EXPECT_GT(YellowIn(240, 480), 200);
}

TEST_F(HiddenArt, OnlyAnOpaqueCoverOfTheWholeScreenHidesWhatIsUnder) {
    struct Case {
        const char* what;
        float alpha, inset;
        bool hides;
    };
    for (Case k : {Case{"opaque, whole screen", 1, 0, true}, Case{"see-through", 0.95f, 0, false},
                   Case{"a column left uncovered", 1, 2, false}}) {
        SCOPED_TRACE(k.what);
        Cover(k.alpha, k.inset);
        auto* art = Picture();
        Frame();
        // What shows is painted in its frame; what is hidden waits for a worker.
        EXPECT_EQ(backend->Textures().Store().Has(*art->GetSprite()), !k.hides);
        backend->Textures().FinishPainting();
        eng::DestroyImmediate(art->gameObject());
    }
}

// A nine-piece panel is put together while hidden, so the frame it first shows in only
// copies it.
TEST_F(HiddenArt, APanelUnderTheCoverIsPutTogetherBeforeItShows) {
    eng::Image art(90, 90, {0, 0, 255, 255});
    for (int y = 0; y < 90; ++y)
        for (int x = 0; x < 90; ++x)
            if (x < 30 || x >= 60 || y < 30 || y >= 60) art.At(x, y) = {255, 0, 0, 255};
    auto* go = eng::ui::CreateUiObject("panel", labels);
    go->GetComponent<eng::ui::RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {600, 400});
    auto* panel = go->AddComponent<eng::ui::Image>();
    panel->SetSprite(eng::Sprite::Create(std::move(art), {.border = {30, 30, 30, 30}}));
    panel->SetType(eng::ui::ImageType::Sliced);
    Frame();
    EXPECT_EQ(backend->Textures().Uploads(), 2u) << "its picture, and the panel put together";
    EXPECT_FALSE(backend->ArtPending());
    Lift();
    Frame();
    EXPECT_EQ(backend->Textures().Uploads(), 2u);
    // The panel spans (240, 760) to (840, 1160): a border 30 px wide around a blue middle.
    EXPECT_TRUE(Near(PixelAt(250, 770), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(PixelAt(540, 775), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(PixelAt(540, 960), {0, 0, 255, 255}));
    EXPECT_TRUE(Near(PixelAt(830, 1150), {255, 0, 0, 255}));
}

// Fonts shared with the workers under a lock each, and every part of a label's look copied
// to them: labels readied under the cover, and labels shown together for the first time
// (also rendered on workers), are the very pixels of labels rendered one at a time on the
// main thread.
TEST_F(HiddenArt, LabelsRenderedOnWorkersAreThePixelsOfLabelsRenderedOneAtATime) {
    std::vector<eng::ui::Text*> shown;
    auto* title = shown.emplace_back(Label("TUBE SORT", {0, 700}));
    title->SetBold(true);
    title->SetFontSize(120);
    title->SetOutline({0.2f, 0, 0.4f, 1}, 8);
    title->SetShadow({0, -6}, 0.5f);
    auto* para =
        shown.emplace_back(Label("Tube Sort keeps your progress on this device.", {0, 200}));
    para->SetWrap(true);
    para->SetFontSize(50);
    para->SetAlignment(eng::TextAnchor::UpperLeft);
    // Two sizes among six: workers take turns with a font they share.
    for (int i = 0; i < 6; ++i)
        shown.emplace_back(Label("LEVEL " + std::to_string(i + 1), {0, -200.f - 110 * float(i)}))
            ->SetFontSize(i % 2 ? 46 : 40);
    auto restart = [this] {
        backend.reset();
        backend = std::make_unique<eng::sdl::SdlBackend>(eng::sdl::BackendOptions{
            .headless = true, .width = 1080, .height = 1920, .audio = false});
    };

    // One at a time: each frame shows one label it has not rendered yet.
    Lift();
    for (auto* t : shown) t->gameObject()->SetActive(false);
    for (auto* t : shown) {
        t->gameObject()->SetActive(true);
        Frame();
    }
    EXPECT_EQ(backend->Labels().PaintCount(), 8u);
    const eng::Image oneByOne = backend->ReadPixels();

    restart();  // all in one frame
    Frame();
    EXPECT_EQ(backend->Labels().PaintCount(), 8u);
    EXPECT_EQ(backend->ReadPixels().pixels, oneByOne.pixels) << "shown together";

    restart();  // readied under the cover
    Cover(1);
    Frame();
    backend->Labels().FinishRendering();
    Lift();
    Frame();
    EXPECT_EQ(backend->Labels().PaintCount(), 8u);
    EXPECT_EQ(backend->ReadPixels().pixels, oneByOne.pixels) << "readied under the cover";
}

}  // namespace
