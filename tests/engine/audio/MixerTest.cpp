/*
 * Checks the mixer's 16-bit stereo output sample by sample, against hashes of long renders and
 * against short literal results. Clips built by Clip or Ramp go into a Mixer through Play or
 * PlayMusic, which hand back ids for later calls. Mix then adds the voices into interleaved
 * left/right buffers, by way of Render where the buffer has to start silent. Each test builds its
 * own Mixer, so no playback state passes between tests, but within a test the order of calls
 * counts because mixing moves the voices on.
 */
#include "engine/audio/Mixer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using Samples = eng::Mixer::Samples;

// A clip is one channel: each value makes one frame and is spread over left and right by the pan.
Samples Clip(std::vector<std::int16_t> s) {
    return std::make_shared<const std::vector<std::int16_t>>(std::move(s));
}

// Every 16-bit value once, from -32768 up (or from 32767 down).
Samples Ramp(bool down = false) {
    std::vector<std::int16_t> s;
    // The counter is an int because an int16_t could not pass 32767 to end the loop. Falling, -1 -
    // v turns -32768 into 32767 and 32767 into -32768, so no value leaves the 16-bit range.
    for (int v = -32768; v <= 32767; ++v) s.push_back(std::int16_t(down ? -1 - v : v));
    return Clip(std::move(s));
}

// Mixes `frames` frames the way the device asks for them: silence first, 1024 at a time.
std::vector<std::int16_t> Render(eng::Mixer& m, std::size_t frames) {
    // Two samples per frame, left then right. Mix adds to what the buffer holds, so anything but
    // zeros here would show up in the results.
    std::vector<std::int16_t> out(2 * frames, 0);
    // `at` counts frames, hence the doubled offset into the samples. The last call takes what is
    // left: 1500 frames are mixed as 1024 and then 476.
    for (std::size_t at = 0; at < frames; at += 1024)
        m.Mix(out.data() + 2 * at, std::min<std::size_t>(1024, frames - at));
    return out;
}

std::uint64_t Fnv1a(const std::vector<std::int16_t>& s) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (std::int16_t v : s)
        for (int b = 0; b < 2; ++b) {
            // Low byte first whatever the machine's byte order, so the stored hashes do not depend
            // on it. Going through uint16_t makes the shift work on a plain bit pattern: -2 is
            // 0xFFFE and feeds FE, then FF.
            h ^= std::uint8_t(std::uint16_t(v) >> (8 * b));
            h *= 0x100000001b3ull;
        }
    return h;
}

struct Voice {
    // Pan runs from -1, left alone, through 0, both sides alike, to 1, right alone.
    float volume, pan;
};

// Rising ramps (and one falling one) played on the game's sound device before it had a mixer
// of its own: the figures are what the device was given, sample for sample. The mixer must
// give the same, so that no sound of the game changes.
struct Heard {
    Voice first;
    float master;
    std::vector<Voice> more;  // more rising ramps started in the same frame
    bool fallingSecond;       // the second voice plays the falling ramp
    std::uint64_t hash;
};

TEST(Mixer, EverySampleValueComesOutAsTheDeviceAlwaysPlayedIt) {
    const Heard cases[] = {
        {{1, 0}, 1, {}, false, 0xbd0b000207121189ull},
        {{0.5f, -0.6f}, 1, {}, false, 0x3a2fc9dbde4f00c0ull},
        {{1, 1}, 1, {}, false, 0x0ffaef9e152f2fdfull},
        {{0.35f, -1}, 1, {}, false, 0xb25feae81a7b8affull},
        {{1, 0.3f}, 0.7f, {}, false, 0xe6f843405a234384ull},
        {{0.9f, 0}, 1, {}, false, 0xdb2be87a0f1e7b85ull},
        {{1, 0}, 0.25f, {}, false, 0x9e9a79b5ef5ff1e1ull},
        {{1, 0}, 1, {{0.8f, -0.2f}}, true, 0x51877bf37cdf9068ull},
        {{1, 0}, 1, {{1, 0}}, true, 0xac576bd8e34f8f6dull},
        {{1, 0}, 1, {{0.7f, 0.5f}}, false, 0x7f4f89e4eb7a74dfull},  // clips at full scale
    };
    for (const Heard& c : cases) {
        eng::Mixer m;
        m.SetMasterVolume(c.master);
        ASSERT_NE(m.Play(Ramp(), c.first.volume, c.first.pan), 0u);
        // All voices start before the first Mix, so sample n of each one lands in the same frame.
        // An id of 0 would mean that nothing started.
        for (const Voice& v : c.more) ASSERT_NE(m.Play(Ramp(c.fallingSecond), v.volume, v.pan), 0u);
        // One frame per ramp value: 65536 frames play each clip through once, in 64 calls of 1024,
        // so the hash also covers the joins between calls.
        EXPECT_EQ(Fnv1a(Render(m, 65536)), c.hash)
            << "volume " << c.first.volume << " pan " << c.first.pan << " master " << c.master
            << " with " << c.more.size() << " more";
    }
}

