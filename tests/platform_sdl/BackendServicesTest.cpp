/*
 * Checks the SDL side of the engine from end to end: a drawn frame saved as a picture, mouse
 * events turned into clicks, sounds played through a device, and PNG files written and read back.
 * Tests that need a window take the backend from SdlTest, and SdlAudioTest puts a real SdlAudio on
 * top of it, because a headless backend leaves sound without a device. The start-up tests build
 * their own backend instead, and the PNG tests need none. Files go to the temp folder and are
 * removed by the test that made them.
 */
#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "engine/audio/Audio.h"
#include "engine/core/Errors.h"
#include "engine/platform/sdl/PngFile.h"
#include "engine/platform/sdl/SdlAudio.h"
#include "engine/platform/sdl/SdlInput.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "platform_sdl/SdlFixture.h"

namespace {

namespace fs = std::filesystem;

// The process id keeps test programs running side by side off each other's files. Within one
// process the same name gives the same path, so each test picks names of its own.
fs::path TempFile(const std::string& name) {
    return fs::temp_directory_path() / ("tubesort_sdl_" + std::to_string(::getpid()) + "_" + name);
}

TEST_F(SdlTest, AScreenshotHoldsTheFrameThatWasDrawn) {
    auto* r = eng::GameObject::Create("s")->AddComponent<eng::SpriteRenderer>();
    r->SetSprite(eng::Sprite::Create(eng::Image(100, 100, {200, 40, 90, 255})));
    Frame();
    fs::path file = TempFile("shot.png");
    // The request is only queued here. The flush has to finish the file, as the next step reads it
    // back at once.
    backend->QueueScreenshot(file);
    backend->FlushScreenshots();
    auto img = eng::sdl::PngFile::Load(file);
    // Removed before the assertion, which would leave the test early and the file behind.
    fs::remove(file);
    ASSERT_TRUE(img);
    EXPECT_EQ(img->width, 1080);
    EXPECT_EQ(img->height, 1920);
    // (540, 960) is the middle of the 1080 x 1920 frame, where the sprite sits; (10, 10) is far
    // outside its square and must show the black background.
    EXPECT_TRUE(Near(img->At(540, 960), {200, 40, 90, 255}));
    EXPECT_TRUE(Near(img->At(10, 10), {0, 0, 0, 255}));
}

TEST_F(SdlTest, SdlMouseEventsReachTheButtonUnderThePointer) {
    auto* canvas = eng::GameObject::Create("c");
    canvas->AddComponent<eng::ui::Canvas>();
    auto* go = eng::ui::CreateUiObject("b", canvas);
    // Anchored at the middle with no offset, so the pointer at (540, 960) below lands on it.
    go->GetComponent<eng::ui::RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {200, 200});
    go->AddComponent<eng::ui::Image>();
    int clicks = 0;
    go->AddComponent<eng::ui::Button>()->onClick.AddListener([&] { ++clicks; });
    eng::sdl::SdlInput input(*backend);
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 540;
    e.button.y = 960;
    input.Handle(e);
    // A frame between press and release lets the UI see the pointer go down before it comes up.
    Frame();
    // The event is reused with its button and position unchanged, so the release falls on the spot
    // that was pressed.
    e.type = SDL_MOUSEBUTTONUP;
    input.Handle(e);
    Frame();
    EXPECT_EQ(clicks, 1);
    e.button.button = SDL_BUTTON_RIGHT;  // only the left button is the pointer
    e.type = SDL_MOUSEBUTTONDOWN;
    input.Handle(e);
    e.type = SDL_MOUSEBUTTONUP;
    input.Handle(e);
    Frame();
    EXPECT_EQ(clicks, 1);
}

// The device itself (on the dummy driver the tests set): a headless backend opens none.
class SdlAudioTest : public SdlTest {
protected:
    void SetUp() override {
        SdlTest::SetUp();
        // Set after the base fixture is up, so that this device replaces whatever sound backend
        // was there; TearDown undoes the two steps in reverse.
        eng::Audio::SetBackend(std::make_unique<eng::sdl::SdlAudio>());
    }
    void TearDown() override {
        eng::Audio::SetBackend(nullptr);
        SdlTest::TearDown();
    }
};

