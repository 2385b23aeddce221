#include "engine/platform/sdl/SdlAudio.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"

namespace eng::sdl {
namespace {

constexpr int kChannels = 32;

bool OpenDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(48000, AUDIO_S16SYS, 2, 1024) == 0) return true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

// A WAV file in memory lets SDL_mixer convert the clip to whatever the device wants.
std::vector<std::uint8_t> ToWav(const SoundData& d) {
    std::uint32_t dataBytes = std::uint32_t(d.samples.size() * 2);
    std::vector<std::uint8_t> w(44 + dataBytes);
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) w[at + i] = std::uint8_t(v >> (8 * i));
    };
    auto put16 = [&](std::size_t at, std::uint16_t v) {
        w[at] = std::uint8_t(v);
        w[at + 1] = std::uint8_t(v >> 8);
    };
    std::memcpy(&w[0], "RIFF", 4);
    put32(4, 36 + dataBytes);
    std::memcpy(&w[8], "WAVEfmt ", 8);
    put32(16, 16);
    put16(20, 1);  // PCM
    put16(22, 1);  // mono
    put32(24, std::uint32_t(d.sampleRate));
    put32(28, std::uint32_t(d.sampleRate * 2));
    put16(32, 2);
    put16(34, 16);
    std::memcpy(&w[36], "data", 4);
    put32(40, dataBytes);
    for (std::size_t i = 0; i < d.samples.size(); ++i)
        put16(44 + 2 * i, std::uint16_t(d.samples[i]));
    return w;
}

}  // namespace

SdlAudio::SdlAudio() {
    device_ = OpenDevice();
    if (!device_) {
        Log::Info("audio: no sound device (", SDL_GetError(), "); playing silent");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (!OpenDevice()) {
            Log::Warning("audio: even the dummy driver failed: ", SDL_GetError());
            return;
        }
    }
    open_ = true;
    Mix_AllocateChannels(kChannels);
    serial_.assign(kChannels, 0);
}

SdlAudio::~SdlAudio() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    chunks_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

const char* SdlAudio::DriverName() const {
    const char* n = open_ ? SDL_GetCurrentAudioDriver() : nullptr;
    return n ? n : "none";
}

Mix_Chunk* SdlAudio::Chunk(const AudioClipPtr& clip) {
    auto it = chunks_.find(clip->Id());
    if (it != chunks_.end()) return it->second.chunk.get();
    std::erase_if(chunks_, [](const auto& kv) { return kv.second.owner.expired(); });
    auto wav = ToWav(clip->Data());
    ChunkPtr chunk(Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), int(wav.size())), 1));
    if (!chunk) {
        Log::Warning("audio: clip '", clip->Name(), "' could not be loaded: ", Mix_GetError());
        return nullptr;
    }
    Mix_Chunk* raw = chunk.get();
    chunks_.emplace(clip->Id(), Cached{std::move(chunk), clip});
    return raw;
}

VoiceId SdlAudio::Play(const AudioClipPtr& clip, float volume, float pan) {
    if (!open_ || !clip || clip->Data().samples.empty()) return 0;
    Mix_Chunk* chunk = Chunk(clip);
    if (!chunk) return 0;
    // Held under the device lock so that a sound started during the pause cannot slip out a
    // few samples before it is paused.
    SDL_LockAudio();
    int ch = Mix_PlayChannel(-1, chunk, 0);
    if (ch >= 0) {
        Mix_Volume(ch, int(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME));
        float p = std::clamp(pan, -1.f, 1.f);
        Mix_SetPanning(ch, Uint8(255 * std::min(1.f, 1 - p)), Uint8(255 * std::min(1.f, 1 + p)));
        if (paused_) Mix_Pause(ch);
    }
    SDL_UnlockAudio();
    if (ch < 0) return 0;
    if (std::size_t(ch) >= serial_.size()) serial_.resize(std::size_t(ch) + 1, 0);
    return (VoiceId(++serial_[std::size_t(ch)]) << 8) | VoiceId(ch);
}

bool SdlAudio::IsPlaying(VoiceId voice) const {
    if (!open_ || !voice) return false;
    int ch = int(voice & 0xff);
    if (std::size_t(ch) >= serial_.size() || serial_[std::size_t(ch)] != std::uint32_t(voice >> 8))
        return false;
    return Mix_Playing(ch) != 0;
}

bool SdlAudio::IsPaused(VoiceId voice) const {
    return IsPlaying(voice) && Mix_Paused(int(voice & 0xff));
}

void SdlAudio::SetPaused(bool paused) {
    paused_ = paused;
    if (!open_) return;
    if (paused)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}

void SdlAudio::SetMasterVolume(float volume) {
    if (open_) Mix_MasterVolume(int(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME));
}

void SdlAudio::StopAll() {
    if (open_) Mix_HaltChannel(-1);
}

}  // namespace eng::sdl
