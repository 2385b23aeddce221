#include <SDL.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/LocalTime.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/sdl/PngFile.h"
#include "engine/platform/sdl/SdlInput.h"
#include "engine/platform/sdl/SdlPlatformServices.h"
#include "engine/render/SpriteRenderer.h"
#include "game/board/Holder.h"
#include "game/devtools/IconCreator.h"
#include "game/devtools/ScreenShotManager.h"
#include "game/scenes/BoardArt.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/MainScene.h"
#include "platform_sdl/SdlFixture.h"
#include "support/DataFolder.h"

namespace {

namespace fs = std::filesystem;

/// The real SDL backend and its platform services, on a data folder inside a folder of the
/// test's own, so that the screenshots beside the data folder land in that folder too.
class DevtoolsPixelsTest : public SdlTest {
protected:
    eng::AppOptions Options() override {
        auto o = SdlTest::Options();
        o.dataDir = root / "data";
        return o;
    }
    void SetUp() override {
        SdlTest::SetUp();
        eng::Platform::SetServices(
            std::make_unique<eng::sdl::SdlPlatformServices>(*backend, "test", false));
        IconCreator::RegisterTemplate();
    }
    void TearDown() override {
        eng::Platform::SetServices(nullptr);
        SdlTest::TearDown();
        fs::remove_all(root);
    }
    /// One frame as the window loop runs it: the scene drawn, then the queued screenshots.
    void LoopFrame() {
        Frame();
        backend->FlushScreenshots();
    }
    void PressCThroughSdl(eng::sdl::SdlInput& input) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = SDLK_c;
        input.Handle(e);
        LoopFrame();
    }
    /// Runs frames until `done` holds (at most two seconds of them, paced like the window's
    /// loop: a still frame is not drawn, so it would not give a worker thread any time).
    bool LoopUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 120 && !done(); ++i) {
            LoopFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
        }
        return done();
    }

    fs::path root = FreshTestFolder("devtools");
};

TEST_F(DevtoolsPixelsTest, TheCKeyWritesAPictureOfTheWholeScreenBesideTheDataFolder) {
    auto* r = eng::GameObject::Create("s")->AddComponent<eng::SpriteRenderer>();
    r->SetSprite(eng::Sprite::Create(eng::Image(100, 100, {200, 40, 90, 255})));
    eng::GameObject::Create("ScreenShotManager")->AddComponent<ScreenShotManager>();
    eng::WallClock::Set(*eng::LocalTime::To({2024, 1, 2, 9, 5, 7}));
    eng::sdl::SdlInput input(*backend);
    LoopFrame();
    PressCThroughSdl(input);
    auto img = eng::sdl::PngFile::Load(root / "Screenshot_20240102_90507.png");
    ASSERT_TRUE(img);
    EXPECT_EQ(img->width, 1080);
    EXPECT_EQ(img->height, 1920);
    EXPECT_TRUE(Near(img->At(540, 960), {200, 40, 90, 255}));
}

TEST_F(DevtoolsPixelsTest, OnTheGamesMenuTheCKeyPicturesTheMenu) {
    RegisterGameScenes();
    eng::SceneManager::LoadSceneNow(StartSceneName());
    eng::WallClock::Set(*eng::LocalTime::To({2024, 3, 4, 17, 45, 1}));
    ASSERT_TRUE(LoopUntil([] { return eng::SceneManager::ActiveSceneName() == "MainMenu"; }));
    for (int i = 0; i < 60; ++i) LoopFrame();  // the loading cover lifts
    eng::sdl::SdlInput input(*backend);
    PressCThroughSdl(input);
    const fs::path file = root / "Screenshot_20240304_174501.png";
    auto shot = eng::sdl::PngFile::Load(file);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width, 1080);
    EXPECT_EQ(shot->height, 1920);
    EXPECT_EQ(shot->pixels, backend->ReadPixels().pixels);  // the frame on the screen
}

TEST_F(DevtoolsPixelsTest, TwoPressesInOneSecondKeepBothPictures) {
    eng::GameObject::Create("ScreenShotManager")->AddComponent<ScreenShotManager>();
    eng::WallClock::Set(*eng::LocalTime::To({2024, 1, 2, 9, 5, 7}));
    eng::sdl::SdlInput input(*backend);
    LoopFrame();
    PressCThroughSdl(input);
    LoopFrame();
    PressCThroughSdl(input);
    EXPECT_TRUE(fs::is_regular_file(root / "Screenshot_20240102_90507.png"));
    EXPECT_TRUE(fs::is_regular_file(root / "Screenshot_20240102_90507_2.png"));
}