TEST(SdlBackendStart, AHeadlessRunOpensNoAudioDeviceAndPlaysNothing) {
    {
        // Sound is asked for on purpose: headless has to win over it. The inner scope closes the
        // backend before the last check.
        eng::sdl::SdlBackend b(eng::sdl::BackendOptions{.headless = true, .audio = true});
        EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
        // A pointer cast gives null for another type, so this proves that the sound backend in
        // place is not the SDL one.
        EXPECT_EQ(dynamic_cast<eng::sdl::SdlAudio*>(&eng::Audio::Backend()), nullptr);
        eng::SoundData tone;
        tone.samples.assign(4800, 1000);
        // Voice 0 means that nothing was started. The device is checked again afterwards, in case
        // playing would have opened it on demand.
        EXPECT_EQ(eng::Audio::Backend().Play(eng::AudioClip::Create("tone", tone), 1, 0), 0u);
        EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    }
    EXPECT_NE(eng::Audio::Recording(), nullptr) << "closing the backend hands sound back";
}

TEST_F(SdlAudioTest, TheGlobalPauseStopsASoundThatIsPlaying) {
    auto* sdl = dynamic_cast<eng::sdl::SdlAudio*>(&eng::Audio::Backend());
    ASSERT_NE(sdl, nullptr);
    eng::SoundData tone;
    // At 48000 samples a second this is two seconds of sound, long enough to be still playing at
    // the checks below. The sign flips every 24 samples, so a full wave takes 48 and the tone is
    // 1000 Hz.
    tone.samples.resize(48000 * 2);
    for (std::size_t i = 0; i < tone.samples.size(); ++i)
        tone.samples[i] = std::int16_t((i / 24) % 2 ? 8000 : -8000);
    auto clip = eng::AudioClip::Create("tone", tone);
    auto voice = eng::Audio::PlayClipAtPoint(clip, {0, 0, 0});
    ASSERT_NE(voice, 0u);
    EXPECT_TRUE(sdl->IsPlaying(voice));
    EXPECT_FALSE(sdl->IsPaused(voice));
    eng::AudioListener::SetPause(true);
    EXPECT_TRUE(sdl->IsPaused(voice));
    auto during = eng::Audio::PlayClipAtPoint(clip, {0, 0, 0});
    EXPECT_TRUE(sdl->IsPaused(during));  // started during the pause: held too
    eng::AudioListener::SetPause(false);
    EXPECT_FALSE(sdl->IsPaused(voice));
    // A sound begun during the pause must be kept and go on afterwards, not be dropped.
    EXPECT_TRUE(sdl->IsPlaying(during));
    sdl->StopAll();
    EXPECT_FALSE(sdl->IsPlaying(voice));
}

