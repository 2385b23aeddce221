#pragma once
#include <vector>

#include "engine/audio/SoundData.h"

namespace sfx {

/// How a voice starts and dies away: a linear rise over `attack` seconds, then an exponential
/// fall with time constant `decay`. Every voice also fades out over its last few milliseconds,
/// so nothing ends with a click.
struct Envelope {
    double attack = 0.003;
    double decay = 0.1;
};

/// Wave shapes built from a few harmonics; band-limited, so no aliasing at high pitches.
enum class Wave { Sine, Soft, Triangle };

/// A mixing buffer of float samples that voices are added into, then finished into 16-bit.
class Synth {
public:
    explicit Synth(double seconds, int sampleRate = 48000);

    /// Adds a tone from `start` for `length` seconds, gliding exponentially from f0 to f1 Hz.
    void Tone(double start, double length, double f0, double f1, double amp, Envelope env,
              Wave wave = Wave::Sine);
    /// Adds filtered noise (one-pole low-pass at `cutoffHz`), for clicks and breaths.
    void Noise(double start, double length, double amp, double cutoffHz, Envelope env,
               unsigned seed = 1);

    /// Removes any DC offset, fades the ends and scales the loudest sample to `peak` (of full
    /// scale) before rounding to 16-bit.
    eng::SoundData Finish(double peak = 0.7) const;

private:
    int rate_;
    std::vector<double> mix_;
};

}  // namespace sfx
