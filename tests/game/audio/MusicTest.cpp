#include "game/audio/Music.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace {

// Quieter than the sounds, the length it says, and every note died away before the end, so
// the loop goes round without a click or a cut note.
TEST(Music, IsAQuietLoopThatGoesRoundWithoutASeam) {
    const eng::SoundData m = sfx::MusicLoop();
    ASSERT_EQ(m.sampleRate, 48000);
    EXPECT_NEAR(m.Seconds(), sfx::kMusicSeconds, 1.0 / 48000);
    int peak = 0;
    for (std::int16_t v : m.samples) peak = std::max(peak, std::abs(int(v)));
    EXPECT_LT(peak, 12000) << "as loud as the sounds";
    EXPECT_GT(peak, 4000) << "too quiet to hear";
    const std::size_t tail = 48000 / 20;  // the last 50 ms
    int end = 0;
    for (std::size_t i = m.samples.size() - tail; i < m.samples.size(); ++i)
        end = std::max(end, std::abs(int(m.samples[i])));
    EXPECT_LT(end, peak / 50) << "a note still sounds at the loop's end";
    int jump = 0;
    for (std::size_t i = 1; i < m.samples.size(); ++i)
        jump = std::max(jump, std::abs(int(m.samples[i]) - int(m.samples[i - 1])));
    EXPECT_LT(jump, peak / 4) << "a click";
}

}  // namespace