// The device opens on a thread of its own: a sound played at once waits in the mixer and is
// played to its end once the device runs.
TEST_F(SdlAudioTest, ASoundPlayedWhileTheDeviceOpensIsPlayedOnceItRuns) {
    auto* sdl = dynamic_cast<eng::sdl::SdlAudio*>(&eng::Audio::Backend());
    ASSERT_NE(sdl, nullptr);
    eng::SoundData blip;
    blip.samples.assign(480, 4000);  // 10 ms
    const auto voice = sdl->Play(eng::AudioClip::Create("blip", blip), 1, 0);
    ASSERT_NE(voice, 0u);
    // Waits at most 500 x 10 ms = 5 seconds and stops as soon as the voice ends. A device that
    // never runs leaves the voice playing, which fails the check after the loop instead of hanging
    // the test.
    for (int i = 0; i < 500 && sdl->IsPlaying(voice); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(sdl->IsPlaying(voice)) << "the device never mixed the sound";
}

TEST(SdlBackendStart, WithoutADisplayOrHeadlessItSaysSoInsteadOfFailingInTheLibrary) {
    // Copies the value, since the pointer from getenv may not outlive a change to the environment.
    // The "\x01" mark stands for a variable that was not set, which keeps it apart from one set to
    // an empty text.
    auto keep = [](const char* n) {
        const char* v = std::getenv(n);
        return v ? std::string(v) : std::string("\x01");
    };
    std::string display = keep("DISPLAY"), wayland = keep("WAYLAND_DISPLAY"),
                driver = keep("SDL_VIDEODRIVER");
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    ::unsetenv("SDL_VIDEODRIVER");
    // Stays empty if the backend starts without an error, and then both searches at the end fail.
    std::string message;
    try {
        eng::sdl::SdlBackend b(eng::sdl::BackendOptions{.headless = false, .audio = false});
    } catch (const eng::EngineError& e) {
        message = e.what();
    }
    auto restore = [](const char* n, const std::string& v) {
        // A variable that was not set needs nothing here, as it has already been removed above.
        if (v != "\x01") ::setenv(n, v.c_str(), 1);
    };
    // The environment is put back before the checks, so later tests in this process find it as it
    // was even when these fail.
    restore("DISPLAY", display);
    restore("WAYLAND_DISPLAY", wayland);
    restore("SDL_VIDEODRIVER", driver);
    EXPECT_NE(message.find("needs a display"), std::string::npos) << message;
    EXPECT_NE(message.find("--headless"), std::string::npos) << message;
}

TEST(PngFileTest, APictureSurvivesTheRoundTrip) {
    eng::Image img(3, 2);
    img.At(0, 0) = {255, 0, 0, 255};
    // A half-clear pixel shows that colour and alpha come back exactly, with no blending or
    // premultiplying on the way.
    img.At(2, 1) = {10, 20, 30, 128};
    fs::path file = TempFile("round.png");
    ASSERT_TRUE(eng::sdl::PngFile::Save(img, file));
    auto back = eng::sdl::PngFile::Load(file);
    fs::remove(file);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->pixels, img.pixels);
    // A missing file gives an empty result, not an exception.
    EXPECT_FALSE(eng::sdl::PngFile::Load(TempFile("missing.png")));
}

// Small PNG files the game does not write itself: other colour types and broken ones.
const std::vector<std::uint8_t> kGrey = {
    137, 80,  78,  71,  13,  10, 26, 10,  0,   0,  0,  13, 73,  72,  68, 82,  0,
    0,   0,   2,   0,   0,   0,  1,  8,   0,   0,  0,  0,  209, 73,  32, 86,  0,
    0,   0,   11,  73,  68,  65, 84, 120, 156, 99, 96, 56, 1,   0,   0,  203, 0,
    201, 105, 200, 195, 108, 0,  0,  0,   0,   73, 69, 78, 68,  174, 66, 96,  130};
const std::vector<std::uint8_t> kPalette = {
    137, 80, 78, 71,  13,  10,  26, 10,  0,   0,   0,   13,  73,  72,  68, 82,  0,  0,  0,  2,
    0,   0,  0,  1,   8,   3,   0,  0,   0,   195, 252, 143, 184, 0,   0,  0,   6,  80, 76, 84,
    69,  10, 20, 30,  200, 100, 50, 119, 160, 179, 156, 0,   0,   0,   1,  116, 82, 78, 83, 128,
    173, 94, 91, 70,  0,   0,   0,  11,  73,  68,  65,  84,  120, 156, 99, 96,  96, 4,  0,  0,
    4,   0,  2,  191, 122, 63,  74, 0,   0,   0,   0,   73,  69,  78,  68, 174, 66, 96, 130};
