#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

int Steps(float volume) {
    return int(std::clamp(volume, 0.f, 1.f) * Mixer::kFullVolume);
}

// A pan gain in 1/255 steps: the side the sound moves away from fades, the other stays full.
float PanGain(float towards) {
    return float(int(255 * std::min(1.f, towards))) / 255.f;
}

std::int16_t AddClipped(std::int16_t to, int add) {
    return std::int16_t(std::clamp(int(to) + add, -32768, 32767));
}

}  // namespace

VoiceId Mixer::Play(Samples samples, float volume, float pan) {
    if (!samples || samples->empty()) return 0;
    auto free =
        std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.Sounding(); });
    if (free == voices_.end()) return 0;
    const float p = std::clamp(pan, -1.f, 1.f);
    free->samples = std::move(samples);
    free->at = 0;
    free->volume = Steps(volume);
    free->left = PanGain(1 - p);
    free->right = PanGain(1 + p);
    free->music = false;
    ++free->serial;
    if (free->serial == 0) free->serial = 1;  // 0 would make the id of slot 0 read as "none"
    return (VoiceId(free->serial) << 8) | VoiceId(free - voices_.begin());
}

VoiceId Mixer::PlayMusic(Samples samples, float volume) {
    const VoiceId id = Play(std::move(samples), volume, 0);
    if (id) voices_[id & 0xff].music = true;
    return id;
}

Mixer::Voice* Mixer::Find(VoiceId voice) {
    const std::size_t slot = voice & 0xff;
    if (!voice || slot >= voices_.size()) return nullptr;
    Voice& v = voices_[slot];
    return v.serial == std::uint32_t(voice >> 8) && v.Sounding() ? &v : nullptr;
}

void Mixer::SetVolume(VoiceId voice, float volume) {
    if (Voice* v = Find(voice)) v->volume = Steps(volume);
}

void Mixer::Stop(VoiceId voice) {
    if (Voice* v = Find(voice)) v->samples.reset();
}

void Mixer::Mix(std::int16_t* out, std::size_t frames) {
    for (Voice& v : voices_) {
        if (!v.Sounding() || (paused_ && !v.music)) continue;
        const int gain = v.music ? v.volume : v.volume * master_ / kFullVolume;
        std::size_t done = MixInto(v, out, frames, gain);
        // Music goes round again from its start, within the same buffer.
        while (v.music && done < frames) {
            if (v.at >= v.samples->size()) v.at = 0;
            done += MixInto(v, out + 2 * done, frames - done, gain);
        }
    }
}

std::size_t Mixer::MixInto(Voice& v, std::int16_t* out, std::size_t frames, int gain) {
    const std::size_t n = std::min(frames, v.samples->size() - v.at);
    const std::int16_t* in = v.samples->data() + v.at;
    for (std::size_t i = 0; i < n; ++i) {
        // Full scale is 32767/32768 of the clip's samples, rounded to the nearest; then the
        // pan and the volume, each rounded towards zero. That is the level and the rounding
        // every sound of the game has always been heard with.
        const float s = float(std::lrint(float(in[i]) * (1.f / 32768) * 32767.f));
        const int l = int(s * v.left), r = int(s * v.right);
        out[2 * i] = AddClipped(out[2 * i], l * gain / kFullVolume);
        out[2 * i + 1] = AddClipped(out[2 * i + 1], r * gain / kFullVolume);
    }
    v.at += n;
    if (v.music && v.at >= v.samples->size()) v.at = 0;
    return n;
}

void Mixer::SetMasterVolume(float volume) {
    master_ = Steps(volume);
}

bool Mixer::IsPlaying(VoiceId voice) const {
    const std::size_t slot = voice & 0xff;
    if (!voice || slot >= voices_.size()) return false;
    const Voice& v = voices_[slot];
    return v.serial == std::uint32_t(voice >> 8) && v.Sounding();
}

void Mixer::StopAll() {
    for (Voice& v : voices_) v.samples.reset();
}

}  // namespace eng
