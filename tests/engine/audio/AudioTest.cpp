/*
 * Checks pause, volume, mute and panning by reading back what a recording backend was asked to
 * play. The fixture installs that backend and keeps a pointer to it; the tests act through the
 * listener, the sources and `PlayClipAtPoint`, then look at the history. Pause and volume carry
 * over from one backend to the next, so a test that changes them has to see that they are put
 * back.
 */
#include "engine/audio/Audio.h"
#include "support/EngineFixture.h"

namespace {

class AudioTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        eng::Audio::SetBackend(nullptr);
        eng::AudioListener::SetPause(false);
        // Has to follow `SetBackend`, because the pointer is that of the backend in place at this
        // moment.
        rec = eng::Audio::Recording();
        eng::SoundData d;
        d.samples.assign(4800, 1000);
        clip = eng::AudioClip::Create("pop", d);
    }
    void TearDown() override {
        eng::AudioListener::SetPause(false);
        EngineTest::TearDown();
    }
    eng::RecordingAudioBackend* rec = nullptr;
    eng::AudioClipPtr clip;
};

TEST_F(AudioTest, TheGlobalPauseHoldsSoundsAlreadyPlayingAndThoseStartedMeanwhile) {
    auto before = eng::Audio::PlayClipAtPoint(clip, {0, 0, 0}, 0.8f);
    eng::AudioListener::SetPause(true);
    EXPECT_TRUE(rec->IsPaused(before));
    auto during = eng::Audio::PlayClipAtPoint(clip, {0, 0, 0}, 0.8f);
    EXPECT_TRUE(rec->History().back().startedPaused);
    eng::AudioListener::SetPause(false);
    EXPECT_FALSE(rec->IsPaused(during));
    EXPECT_TRUE(rec->IsPlaying(before));
}

TEST_F(AudioTest, ANewBackendTakesOverThePauseAndVolume) {
    eng::AudioListener::SetPause(true);
    eng::AudioListener::SetVolume(0.25f);
    eng::Audio::SetBackend(std::make_unique<eng::RecordingAudioBackend>());
    // `rec` was fetched for the previous backend, so the new one is asked for again.
    EXPECT_TRUE(eng::Audio::Recording()->Paused());
    EXPECT_FLOAT_EQ(eng::Audio::Recording()->MasterVolume(), 0.25f);
    // The fixture resets the pause but not the volume.
    eng::AudioListener::SetVolume(1);
}

TEST_F(AudioTest, AMutedOrInactiveSourcePlaysNothing) {
    auto* src = eng::GameObject::Create("sfx")->AddComponent<eng::AudioSource>();
    src->SetVolume(0.5f);
    EXPECT_NE(src->PlayOneShot(clip, 0.5f), 0u);
    // Source volume times shot volume: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(rec->History().back().volume, 0.25f);
    src->SetMute(true);
    EXPECT_EQ(src->PlayOneShot(clip), 0u);
    src->SetMute(false);
    src->gameObject()->SetActive(false);
    EXPECT_EQ(src->PlayOneShot(clip), 0u);
    // The muted and the inactive call left no trace in the history.
    EXPECT_EQ(rec->History().size(), 1u);
}

TEST_F(AudioTest, ASoundAtTheRightOfTheCameraLeansRight) {
    auto* cam = eng::GameObject::Create("cam")->AddComponent<eng::Camera>();
    cam->SetOrthographicSize(5);
    eng::Audio::PlayClipAtPoint(clip, {2, 0, 0});
    eng::Audio::PlayClipAtPoint(clip, {-2, 0, 0});
    EXPECT_GT(rec->History()[0].pan, 0);
    EXPECT_LT(rec->History()[1].pan, 0);
}

}  // namespace