// A few of those samples, readable: pan, volume and master in that order, each rounded down.
TEST(Mixer, PanThenVolumeThenMasterEachRoundTowardsZero) {
    // The expected figures are not plain products of the floats. 10000 at volume 0.5 and pan -0.6
    // gives 1980 on the right, not 10000 * 0.4 * 0.5 = 2000, because the gains are coarser than
    // floats. Rounding goes towards zero on both sides of it: -7 at half volume is -3.5 and comes
    // out as -3, where rounding down would give -4.
    struct Case {
        std::int16_t in;
        float volume, pan, master;
        std::int16_t left, right;
    } cases[] = {
        {16603, 1, 0, 1, 16602, 16602},  // full scale is 32767/32768 of the clip's
        {-32768, 1, 0, 1, -32767, -32767},
        {1, 1, 0, 1, 1, 1},
        {10000, 0.5f, -0.6f, 1, 5000, 1980},
        {-7, 0.5f, -0.6f, 1, -3, -1},
        {20000, 1, 1, 1, 0, 19999},
        {-20000, 0.35f, -1, 1, -6874, 0},
        {20000, 1, 0.3f, 0.7f, 9706, 13905},
        {-1000, 1, 0, 0.25f, -250, -250},
        {5000, 0, 0, 1, 0, 0},
        {5000, 1, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        eng::Mixer m;
        m.SetMasterVolume(c.master);
        m.Play(Clip({c.in}), c.volume, c.pan);
        const auto out = Render(m, 1);
        EXPECT_EQ(out[0], c.left) << c.in << " at volume " << c.volume << " pan " << c.pan;
        EXPECT_EQ(out[1], c.right) << c.in << " at volume " << c.volume << " pan " << c.pan;
    }
}

TEST(Mixer, VoicesAddUpAndClipAtFullScale) {
    eng::Mixer m;
    m.Play(Clip({30000, -30000, 100}), 1, 0);
    m.Play(Clip({30000, -30000, -300}), 1, 0);
    const auto out = Render(m, 3);
    // The sum is clamped, not wrapped: two voices near 30000 would reach about 60000 and stop at
    // 32767, and the negative pair stops at -32768. 100 and -300 stay in range and simply add to
    // -200.
    EXPECT_EQ(out, (std::vector<std::int16_t>{32767, 32767, -32768, -32768, -200, -200}));
}

TEST(Mixer, AVoiceThatEndsLeavesTheRestOfTheBufferAsItWas) {
    eng::Mixer m;
    const auto voice = m.Play(Clip({1000, 1000, 1000}), 1, 0);
    // The 7s stand for sound already in the buffer. Three frames become 1000 + 7, and the ten
    // samples after the clip's end must keep their 7 instead of being cleared.
    std::vector<std::int16_t> out(16, 7);
    m.Mix(out.data(), 8);
    EXPECT_EQ(out, (std::vector<std::int16_t>{1007, 1007, 1007, 1007, 1007, 1007, 7, 7, 7, 7, 7, 7,
                                              7, 7, 7, 7}));
    EXPECT_FALSE(m.IsPlaying(voice));
}

TEST(Mixer, ASoundSplitOverBuffersPlaysOnWhereItStopped) {
    std::vector<std::int16_t> s;
    // Runs from -10000 to 2999 * 7 - 10000 = 10993, inside 16 bits. Neighbouring samples differ,
    // so a repeated or skipped one at a join would show.
    for (int i = 0; i < 3000; ++i) s.push_back(std::int16_t(i * 7 - 10000));
    eng::Mixer whole, split;
    whole.Play(Clip(s), 0.6f, 0.2f);
    split.Play(Clip(s), 0.6f, 0.2f);
    std::vector<std::int16_t> a(6000, 0), b(6000, 0);
    whole.Mix(a.data(), 3000);
    std::size_t at = 0;
    // The sizes must add up to the 3000 frames of `b`: 1 + 499 + 1277 + 1223. They are uneven so
    // that the joins fall at odd places, the first after a single frame.
    for (std::size_t n : {1, 499, 1277, 1223}) {
        split.Mix(b.data() + 2 * at, n);
        at += n;
    }
    EXPECT_EQ(a, b);
}

TEST(Mixer, ThePauseHoldsEveryVoiceWhereItIsAndNewOnesStartHeld) {
    eng::Mixer m;
    const auto before = m.Play(Clip({100, 200, 300}), 1, 0);
    EXPECT_EQ(Render(m, 1)[0], 100);
    m.SetPaused(true);
    const auto during = m.Play(Clip({5000}), 1, 0);
    // Four frames would outlast both clips if they were running, so silence here and both voices
    // still playing show that neither position moved.
    EXPECT_EQ(Render(m, 4), std::vector<std::int16_t>(8, 0));
    EXPECT_TRUE(m.IsPlaying(before));
    EXPECT_TRUE(m.IsPlaying(during));
    m.SetPaused(false);
    const auto out = Render(m, 2);
    // The old voice resumes at its second sample in the same frame as the new one's first. Index 2
    // below is the left sample of the next frame, when the one-sample clip is over.
    EXPECT_EQ(out[0], 200 + 5000);
    EXPECT_EQ(out[2], 300);
    EXPECT_FALSE(m.IsPlaying(during));
}

TEST(Mixer, WhenEveryVoiceIsBusyNothingMoreStartsUntilOneEnds) {
    eng::Mixer m;
    // Lengths run from 2 samples upwards, one more for each voice, so after two frames exactly one
    // voice has ended and one place is free.
    for (int i = 0; i < eng::Mixer::kVoices; ++i)
        ASSERT_NE(m.Play(Clip(std::vector<std::int16_t>(std::size_t(2 + i), 1)), 1, 0), 0u);
    EXPECT_EQ(m.Play(Clip({1}), 1, 0), 0u);
    Render(m, 2);  // the shortest voice has played out
    const auto late = m.Play(Clip({1}), 1, 0);
    EXPECT_NE(late, 0u);
    EXPECT_TRUE(m.IsPlaying(late));
    EXPECT_EQ(m.Play(Clip({}), 1, 0), 0u) << "an empty clip plays nothing";
    EXPECT_EQ(m.Play(nullptr, 1, 0), 0u);
}

TEST(Mixer, AVoiceIdOutlivesItsSoundButNeverNamesTheNextOneInItsPlace) {
    eng::Mixer m;
    const auto first = m.Play(Clip({1}), 1, 0);
    Render(m, 1);
    const auto second = m.Play(Clip({1, 1}), 1, 0);
    // The low byte of an id names the voice, and the bits above it differ from one use to the
    // next. That is how an old id is told from the sound now in its place.
    EXPECT_EQ(first & 0xff, second & 0xff) << "the same voice is reused";
    EXPECT_NE(first, second);
    EXPECT_FALSE(m.IsPlaying(first));
    EXPECT_TRUE(m.IsPlaying(second));
    EXPECT_FALSE(m.IsPlaying(0));
    EXPECT_FALSE(m.IsPlaying(0xffff));  // no such voice
}

TEST(Mixer, StopAllEndsEverySoundAtOnce) {
    eng::Mixer m;
    const auto a = m.Play(Clip({100, 100}), 1, 0), b = m.Play(Clip({100, 100}), 1, 0);
    m.StopAll();
    EXPECT_FALSE(m.IsPlaying(a));
    EXPECT_FALSE(m.IsPlaying(b));
    EXPECT_EQ(Render(m, 2), std::vector<std::int16_t>(4, 0));
}

}  // namespace

