/*
 * Drives the settings panel's sound and music sliders with fed pointer events and checks that one
 * gesture shows up in the slider, in the stored preference and in the recording audio output. The
 * sound slider ends up as the output's master volume, while the music slider scales the volume of
 * the playing music voice. The fixture opens the panel through its real button, finds a slider by
 * its row name and turns shares of its track into screen points. The clamping test instead boots
 * the app again for each stored value, because it checks what is read at the start.
 */
#include <chrono>
#include <cmath>
#include <thread>

#include "engine/audio/Audio.h"
#include "engine/core/Input.h"
#include "engine/ui/Slider.h"
#include "game/panels/SettingPanel.h"
#include "game/progress/Keys.h"
#include "game/progress/PrefManager.h"
#include "game/ui/AudioManager.h"
#include "game/ui/MusicPlayer.h"
#include "support/SharedUIFixture.h"

namespace {

class VolumeSliderTest : public SharedUITest {
protected:
    void SetUp() override {
        SharedUITest::SetUp();
        Step();  // the sound owner's first frame
    }
    void TearDown() override {
        // The volume is set through a static call and not on an object of the fixture, so a test
        // that ends at 0, as the drag test does, could otherwise leave later tests silent.
        eng::AudioListener::SetVolume(1);
        SharedUITest::TearDown();
    }
    SettingPanel& Settings() { return *SharedPanels::settingPanel(); }
    void OpenSettings() {
        Bar().Show(true, false);
        Tap(ButtonAt(Bar().gameObject(), "SettingsButton"));
        // A failed assertion here leaves only this helper: the settling below is skipped, but the
        // calling test runs on.
        ASSERT_TRUE(Settings().gameObject()->ActiveSelf());
        test::SettleUi();
    }
    eng::ui::Slider* SliderOf(const char* row) {
        // Gives null when the row has no track under the frame, so callers check the result before
        // they press on it.
        eng::GameObject* track =
            Settings().gameObject()->Find(std::string("Frame/") + row + "/Track");
        return track ? track->GetComponent<eng::ui::Slider>() : nullptr;
    }
    /// The screen point at `share` (0..1) along a slider's track, on its middle line.
    static eng::Vec2 Along(eng::ui::Slider* s, float share) {
        // The share is not clamped, which lets the tests aim past the ends: on a track from x 100
        // with width 200, 0.25 gives 150 and -0.4 gives 20.
        eng::RectF r = s->gameObject()->GetComponent<eng::ui::RectTransform>()->ScreenRect();
        return {r.x + r.w * share, r.Center().y};
    }
    /// Press at `from`, move through `path` a frame each, release at the last point.
    void Drag(eng::Vec2 from, std::initializer_list<eng::Vec2> path) {
        // Each event gets a frame of its own, so the press, the moves and the release are handled
        // one by one. The release repeats the last point and adds no movement.
        eng::Input::FeedPointerDown(from);
        Step();
        eng::Vec2 at = from;
        for (eng::Vec2 p : path) {
            eng::Input::FeedPointerMove(p);
            Step();
            at = p;
        }
        eng::Input::FeedPointerUp(at);
        Step();
    }
};

TEST_F(VolumeSliderTest, ATapOnTheTrackSetsTheSoundVolumeStoredAndOnTheOutput) {
    OpenSettings();
    eng::ui::Slider* sound = SliderOf("SoundVolume");
    ASSERT_NE(sound, nullptr);
    EXPECT_FLOAT_EQ(sound->Value(), 1) << "full volume on a first run";

    TapScreen(Along(sound, 0.25f));
    EXPECT_NEAR(sound->Value(), 0.25f, 0.01f);
    EXPECT_NEAR(PrefManager::Get(keys::SoundVolume), 0.25f, 0.01f);
    EXPECT_NEAR(eng::Audio::Recording()->MasterVolume(), 0.25f, 0.01f);
    EXPECT_FALSE(eng::AudioListener::Pause()) << "the volume is no pause";
    EXPECT_TRUE(Settings().gameObject()->ActiveSelf()) << "the tap closed nothing";
    EXPECT_NEAR(PrefManager::Get(keys::MusicVolume), 1, 1e-6) << "the other slider untouched";
}

TEST_F(VolumeSliderTest, ADragFollowsTheFingerPastTheEndsAndKeepsTheLastValue) {
    OpenSettings();
    eng::ui::Slider* sound = SliderOf("SoundVolume");
    ASSERT_NE(sound, nullptr);
    const eng::Vec2 start = Along(sound, 0.5f);
    // Down the middle, towards the left end and past it (and off the track), then back to 0.7.
    Drag(start, {Along(sound, 0.3f), Along(sound, -0.4f) + eng::Vec2{0, 200}, Along(sound, 0.7f)});
    // The value gets back to 0.7 only if the slider went on following after the pointer had left
    // the track; a drag dropped out there would fail here.
    EXPECT_NEAR(PrefManager::Get(keys::SoundVolume), 0.7f, 0.01f);
    EXPECT_NEAR(eng::Audio::Recording()->MasterVolume(), 0.7f, 0.01f);

    Drag(Along(sound, 0.7f), {Along(sound, 0.9f), Along(sound, 1.6f)});
    // Ends can be compared exactly, since a share of 1.6 is cut to 1 and one of -3 to 0.
    EXPECT_FLOAT_EQ(PrefManager::Get(keys::SoundVolume), 1);
    Drag(Along(sound, 0.5f), {Along(sound, -3)});
    EXPECT_FLOAT_EQ(PrefManager::Get(keys::SoundVolume), 0);
    EXPECT_FLOAT_EQ(eng::Audio::Recording()->MasterVolume(), 0);
    EXPECT_TRUE(Settings().gameObject()->ActiveSelf());

    // Once released, the pointer moving over the track changes nothing.
    eng::Input::FeedPointerMove(Along(sound, 0.8f));
    Step();
    EXPECT_FLOAT_EQ(sound->Value(), 0);
}

// A stored value outside 0..1 (an old or edited store) is read clamped, never refused; one that
// is no number reads as the default.
TEST_F(VolumeSliderTest, AStoredVolumeOutsideTheRangeIsClampedOnTheOutputAndTheSlider) {
    struct Case {
        float stored, read;
    };
    // NAN needs its own case because it compares false with every number, so a plain range check
    // does not catch it.
    for (Case c : {Case{-0.5f, 0}, Case{3, 1}, Case{0.4f, 0.4f}, Case{NAN, 1}}) {
        SCOPED_TRACE(c.stored);
        TearDownApp();
        BootApp();
        // Stored after the boot and before the UI is built, so that the sliders and the output
        // meet the value when they first read it.
        PrefManager::Set(keys::SoundVolume, c.stored);
        PrefManager::Set(keys::MusicVolume, c.stored);
        BuildSharedUI();
        Step();
        EXPECT_FLOAT_EQ(AudioManager::SoundVolume(), c.read);
        EXPECT_FLOAT_EQ(AudioManager::MusicVolume(), c.read);
        EXPECT_FLOAT_EQ(eng::AudioListener::Volume(), c.read);
        EXPECT_FLOAT_EQ(SliderOf("SoundVolume")->Value(), c.read);
        EXPECT_FLOAT_EQ(SliderOf("MusicVolume")->Value(), c.read);
    }
}

TEST_F(VolumeSliderTest, TheMusicVolumeReachesThePlayingMusicVoice) {
    auto* rec = eng::Audio::Recording();
    rec->SetAudible(true);
    // Gives the first music voice in the history that is still playing. Voices that have ended
    // stay out, and 0 stands for none, so the result serves as the loop's condition too.
    auto playing = [rec] {
        for (const auto& p : rec->History())
            if (p.music && rec->IsPlaying(p.voice)) return p.voice;
        return eng::VoiceId(0);
    };
    // The loop is made on a worker: real time passes too.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // The time limit turns music that never starts into a failed assertion instead of an endless
    // loop.
    while (!playing() && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        Step();
    }
    const eng::VoiceId voice = playing();
    ASSERT_NE(voice, 0u);
    EXPECT_FLOAT_EQ(rec->VoiceVolume(voice), MusicPlayer::kVolume);

    OpenSettings();
    eng::ui::Slider* music = SliderOf("MusicVolume");
    ASSERT_NE(music, nullptr);
    Drag(Along(music, 0.9f), {Along(music, 0.5f)});
    Step();
    EXPECT_EQ(playing(), voice) << "the same voice plays on, only quieter";
    // The voice's volume is the player's own level times the slider's share, so half the track
    // gives half of kVolume.
    EXPECT_NEAR(rec->VoiceVolume(voice), MusicPlayer::kVolume * 0.5f, 0.01f);
    EXPECT_NEAR(PrefManager::Get(keys::MusicVolume), 0.5f, 0.01f);
    EXPECT_FLOAT_EQ(rec->MasterVolume(), 1) << "the sound volume is apart";

    // A music voice started again (the switch off and on) starts at the stored volume.
    AudioManager::SetIsMusicEnable(false);
    Step();
    AudioManager::SetIsMusicEnable(true);
    Step();
    ASSERT_NE(playing(), 0u);
    // The voice is asked for again because the restarted music may have a new id.
    EXPECT_NEAR(rec->VoiceVolume(playing()), MusicPlayer::kVolume * 0.5f, 0.01f);
}

}  // namespace
