#include "game/audio/Sounds.h"

#include <algorithm>
#include <array>

#include "game/audio/Synth.h"

namespace sfx {
namespace {

struct Info {
    const char* name;
    double seconds;
};
constexpr std::array<Info, kSoundKindCount> kInfo{{
    {"pop", 0.16},
    {"put", 0.26},
    {"complete", 1.0},
    {"win", 1.35},
    {"click", 0.06},
    {"coin", 0.42},
    {"error", 0.34},
    {"locked", 0.22},
}};

// A struck bell: a fundamental and two inharmonic partials that die away faster.
void Bell(Synth& s, double start, double length, double f, double amp, double decay) {
    s.Tone(start, length, f, f, amp, {0.002, decay});
    s.Tone(start, length, f * 2.76, f * 2.76, amp * 0.28, {0.001, decay * 0.4});
    s.Tone(start, length, f * 5.4, f * 5.4, amp * 0.1, {0.001, decay * 0.2});
}

// A plucked note for jingles: warm triangle body with a sine an octave up for sparkle.
void Note(Synth& s, double start, double length, double f, double amp, double decay) {
    s.Tone(start, length, f, f, amp, {0.004, decay}, Wave::Triangle);
    s.Tone(start, length, f * 2, f * 2, amp * 0.25, {0.002, decay * 0.5});
}

eng::SoundData Make(SoundKind kind, double seconds) {
    Synth s(seconds, kSampleRate);
    switch (kind) {
        case SoundKind::Pop:
            // A quick upward glide reads as "lifted"; the faint noise is the ball leaving the
            // glass.
            s.Tone(0, 0.15, 360, 900, 1.0, {0.003, 0.035});
            s.Tone(0, 0.1, 720, 1800, 0.25, {0.002, 0.02});
            s.Noise(0, 0.02, 0.15, 4000, {0.001, 0.006});
            break;
        case SoundKind::Put:
            // Glass click: bright inharmonic partials over a soft low knock.
            s.Tone(0, 0.25, 2250, 2200, 0.5, {0.0005, 0.028});
            s.Tone(0, 0.2, 3530, 3500, 0.32, {0.0005, 0.018});
            s.Tone(0, 0.15, 5170, 5150, 0.18, {0.0005, 0.012});
            s.Tone(0, 0.2, 170, 110, 0.7, {0.002, 0.04});
            s.Noise(0, 0.015, 0.25, 6000, {0.0005, 0.004}, 3);
            break;
        case SoundKind::Complete:
            Bell(s, 0.0, 0.95, 1318.5, 0.6, 0.3);   // E6
            Bell(s, 0.09, 0.9, 1975.5, 0.5, 0.32);  // B6
            break;
        case SoundKind::Win: {
            // C major arpeggio up to the octave, then the chord rings out.
            const double notes[] = {523.25, 659.25, 783.99, 1046.5};
            for (int i = 0; i < 4; ++i) Note(s, 0.11 * i, 0.4, notes[i], 0.55, 0.14);
            for (double f : {1046.5, 1318.5, 1568.0}) Note(s, 0.46, 0.88, f, 0.35, 0.3);
            break;
        }
        case SoundKind::Click:
            s.Tone(0, 0.05, 1900, 1500, 0.8, {0.0005, 0.008});
            s.Noise(0, 0.01, 0.2, 8000, {0.0005, 0.002}, 5);
            break;
        case SoundKind::Coin:
            // The two-step rise players know from coins: a short low note, then a ringing high one.
            s.Tone(0, 0.08, 987.77, 987.77, 0.5, {0.002, 0.05}, Wave::Soft);     // B5
            s.Tone(0.07, 0.34, 1318.5, 1318.5, 0.5, {0.002, 0.12}, Wave::Soft);  // E6
            break;
        case SoundKind::Error:
            // Two low falling blips: clearly "no", without being harsh.
            s.Tone(0.0, 0.14, 240, 200, 0.8, {0.004, 0.06}, Wave::Soft);
            s.Tone(0.16, 0.17, 200, 160, 0.8, {0.004, 0.07}, Wave::Soft);
            break;
        case SoundKind::Locked:
            // A muffled double knock on wood: low, short and round, never a warning.
            s.Tone(0.0, 0.09, 210, 150, 0.9, {0.003, 0.028}, Wave::Soft);
            s.Noise(0.0, 0.02, 0.12, 1200, {0.001, 0.006});
            s.Tone(0.1, 0.1, 190, 140, 0.7, {0.003, 0.03}, Wave::Soft);
            break;
        case SoundKind::Count:
            break;
    }
    return s.Finish();
}

std::size_t Index(SoundKind kind) {
    return std::size_t(std::clamp(int(kind), 0, kSoundKindCount - 1));
}

}  // namespace

const char* SoundName(SoundKind kind) {
    return kInfo[Index(kind)].name;
}

double SoundSeconds(SoundKind kind) {
    return kInfo[Index(kind)].seconds;
}

eng::SoundData Sound(SoundKind kind) {
    return Make(kind, SoundSeconds(kind));
}

}  // namespace sfx
