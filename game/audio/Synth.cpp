/*
 * Sums voices into one buffer of doubles and turns it into 16-bit samples at the end. The
 * constructor fixes the buffer's length; Tone and Noise then add to what is already there, so
 * voices may overlap, and whatever runs past the end is cut off. Finish scales by the loudest
 * sample, so amplitudes matter only relative to each other within one sound.
 */
#include "game/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace sfx {
namespace {

constexpr double kTau = 6.283185307179586;
constexpr double kTailFade = 0.004;  // seconds of fade at the end of every voice

double Shape(Wave w, double phase) {
    switch (w) {
        case Wave::Sine:
            return std::sin(phase);
        case Wave::Soft:  // odd harmonics falling fast: a rounded square, warm rather than buzzy
            return std::sin(phase) + std::sin(3 * phase) / 6 + std::sin(5 * phase) / 20;
        case Wave::Triangle:
            return std::sin(phase) - std::sin(3 * phase) / 9 + std::sin(5 * phase) / 25;
    }
    return 0;
}

double Level(const Envelope& env, double t, double length) {
    const double rise = env.attack > 0 ? std::min(1.0, t / env.attack) : 1.0;
    const double fall = std::exp(-std::max(0.0, t - env.attack) / std::max(env.decay, 1e-4));
    // Stays at 1 until the last 4 ms: with a length of 0.05 s, the factor at 0.048 s is 0.5.
    const double tail = std::clamp((length - t) / kTailFade, 0.0, 1.0);
    return rise * fall * tail;
}

}  // namespace

// Adding 0.5 rounds to the nearest sample: 0.16 s at 48000 Hz gives 7680. A negative duration
// gives an empty buffer.
Synth::Synth(double seconds, int sampleRate)
    : rate_(sampleRate), mix_(std::size_t(std::max(0.0, seconds) * sampleRate + 0.5), 0.0) {}

void Synth::Tone(double start, double length, double f0, double f1, double amp, Envelope env,
                 Wave wave) {
    const std::size_t first = std::size_t(std::max(0.0, start) * rate_);
    const std::size_t count = std::size_t(length * rate_);
    // Glide and decay advance by a constant factor per sample instead of a pow and an exp each.
    const double glide = std::pow(f1 / f0, 1.0 / std::max(1.0, length * rate_));
    const double fall = std::exp(-1.0 / (std::max(env.decay, 1e-4) * rate_));
    double phase = 0, f = f0, level = 1;
    for (std::size_t i = 0; i < count && first + i < mix_.size(); ++i) {
        const double t = double(i) / rate_;
        // Summing the phase step by step keeps the wave continuous while the frequency changes.
        phase += kTau * f / rate_;
        f *= glide;
        const double rise = env.attack > 0 ? std::min(1.0, t / env.attack) : 1.0;
        if (t >= env.attack) level *= fall;
        const double tail = std::clamp((length - t) / kTailFade, 0.0, 1.0);
        mix_[first + i] += amp * rise * level * tail * Shape(wave, phase);
    }
}

void Synth::Noise(double start, double length, double amp, double cutoffHz, Envelope env,
                  unsigned seed) {
    const std::size_t first = std::size_t(std::max(0.0, start) * rate_);
    const std::size_t count = std::size_t(length * rate_);
    // Share of the gap to the new value that the filter closes per sample: a 4000 Hz cutoff at
    // 48000 Hz gives about 0.41.
    const double k = 1 - std::exp(-kTau * cutoffHz / rate_);
    // The same seed repeats the same noise. The added constant keeps seed 0 from starting at zero,
    // a state the shifts below could never leave.
    std::uint32_t s = seed * 747796405u + 2891336453u;
    double low = 0;
    for (std::size_t i = 0; i < count && first + i < mix_.size(); ++i) {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        const double white = double(s) / 2147483648.0 - 1.0;
        low += k * (white - low);
        mix_[first + i] += amp * Level(env, double(i) / rate_, length) * low;
    }
}

eng::SoundData Synth::Finish(double peak) const {
    std::vector<double> out = mix_;
    if (!out.empty()) {
        double mean = 0;
        for (double v : out) mean += v;
        mean /= double(out.size());
        for (double& v : out) v -= mean;
        // Fades at both ends: after taking the mean out, the first and last samples are no
        // longer exactly zero.
        const std::size_t fade = std::min(out.size() / 2, std::size_t(0.003 * rate_));
        for (std::size_t i = 0; i < fade; ++i) {
            const double g = double(i) / double(fade);
            out[i] *= g;
            out[out.size() - 1 - i] *= g;
        }
    }
    double loudest = 0;
    for (double v : out) loudest = std::max(loudest, std::abs(v));
    // Measured after the fades, so the peak is exact; a silent buffer gets gain 0 instead of a
    // division by zero.
    const double gain = loudest > 0 ? peak * 32767.0 / loudest : 0;
    eng::SoundData sound;
    sound.sampleRate = rate_;
    sound.samples.reserve(out.size());
    for (double v : out)
        sound.samples.push_back(std::int16_t(std::lround(std::clamp(v * gain, -32767.0, 32767.0))));
    return sound;
}

}  // namespace sfx