// The shot's name can be foreseen, and the folder beside the data folder may hold anything:
// a link planted under the name is not followed, a file already there is not replaced.
TEST_F(DevtoolsPixelsTest, TheCKeyNeverWritesThroughALinkOrOverAFileAlreadyThere) {
    const fs::path shot = root / "Screenshot_20240102_90507.png";
    struct Case {
        const char* name;
        std::function<void(const fs::path& victim)> plant;
    };
    const Case cases[] = {
        {"a link to another file", [&](const fs::path& v) { fs::create_symlink(v, shot); }},
        {"a link to nowhere yet",
         [&](const fs::path& v) { fs::create_symlink(v.string() + ".new", shot); }},
        {"a file already there", [&](const fs::path&) { std::ofstream(shot) << "older shot"; }},
    };
    eng::GameObject::Create("ScreenShotManager")->AddComponent<ScreenShotManager>();
    eng::sdl::SdlInput input(*backend);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path outside = FreshTestFolder("outside");
        fs::create_directories(outside);
        const fs::path victim = outside / "victim";
        std::ofstream(victim) << "keep";
        fs::create_directories(root);
        c.plant(victim);
        const auto before = fs::symlink_status(shot).type();
        const std::string shotBefore = fs::is_symlink(shot) ? "" : ReadWholeFile(shot);
        const int warned = LogCount(eng::LogLevel::Warning, shot.string());
        eng::WallClock::Set(*eng::LocalTime::To({2024, 1, 2, 9, 5, 7}));
        LoopFrame();
        PressCThroughSdl(input);
        LoopFrame();
        EXPECT_EQ(ReadWholeFile(victim), "keep");
        EXPECT_FALSE(fs::exists(victim.string() + ".new")) << "no file made through the link";
        EXPECT_EQ(fs::symlink_status(shot).type(), before);
        if (!fs::is_symlink(shot)) {
            EXPECT_EQ(ReadWholeFile(shot), shotBefore);
        }
        EXPECT_EQ(LogCount(eng::LogLevel::Warning, shot.string()), warned + 1)
            << "the log says why";
        fs::remove(shot);
        fs::remove_all(outside);
        // Pressed again in another second, the key makes its file as ever.
        eng::WallClock::Set(*eng::LocalTime::To({2024, 1, 2, 9, 5, 8}));
        PressCThroughSdl(input);
        EXPECT_TRUE(eng::sdl::PngFile::Load(root / "Screenshot_20240102_90508.png"));
        fs::remove(root / "Screenshot_20240102_90508.png");
    }
}

struct Host : eng::Component {};

/// A holder with its first tube look, as the board shows it.
eng::GameObject* MakeShownHolder() {
    eng::GameObject* go = MainScene::MakeHolder(nullptr);
    go->GetComponent<Holder>()->holders.front()->SetActive(true);
    return go;
}

TEST_F(DevtoolsPixelsTest, AHolderIconHasTheAskedShapeAndShowsTheHolderOnAClearGround) {
    eng::GameObject* holder = MakeShownHolder();
    holder->transform().SetPosition({4, -3, 0});  // away from the board camera's view
    // A holder stands on its position: the icon's middle is its base, so ask for twice its
    // height (the lower half stays clear).
    const BoardArt::TubeFrame frame = BoardArt::HolderTubeFrame();
    const float height = 2 * (frame.centerY + frame.size.y / 2) * 1.05f;
    const eng::Vec2 size{height / 2, height};
    const fs::path file = root / "icons" / "holder.png";
    EXPECT_EQ(IconCreator::CreateIcon(holder, size, 0xffffffffu, file.string()), file.string());
    auto img = eng::sdl::PngFile::Load(file);
    ASSERT_TRUE(img);
    EXPECT_EQ(img->width, 960);  // half as wide as high, at the camera's 1920 pixels
    EXPECT_EQ(img->height, 1920);
    int seen = 0, clear = 0, solid = 0;
    for (int y = 0; y < img->height; ++y)
        for (int x = 0; x < img->width; ++x) {
            const int a = img->At(x, y).a;
            seen += y < img->height / 2 && a > 0;  // the tube, above the base
            solid += a > 200;                      // its rim and outline
            clear += a == 0;
        }
    EXPECT_GT(seen, img->width * img->height / 10) << "the holder is not in the picture";
    EXPECT_GT(solid, 1000) << "the holder's outline is not in the picture";
    EXPECT_GT(clear, img->width * img->height / 2) << "the ground is not clear";
    EXPECT_EQ(img->At(img->width / 2, img->height * 3 / 4).a, 0);  // below the base
    EXPECT_GT(img->At(img->width / 2, img->height / 4).a, 0);      // the glass, see-through
    // The copy of the template is gone and the board camera is the main one again.
    for (const auto& r : World().Roots()) EXPECT_NE(r->Name(), IconCreator::kTemplateName);
    EXPECT_EQ(eng::Camera::Main(), cam);
}

