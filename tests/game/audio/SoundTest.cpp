/*
 * Checks sounds as raw 16-bit samples: length, loudness, offset, quiet ends and jumps for each
 * listed kind, then repeatability, distinctness and the rising pitch of the win jingle. Several
 * limits scale with the measured peak, so the loop that finds it has to run first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "game/audio/Sounds.h"

namespace {

class SoundOf : public ::testing::TestWithParam<sfx::SoundKind> {};

TEST_P(SoundOf, IsShortCleanAndSilentAtBothEnds) {
    const sfx::SoundKind kind = GetParam();
    const eng::SoundData s = sfx::Sound(kind);
    ASSERT_EQ(s.sampleRate, 48000);
    // The length is a whole number of samples, so it may miss the stated duration by up to one.
    EXPECT_NEAR(s.Seconds(), sfx::SoundSeconds(kind), 1.0 / 48000);
    EXPECT_LT(s.Seconds(), 1.5);
    EXPECT_GT(s.Seconds(), 0.03);

    int peak = 0;
    double sum = 0;
    for (std::int16_t v : s.samples) {
        peak = std::max(peak, std::abs(int(v)));
        sum += v;
    }
    EXPECT_LT(peak, 32000) << "clips";
    EXPECT_GT(peak, 12000) << "too quiet to hear over music";
    EXPECT_LT(std::abs(sum / double(s.samples.size())), 0.002 * peak) << "DC offset";

    // Starts and ends at silence, so playing it never clicks.
    EXPECT_LT(std::abs(int(s.samples.front())), 100);
    EXPECT_LT(std::abs(int(s.samples.back())), 100);
    // 48 samples are one millisecond at 48000 Hz; the loop covers half of that, 24 samples from
    // each end. With a peak of 20000 the start must stay below 5000 but the end below 1000, which
    // leaves room for a quick attack.
    const std::size_t ms = 48;
    for (std::size_t i = 0; i < ms / 2; ++i) {
        EXPECT_LT(std::abs(int(s.samples[i])), peak / 4) << "abrupt start";
        EXPECT_LT(std::abs(int(s.samples[s.samples.size() - 1 - i])), peak / 20) << "abrupt end";
    }
    // No sample-to-sample jumps bigger than a loud high tone makes.
    int jump = 0;
    for (std::size_t i = 1; i < s.samples.size(); ++i)
        jump = std::max(jump, std::abs(int(s.samples[i]) - int(s.samples[i - 1])));
    EXPECT_LT(jump, 16000);
}

// Kinds are listed by hand, so a new one gets these checks only when added here, while the next
// test follows kSoundKindCount. The names become test names and must be unique, made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(All, SoundOf,
                         ::testing::Values(sfx::SoundKind::Pop, sfx::SoundKind::Put,
                                           sfx::SoundKind::Complete, sfx::SoundKind::Win,
                                           sfx::SoundKind::Click, sfx::SoundKind::Coin,
                                           sfx::SoundKind::Error, sfx::SoundKind::Locked),
                         [](const auto& info) { return std::string(sfx::SoundName(info.param)); });

TEST(Sounds, EachSoundIsItsOwnAndTheSameEveryTime) {
    std::vector<eng::SoundData> all;
    for (int k = 0; k < sfx::kSoundKindCount; ++k) all.push_back(sfx::Sound(sfx::SoundKind(k)));
    for (int k = 0; k < sfx::kSoundKindCount; ++k) {
        EXPECT_EQ(sfx::Sound(sfx::SoundKind(k)).samples, all[std::size_t(k)].samples);
        for (int j = k + 1; j < sfx::kSoundKindCount; ++j)
            EXPECT_NE(all[std::size_t(k)].samples, all[std::size_t(j)].samples) << k << "/" << j;
    }
}

TEST(Sounds, WinJingleRisesInPitch) {
    // Zero crossings per second in the first and the middle part: an upward arpeggio has more
    // of them later on.
    const eng::SoundData s = sfx::Sound(sfx::SoundKind::Win);
    // Gives sign changes per second; a steady pure tone makes two per cycle. The loop starts one
    // sample late because it looks back at i - 1, and both times must lie within the sound.
    auto crossings = [&](double from, double to) {
        int n = 0;
        for (std::size_t i = std::size_t(from * 48000) + 1; i < std::size_t(to * 48000); ++i)
            n += (s.samples[i - 1] < 0) != (s.samples[i] < 0);
        return n / (to - from);
    };
    EXPECT_GT(crossings(0.34, 0.44), crossings(0.0, 0.1) * 1.5);
}

}  // namespace
