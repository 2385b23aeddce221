#include "game/audio/Music.h"

#include <cmath>

#include "game/audio/Sounds.h"
#include "game/audio/Synth.h"

namespace sfx {
namespace {

double Hz(int midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

}  // namespace

eng::SoundData MusicLoop() {
    Synth s(kMusicSeconds, kSampleRate);
    // C, A minor, F, G: a bar each, the chord held softly, the bass on its first beat and a
    // plucked arpeggio an octave over the chord.
    struct Bar {
        int bass;
        int chord[3];
    };
    constexpr Bar kBars[] = {
        {48, {60, 64, 67}}, {45, {57, 60, 64}}, {41, {57, 60, 65}}, {43, {55, 59, 62}}};
    constexpr double kBar = kMusicSeconds / 4;
    constexpr int kArpeggio[] = {0, 1, 2, 1};
    for (int b = 0; b < 4; ++b) {
        const Bar& bar = kBars[b];
        const double at = b * kBar;
        s.Tone(at, kBar * 0.95, Hz(bar.bass), Hz(bar.bass), 0.30, {0.05, 1.2}, Wave::Soft);
        for (int note : bar.chord)
            s.Tone(at, kBar * 0.95, Hz(note), Hz(note), 0.09, {0.6, 2.0}, Wave::Soft);
        for (int beat = 0; beat < 4; ++beat) {
            const int note = bar.chord[kArpeggio[beat]] + 12;
            s.Tone(at + beat * kBar / 4, 0.9, Hz(note), Hz(note), 0.07, {0.01, 0.3},
                   Wave::Triangle);
        }
    }
    return s.Finish(0.3);
}

}  // namespace sfx
