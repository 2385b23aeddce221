/*
 * Checks the sound, vibration, help and music switches, the pause panel and the way back to the
 * menu. Taps on a control change a stored value, and the tests then look at that value, at the
 * picture on the control and at the recorded audio or vibration output. The same switch has a
 * control on both the settings and the pause panel, so several tests change it in one place and
 * read it in the other. The pause flag of the audio listener is shared by all of this, and the
 * fixture resets it around each test. The music test also waits in real time, as its loop is made
 * on another thread.
 */
#include <chrono>
#include <functional>
#include <thread>

#include "engine/audio/Audio.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/PlatformServices.h"
#include "engine/ui/Image.h"
#include "game/audio/Sounds.h"
#include "game/flow/GameManager.h"
#include "game/flow/LoadingPanel.h"
#include "game/panels/PausePanel.h"
#include "game/panels/SettingPanel.h"
#include "game/panels/SharedPanels.h"
#include "game/panels/SoundButton.h"
#include "game/progress/Keys.h"
#include "game/ui/AudioManager.h"
#include "game/ui/PopUpPanel.h"
#include "support/SharedUIFixture.h"

namespace {

class SoundAndPauseTest : public SharedUITest {
protected:
    void SetUp() override {
        SharedUITest::SetUp();
        // The pause flag is global, so it is cleared before the first frame, in which the sound
        // owner applies the stored switch.
        eng::AudioListener::SetPause(false);
        Step();  // the sound owner's first frame
    }
    // Clears the flag again, because a test may end with the sound off and the next one must not
    // start muted.
    void TearDown() override {
        eng::AudioListener::SetPause(false);
        SharedUITest::TearDown();
    }
    SettingPanel& Settings() { return *SharedPanels::settingPanel(); }
    PausePanel& Pause() { return *SharedPanels::PausePanel(); }
    /// MENU on the pause panel, then "Yes" to the question it asks.
    void LeaveThroughTheQuestion() {
        // The pause panel has to be open already; callers wait for its Show state before they come
        // here.
        Tap(ButtonAt(Pause().gameObject(), "MenuButton"));
        PopUpPanel& ask = *SharedUIManager::PopUpPanel();
        // The question opens with an animation of its own, so its buttons are tapped only once it
        // is fully shown.
        ASSERT_TRUE(StepUntil([&] { return ask.CurrentShowState() == ShowState::Show; }));
        EXPECT_EQ(ask.MViewModel().Title, "LEAVE LEVEL?");
        Tap(ask._buttons[1].Get());
    }
    static SoundButton* Control(eng::Component* panel, const char* name) {
        return panel->gameObject()->Find(name)->GetComponent<SoundButton>();
    }
    /// Which of its two pictures a control shows.
    static int Entry(SoundButton* s) {
        auto sprite = s->gameObject()->GetComponent<eng::ui::Image>()->GetSprite();
        if (sprite == s->_soundEnableAndDisableSprites[0]) return 0;
        if (sprite == s->_soundEnableAndDisableSprites[1]) return 1;
        return -1;
    }
    void OpenSettings() {
        // The second argument decides what the settings button opens: false gives the settings
        // panel, true the pause panel.
        Bar().Show(true, false);
        Tap(ButtonAt(Bar().gameObject(), "SettingsButton"));
        ASSERT_TRUE(Settings().gameObject()->ActiveSelf());
    }
};

TEST_F(SoundAndPauseTest, FirstRunShowsSoundOnAndVibrationOff) {
    OpenSettings();
    EXPECT_EQ(Entry(Control(&Settings(), "SoundButton")), 0);
    EXPECT_EQ(Entry(Control(&Settings(), "VibrationButton")), 1);
    EXPECT_FALSE(eng::AudioListener::Pause());
}

TEST_F(SoundAndPauseTest, SoundOffPausesEverySoundAlreadyPlayingAndOnResumes) {
    OpenSettings();
    auto* rec = eng::Audio::Recording();
    ASSERT_NE(rec, nullptr);
    // A sound is started before the switch is turned, because turning it off must reach voices
    // that are already playing and not only later ones.
    const eng::VoiceId playing = rec->Play(eng::AudioClip::Create("tune", {}), 1, 0);
    std::vector<bool> heard;
    auto token = AudioManager::SoundStateChanged().Subscribe([&](bool v) { heard.push_back(v); });

    Tap(Control(&Settings(), "SoundButton")->_button.Get());
    EXPECT_FALSE(AudioManager::IsSoundEnable());
    EXPECT_TRUE(eng::AudioListener::Pause());
    EXPECT_TRUE(rec->IsPaused(playing));
    EXPECT_EQ(Entry(Control(&Settings(), "SoundButton")), 1);

    Tap(Control(&Settings(), "SoundButton")->_button.Get());
    EXPECT_TRUE(AudioManager::IsSoundEnable());
    EXPECT_FALSE(rec->IsPaused(playing));
    // One event per tap, each carrying the new value.
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
    // The subscriber writes to a local vector, so it has to be removed before the test returns.
    AudioManager::SoundStateChanged().Unsubscribe(token);
}

// Settings opened once, the switch turned on the pause panel, settings opened again: the
// control there shows the switch as it now is, and its first tap turns it back.
TEST_F(SoundAndPauseTest, AControlShowsTheSwitchChangedWhileItWasHidden) {
    struct Case {
        const char* control;
        // A function and not a stored bool, because the value is read again after every tap.
        std::function<bool()> value;
    } cases[] = {
        {"SoundButton", [] { return AudioManager::IsSoundEnable(); }},
        {"VibrationButton", [] { return AudioManager::IsVibrationEnable(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        OpenSettings();
        // Sound starts on, so its pictures in settings go 0, 1, 0. Vibration starts off and goes
        // 1, 0, 1, so both directions are covered.
        const bool before = c.value();
        EXPECT_EQ(Entry(Control(&Settings(), c.control)), before ? 0 : 1);
        // Settings are closed before the switch is turned elsewhere, which leaves their control
        // hidden at the moment of the change.
        Tap(ButtonAt(Settings().gameObject(), "Frame/CloseButton"));

        Bar().Show(true, true);
        Tap(ButtonAt(Bar().gameObject(), "SettingsButton"));
        ASSERT_TRUE(StepUntil([&] { return Pause().CurrentShowState() == ShowState::Show; }));
        Tap(Control(&Pause(), c.control)->_button.Get());
        ASSERT_EQ(c.value(), !before);
        Tap(ButtonAt(Pause().gameObject(), "ResumeButton"));
        // Pause must be gone before the bar goes back to its menu form and settings open again.
        ASSERT_TRUE(StepUntil([&] { return !Pause().Showing(); }));

        OpenSettings();
        EXPECT_EQ(Entry(Control(&Settings(), c.control)), before ? 1 : 0);
        // A control that toggled what it last showed, and not the current value, would write the
        // value already set, and this tap would change nothing.
        Tap(Control(&Settings(), c.control)->_button.Get());
        EXPECT_EQ(c.value(), before);
        EXPECT_EQ(Entry(Control(&Settings(), c.control)), before ? 0 : 1);
        Tap(ButtonAt(Settings().gameObject(), "Frame/CloseButton"));
    }
}

// Help has no change event to listen to in this test; the stored key and the control's picture are
// compared after each tap.
TEST_F(SoundAndPauseTest, TheHelpSwitchTurnsTheHelpAnimationOffAndOnAgain) {
    OpenSettings();
    SoundButton* help = Control(&Settings(), "HelpButton");
    EXPECT_TRUE(PrefManager::Get(keys::ShowHelp)) << "on for a new player";
    EXPECT_EQ(Entry(help), 0);
    Tap(help->_button.Get());
    EXPECT_FALSE(PrefManager::Get(keys::ShowHelp));
    EXPECT_EQ(Entry(help), 1);
    EXPECT_TRUE(AudioManager::IsSoundEnable()) << "the other switches stay as they were";
    Tap(help->_button.Get());
    EXPECT_TRUE(PrefManager::Get(keys::ShowHelp));
    EXPECT_EQ(Entry(help), 0);
}

TEST_F(SoundAndPauseTest, WritingTheValueASwitchAlreadyHasDoesNothing) {
    int events = 0;
    auto sound = AudioManager::SoundStateChanged().Subscribe([&](bool) { ++events; });
    auto vibration = AudioManager::VibrationStateChanged().Subscribe([&](bool) { ++events; });
    // Pulses are compared with the count so far and not with zero, so earlier ones do not matter.
    const int pulses = eng::Platform::Recording()->vibrations;
    // Pause the output by hand: an unchanged write must not touch it either.
    eng::AudioListener::SetPause(true);
    // On for sound and off for vibration are the first-run values, so both calls write what is
    // already in force.
    AudioManager::SetIsSoundEnable(true);
    AudioManager::SetIsVibrationEnable(false);
    EXPECT_EQ(events, 0);
    EXPECT_TRUE(eng::AudioListener::Pause());
    // The values still come from the defaults: an unchanged write does not even create the key.
    EXPECT_FALSE(PrefManager::HasKey(keys::IsSoundEnable.name)) << "nothing stored";
    EXPECT_FALSE(PrefManager::HasKey(keys::IsVibrationEnable.name));
    EXPECT_EQ(eng::Platform::Recording()->vibrations, pulses);
    AudioManager::SoundStateChanged().Unsubscribe(sound);
    AudioManager::VibrationStateChanged().Unsubscribe(vibration);
}

TEST_F(SoundAndPauseTest, TurningVibrationOnPulsesOnceAndEveryControlFollows) {
    OpenSettings();
    Pause().Show(false);  // a second vibration control on screen
    const int pulses = eng::Platform::Recording()->vibrations;
    Tap(Control(&Settings(), "VibrationButton")->_button.Get());
    // Two controls follow the change but there is one pulse, so the pulse must come from the
    // switch itself and not from each control that updates.
    EXPECT_EQ(eng::Platform::Recording()->vibrations, pulses + 1);
    EXPECT_TRUE(AudioManager::IsVibrationEnable());
    EXPECT_EQ(Entry(Control(&Settings(), "VibrationButton")), 0);
    EXPECT_EQ(Entry(Control(&Pause(), "VibrationButton")), 0);
    Tap(Control(&Settings(), "VibrationButton")->_button.Get());
    EXPECT_EQ(eng::Platform::Recording()->vibrations, pulses + 1) << "no pulse when turned off";
    // The pause panel's control was not tapped in either direction; it follows the change made in
    // settings while both are on screen.
    EXPECT_EQ(Entry(Control(&Pause(), "VibrationButton")), 1);
}

TEST_F(SoundAndPauseTest, StoredSoundOffIsAppliedOnTheFirstFrame) {
    TearDownApp();
    BootApp();
    // Written after the new app has started and before the shared UI is built, so the sound owner
    // finds the stored value on its first frame.
    PrefManager::Set(keys::IsSoundEnable, false);
    eng::AudioListener::SetPause(false);
    BuildSharedUI();
    // Building the UI does not pause the output yet; the frame run next does. The pair of checks
    // fixes that moment.
    EXPECT_FALSE(eng::AudioListener::Pause());
    Step();
    EXPECT_TRUE(eng::AudioListener::Pause());
}

TEST_F(SoundAndPauseTest, SettingsButtonOpensSettingsInTheMenuAndPauseInTheGame) {
    Bar().Show(true, false);
    Tap(ButtonAt(Bar().gameObject(), "SettingsButton"));
    EXPECT_TRUE(Settings().gameObject()->ActiveSelf());
    EXPECT_FALSE(Pause().Showing());
    Tap(ButtonAt(Settings().gameObject(), "Frame/CloseButton"));
    EXPECT_FALSE(Settings().gameObject()->ActiveSelf());

    Bar().Show(true, true);
    Tap(ButtonAt(Bar().gameObject(), "SettingsButton"));
    EXPECT_TRUE(Pause().Showing());
    EXPECT_FALSE(Settings().gameObject()->ActiveSelf());
    // Called directly while the pause panel is still opening, which stands for a second press
    // during the animation.
    EXPECT_NO_THROW(Bar().OnSettingClick()) << "a second request changes nothing";
    ASSERT_TRUE(StepUntil([&] { return Pause().CurrentShowState() == ShowState::Show; }));
    Tap(ButtonAt(Pause().gameObject(), "ResumeButton"));
    EXPECT_TRUE(StepUntil([&] { return !Pause().Showing(); }));
}

// Leaves the level twice: first with no game manager, when the menu scene loads directly, then
// with one, when the load waits behind the loading cover.
TEST_F(SoundAndPauseTest, MenuButtonLoadsTheMainMenuAndHidesThePause) {
    bool menuBuilt = false;
    int menuLoads = 0;
    // Registers a small menu scene that only records that it was built and how often, so the test
    // needs no real menu.
    eng::SceneManager::Register("MainMenu", [&] {
        menuBuilt = true;
        ++menuLoads;
    });
    Bar().Show(true, true);
    Pause().Show(true);
    ASSERT_TRUE(StepUntil([&] { return Pause().CurrentShowState() == ShowState::Show; }));
    LeaveThroughTheQuestion();
    EXPECT_EQ(LogCount(eng::LogLevel::Info, "Go to menu"), 1);
    // There is no waiting before this check: without a game manager the scene is already loaded
    // when the "Yes" tap returns.
    EXPECT_TRUE(menuBuilt);
    EXPECT_EQ(eng::SceneManager::ActiveSceneName(), "MainMenu");
    EXPECT_TRUE(StepUntil([&] { return !Pause().Showing(); }));
    EXPECT_EQ(SharedPanels::PausePanel(), &Pause()) << "the shared UI survives the load";

    // Once the game flow runs, it loads the menu behind the cover, at the menu's cover speed.
    eng::GameObject::Create("GameManager")->AddComponent<Korvane::GameManager>();
    ASSERT_NE(Korvane::GameManager::Instance(), nullptr);
    // The direct load above was already counted, so the counter starts again for the covered one.
    menuLoads = 0;
    Pause().Show(true);
    ASSERT_TRUE(StepUntil([&] { return Pause().CurrentShowState() == ShowState::Show; }));
    LeaveThroughTheQuestion();
    ::LoadingPanel* cover = SharedPanels::LoadingPanel();
    ASSERT_NE(cover, nullptr);
    // Checked right after the answer, while the cover is still closing, hence the load count of 0
    // below. The load is then waited for.
    EXPECT_TRUE(cover->Showing());
    EXPECT_EQ(cover->Speed(), 5.f);
    EXPECT_EQ(menuLoads, 0) << "the menu is loaded once the cover is closed";
    EXPECT_TRUE(StepUntil([&] { return menuLoads == 1; }));
    EXPECT_EQ(eng::SceneManager::ActiveSceneName(), "MainMenu");
}

TEST_F(SoundAndPauseTest, EveryButtonPlaysTheClickSound) {
    auto* rec = eng::Audio::Recording();
    // Sounds played during set-up are already in the history, so only the growth from here counts.
    const std::size_t before = rec->History().size();
    Bar().Show(true, false);
    Tap(ButtonAt(Bar().gameObject(), "SettingsButton"));
    Tap(ButtonAt(Settings().gameObject(), "Frame/CloseButton"));
    // The settings button's own click, then the one of closing the panel.
    ASSERT_EQ(rec->History().size(), before + 2);
    // The last entry is compared by clip name; together with the count of two it ties the closing
    // tap to the click sound.
    EXPECT_EQ(rec->History().back().clip, sfx::SoundName(sfx::SoundKind::Click));
}

}  // namespace

namespace {

/// The music voices that are sounding now.
int MusicPlaying() {
    if (!eng::Audio::Recording()) return -1;
    int n = 0;
    auto* rec = eng::Audio::Recording();
    for (const auto& p : rec->History()) n += p.music && rec->IsPlaying(p.voice);
    return n;
}

// The loop is made on a worker, then plays on; the MUSIC switch stops and starts it and is
// kept; the SOUND switch leaves it playing.
TEST_F(SoundAndPauseTest, TheMusicSwitchStartsAndStopsTheLoopAndSoundOffLeavesItOn) {
    eng::Audio::Recording()->SetAudible(true);
    // The loop is made on a worker: real time passes too.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // The sleep gives the worker real time to finish the loop, and Step runs the frame that can
    // start it. The wait ends as soon as one music voice plays, or after 30 seconds, when the
    // assertion below fails.
    while (MusicPlaying() != 1 && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        Step();
    }
    ASSERT_EQ(MusicPlaying(), 1);
    OpenSettings();
    SoundButton* music = Control(&Settings(), "MusicButton");
    EXPECT_EQ(Entry(music), 0);

    Tap(ButtonAt(Settings().gameObject(), "SoundButton"));
    // A few frames are run after each tap so that a late change to the music would show too.
    Step(3);
    EXPECT_TRUE(eng::AudioListener::Pause());
    // The listener is paused while the music voice still counts as playing, so the loop must not
    // depend on the listener's pause.
    EXPECT_EQ(MusicPlaying(), 1) << "the music has its own switch";

    Tap(ButtonAt(Settings().gameObject(), "MusicButton"));
    Step(3);
    EXPECT_EQ(MusicPlaying(), 0);
    EXPECT_EQ(Entry(music), 1);
    EXPECT_FALSE(PrefManager::Get(keys::IsMusicEnable)) << "kept for the next run";

    Tap(ButtonAt(Settings().gameObject(), "MusicButton"));
    Step(3);
    // The sound switch is still off here, so the loop also starts again while other sounds are
    // paused.
    EXPECT_EQ(MusicPlaying(), 1);
    EXPECT_TRUE(PrefManager::Get(keys::IsMusicEnable));
}

}  // namespace