namespace {

// The left channel of each frame.
std::vector<std::int16_t> Left(const std::vector<std::int16_t>& frames) {
    std::vector<std::int16_t> left;
    for (std::size_t i = 0; i < frames.size(); i += 2) left.push_back(frames[i]);
    return left;
}

TEST(Mixer, MusicGoesRoundApartFromThePauseAndTheMasterVolumeUntilStopped) {
    eng::Mixer m;
    m.SetMasterVolume(0.5f);
    const auto music = m.PlayMusic(Clip({1000, 2000, 3000}), 1);
    const auto sound = m.Play(Clip(std::vector<std::int16_t>(12, 64)), 1, 0);
    // The sound adds 64 * 0.5 = 32 to each music sample. Seven frames of a three-sample loop leave
    // the music at its second sample, so the paused render below begins with 2000.
    EXPECT_EQ(Left(Render(m, 7)),
              (std::vector<std::int16_t>{1032, 2032, 3032, 1032, 2032, 3032, 1032}))
        << "round again within one buffer; only the sound is at the master's half";
    m.SetPaused(true);
    EXPECT_EQ(Left(Render(m, 3)), (std::vector<std::int16_t>{2000, 3000, 1000}))
        << "the pause holds the sounds, not the music";
    EXPECT_TRUE(m.IsPlaying(sound));
    m.SetVolume(music, 0.5f);
    // Three more frames brought the loop round to its second sample again: 2000 and 3000 at half
    // volume. The new volume applies from the next Mix and does not restart the clip.
    EXPECT_EQ(Left(Render(m, 2)), (std::vector<std::int16_t>{1000, 1500}));
    m.Stop(music);
    EXPECT_FALSE(m.IsPlaying(music));
    EXPECT_EQ(Left(Render(m, 2)), (std::vector<std::int16_t>{0, 0}));
    m.SetPaused(false);
    // The sound has 12 samples and played 7 before the pause, so it still has some left after this
    // frame.
    EXPECT_EQ(Render(m, 1)[0], 32) << "the held sound plays on";
    EXPECT_TRUE(m.IsPlaying(sound)) << "Stop ended the music only";
}

}  // namespace