const std::vector<std::uint8_t> kDeep = {
    137, 80,  78, 71,  13,  10,  26,  10, 0,   0,   0,   13,  73,  72,  68,  82, 0,  0,
    0,   1,   0,  0,   0,   1,   16,  2,  0,   0,   0,   192, 231, 143, 157, 0,  0,  0,
    15,  73,  68, 65,  84,  120, 156, 99, 248, 255, 159, 129, 225, 255, 127, 0,  13, 249,
    3,   253, 21, 100, 134, 163, 0,   0,  0,   0,   73,  69,  78,  68,  174, 66, 96, 130};
const std::vector<std::uint8_t> kHuge = {
    137, 80, 78, 71, 13, 10, 26,  10, 0,  0,   0, 13, 73, 72, 68, 82, 0,  1,  134, 160, 0,  1,  134,
    160, 8,  6,  0,  0,  0,  168, 82, 11, 200, 0, 0,  0,  0,  73, 69, 78, 68, 174, 66,  96, 130};

TEST(PngFileTest, PicturesOfOtherColourTypesReadAsStraightRgba) {
    struct Case {
        const char* name;
        // A reference to the tables above, which live as long as the program, so no bytes are
        // copied.
        const std::vector<std::uint8_t>& bytes;
        std::vector<eng::Rgba8> pixels;
    } cases[] = {
        {"grey", kGrey, {{0, 0, 0, 255}, {200, 200, 200, 255}}},
        {"palette with a see-through entry", kPalette, {{10, 20, 30, 128}, {200, 100, 50, 255}}},
        {"16 bits a channel", kDeep, {{255, 0, 255, 255}}},
    };
    for (const Case& c : cases) {
        auto img = eng::sdl::PngFile::Decode(c.bytes, c.name);
        ASSERT_TRUE(img) << c.name;
        // Each picture is a single row, so its width is the number of expected pixels: 2, 2 and 1.
        EXPECT_EQ(img->width, int(c.pixels.size())) << c.name;
        EXPECT_EQ(img->height, 1) << c.name;
        EXPECT_EQ(img->pixels, c.pixels) << c.name;
    }
}

TEST(PngFileTest, ABrokenFileReadsAsNothing) {
    eng::Image img(64, 64, {10, 200, 30, 255});
    // The values run from 0 to 63 * 4 = 252, so they fit a byte without wrapping.
    for (int i = 0; i < 64; ++i) img.At(i, i) = {std::uint8_t(i * 4), 0, 0, 255};
    fs::path file = TempFile("cut.png");
    ASSERT_TRUE(eng::sdl::PngFile::Save(img, file));
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> whole((std::istreambuf_iterator<char>(in)), {});
    fs::remove(file);
    // The full file must decode first; otherwise the failure of the shortened one would prove
    // nothing.
    ASSERT_TRUE(eng::sdl::PngFile::Decode(whole, "whole"));
    // The closing chunk of a PNG takes 12 bytes, so dropping 30 removes it and cuts 18 bytes into
    // what comes before.
    const std::vector<std::uint8_t> cut(whole.begin(), whole.end() - 30);
    const std::vector<std::uint8_t> text = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'};
    EXPECT_FALSE(eng::sdl::PngFile::Decode(cut, "cut short"));
    EXPECT_FALSE(eng::sdl::PngFile::Decode(text, "text"));
    EXPECT_FALSE(eng::sdl::PngFile::Decode({}, "empty"));
    // 100000 x 100000: read as a picture it would ask for 40 GB.
    EXPECT_FALSE(eng::sdl::PngFile::Decode(kHuge, "huge"));
}

TEST(PngFileTest, WritingWhereNoFileCanBeMadeFails) {
    fs::path dir = TempFile("a_folder");
    fs::create_directories(dir);
    // The target is an existing folder, which cannot be opened as a file for writing.
    EXPECT_FALSE(eng::sdl::PngFile::Save(eng::Image(2, 2, {1, 2, 3, 255}), dir));
    EXPECT_FALSE(eng::sdl::PngFile::Save(eng::Image(), TempFile("empty.png")));
    fs::remove_all(dir);
}

}  // namespace
