#pragma once
#include <cstdint>
#include <vector>

namespace eng {

/// A mono sound in memory: signed 16-bit samples at `sampleRate` samples a second.
/// Sounds synthesised in code land here; the audio backend converts them to its device format.
struct SoundData {
    int sampleRate = 48000;
    std::vector<std::int16_t> samples;

    double Seconds() const { return sampleRate > 0 ? double(samples.size()) / sampleRate : 0.0; }
};

}  // namespace eng