TEST_F(DevtoolsPixelsTest, TheLayerMaskLeavesOtherLayersOutOfTheIcon) {
    auto* box = eng::GameObject::Create("red");
    box->AddComponent<eng::SpriteRenderer>()->SetSprite(
        eng::Sprite::Create(eng::Image(100, 100, {255, 0, 0, 255})));
    box->SetLayer(5);
    auto countRed = [](const eng::Image& img) {
        int n = 0;
        for (const auto& p : img.pixels) n += p.r > 200 && p.g < 50 && p.a == 255;
        return n;
    };
    const fs::path all = root / "all.png", onlyZero = root / "zero.png";
    ASSERT_FALSE(IconCreator::CreateIcon(box, {2, 2}, 0xffffffffu, all.string()).empty());
    ASSERT_FALSE(IconCreator::CreateIcon(box, {2, 2}, 1u << 0, onlyZero.string()).empty());
    EXPECT_GT(countRed(*eng::sdl::PngFile::Load(all)), 1000);
    EXPECT_EQ(countRed(*eng::sdl::PngFile::Load(onlyZero)), 0);
}

TEST_F(DevtoolsPixelsTest, SeeThroughPartsOfAnIconKeepTheirColour) {
    auto* pane = eng::GameObject::Create("pane");
    pane->AddComponent<eng::SpriteRenderer>()->SetSprite(
        eng::Sprite::Create(eng::Image(400, 400, {250, 250, 250, 64})));
    const fs::path file = root / "pane.png";
    ASSERT_FALSE(IconCreator::CreateIcon(pane, {2, 2}, 0xffffffffu, file.string()).empty());
    auto img = eng::sdl::PngFile::Load(file);
    ASSERT_TRUE(img);
    const eng::Rgba8 middle = img->At(img->width / 2, img->height / 2);
    EXPECT_NEAR(middle.a, 64, 2);
    EXPECT_TRUE(Near(middle, {250, 250, 250, 64}, 6));  // white glass, not grey
}

TEST_F(DevtoolsPixelsTest, AnUnwritableIconFileFailsWithAnErrorAndReleasesTheRenderTarget) {
    std::ofstream(root / "plain") << "a file, not a folder";
    const std::string file = (root / "plain" / "icon.png").string();
    auto* creator =
        eng::Resources::Instantiate(IconCreator::kTemplateName)->GetComponent<IconCreator>();
    creator->SetSize({2, 2});
    creator->SetFileName(file);
    EXPECT_EQ(creator->TakeScreenShot(), "");
    EXPECT_EQ(LogCount(eng::LogLevel::Error, file), 1);
    EXPECT_EQ(SDL_GetRenderTarget(backend->Renderer()), nullptr);
    EXPECT_FALSE(fs::exists(file));
    // The same creator still works once it has somewhere to write.
    creator->SetFileName((root / "icon.png").string());
    EXPECT_EQ(creator->TakeScreenShot(), (root / "icon.png").string());
}

TEST_F(DevtoolsPixelsTest, LoadingAnIconGivesThePictureOrNoneForAMissingOrBrokenFile) {
    fs::create_directories(root);
    eng::Image picture(6, 4, {10, 200, 30, 255});
    ASSERT_TRUE(eng::sdl::PngFile::Save(picture, root / "good.png"));
    std::ofstream(root / "broken.png") << "\x89PNG\r\n not really a picture";
    std::ofstream(root / "empty.png");
    struct Case {
        std::string path;
        bool picture;
    };
    const Case cases[] = {{(root / "good.png").string(), true},
                          {(root / "missing.png").string(), false},
                          {(root / "broken.png").string(), false},
                          {(root / "empty.png").string(), false},
                          {"", false}};
    auto* host = eng::GameObject::Create("host")->AddComponent<Host>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        int calls = 0;
        eng::SpritePtr got;
        host->StartCoroutine(IconCreator::LoadIconFromFileAsync(c.path, [&](eng::SpritePtr s) {
            ++calls;
            got = std::move(s);
        }));
        ASSERT_TRUE(LoopUntil([&] { return calls > 0; }));
        LoopFrame();
        EXPECT_EQ(calls, 1);
        ASSERT_EQ(bool(got), c.picture);
        if (got) {
            EXPECT_EQ(got->Width(), 6);
            EXPECT_EQ(got->Height(), 4);
            EXPECT_EQ(got->Pixels().At(5, 3), (eng::Rgba8{10, 200, 30, 255}));
        }
    }
}

}  // namespace
