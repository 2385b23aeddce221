#include "engine/platform/sdl/SdlAudio.h"

#include <cstring>
#include <string>

#include "engine/core/Log.h"

namespace eng::sdl {
namespace {

// 1024 frames: about 21 ms, short enough that a tap's sound follows the tap.
constexpr Uint16 kBufferFrames = 1024;

SDL_AudioDeviceID OpenDevice(SDL_AudioCallback fill, void* self) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return 0;
    SDL_AudioSpec want{};
    want.freq = SdlAudio::kRate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = kBufferFrames;
    want.callback = fill;
    want.userdata = self;
    // No changes allowed: SDL converts the mixer's frames to the device's own format.
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (id == 0) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return id;
}

// A clip recorded at another rate, brought to the device's rate by SDL's converter.
std::vector<std::int16_t> Resampled(const SoundData& d) {
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, d.sampleRate, AUDIO_S16SYS, 1, SdlAudio::kRate) <
        0)
        return {};
    const int bytes = int(d.samples.size() * sizeof(std::int16_t));
    std::vector<Uint8> buf(std::size_t(bytes) * std::size_t(cvt.len_mult));
    std::memcpy(buf.data(), d.samples.data(), std::size_t(bytes));
    cvt.buf = buf.data();
    cvt.len = bytes;
    if (SDL_ConvertAudio(&cvt) != 0) return {};
    std::vector<std::int16_t> out(std::size_t(cvt.len_cvt) / sizeof(std::int16_t));
    std::memcpy(out.data(), buf.data(), out.size() * sizeof(std::int16_t));
    return out;
}

}  // namespace

SdlAudio::SdlAudio() {
#if defined(__EMSCRIPTEN__)
    // The page's sound is made on the page's own thread.
    Open();
#else
    opener_ = SDL_CreateThread(
        [](void* self) {
            static_cast<SdlAudio*>(self)->Open();
            return 0;
        },
        "audio-open", this);
    if (!opener_) Open();  // no thread to be had: open here, as the page does
#endif
}

void SdlAudio::Open() {
    SDL_AudioDeviceID id = OpenDevice(&SdlAudio::Fill, this);
    if (!id) {
        Log::Info("audio: no sound device (", SDL_GetError(), "); playing silent");
        // Over the environment's choice too, without writing the environment, which other
        // threads of the program may be reading.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        id = OpenDevice(&SdlAudio::Fill, this);
        if (!id) Log::Warning("audio: even the dummy driver failed: ", SDL_GetError());
    }
    id_ = id;
    opened_.store(true, std::memory_order_release);
    if (id) SDL_PauseAudioDevice(id, 0);
}

SdlAudio::~SdlAudio() {
    if (opener_) SDL_WaitThread(opener_, nullptr);
    if (!id_) return;
    // Closing waits for the sound thread to leave Fill, so the mixer outlives every call.
    SDL_CloseAudioDevice(id_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::Fill(void* self, Uint8* stream, int bytes) {
    std::memset(stream, 0, std::size_t(bytes));
    auto* audio = static_cast<SdlAudio*>(self);
    std::lock_guard lock(audio->mixing_);
    audio->mixer_.Mix(reinterpret_cast<std::int16_t*>(stream),
                      std::size_t(bytes) / (2 * sizeof(std::int16_t)));
}

Mixer::Samples SdlAudio::Samples(const AudioClipPtr& clip) {
    const SoundData& data = clip->Data();
    // At the device's rate already (every sound the game makes): the clip's own samples,
    // shared with the clip.
    if (data.sampleRate == kRate) return Mixer::Samples(clip, &data.samples);
    auto it = converted_.find(clip->Id());
    if (it != converted_.end()) return it->second.samples;
    std::erase_if(converted_, [](const auto& kv) { return kv.second.owner.expired(); });
    auto samples = std::make_shared<const std::vector<std::int16_t>>(Resampled(data));
    if (samples->empty()) {
        Log::Warning("audio: clip '", clip->Name(), "' at ", data.sampleRate,
                     " Hz could not be converted: ", SDL_GetError());
        return nullptr;
    }
    converted_.emplace(clip->Id(), Converted{samples, clip});
    return samples;
}

VoiceId SdlAudio::Play(const AudioClipPtr& clip, float volume, float pan) {
    // While the device opens the mixer keeps the sound for it; with no device there is none.
    if (NoDevice() || !clip || clip->Data().samples.empty()) return 0;
    Mixer::Samples samples = Samples(clip);
    if (!samples) return 0;
    // Under the mixing lock, so that a sound started during the pause cannot slip out a
    // few samples before it is paused.
    std::lock_guard lock(mixing_);
    return mixer_.Play(std::move(samples), volume, pan);
}

bool SdlAudio::IsPlaying(VoiceId voice) const {
    std::lock_guard lock(mixing_);
    return mixer_.IsPlaying(voice);
}

bool SdlAudio::IsPaused(VoiceId voice) const {
    std::lock_guard lock(mixing_);
    return mixer_.Paused() && mixer_.IsPlaying(voice);
}

void SdlAudio::SetPaused(bool paused) {
    std::lock_guard lock(mixing_);
    mixer_.SetPaused(paused);
}

void SdlAudio::SetMasterVolume(float volume) {
    std::lock_guard lock(mixing_);
    mixer_.SetMasterVolume(volume);
}

VoiceId SdlAudio::PlayMusic(const AudioClipPtr& clip, float volume) {
    if (NoDevice() || !clip || clip->Data().samples.empty()) return 0;
    Mixer::Samples samples = Samples(clip);
    if (!samples) return 0;
    std::lock_guard lock(mixing_);
    return mixer_.PlayMusic(std::move(samples), volume);
}

void SdlAudio::SetVoiceVolume(VoiceId voice, float volume) {
    std::lock_guard lock(mixing_);
    mixer_.SetVolume(voice, volume);
}

void SdlAudio::Stop(VoiceId voice) {
    std::lock_guard lock(mixing_);
    mixer_.Stop(voice);
}

void SdlAudio::StopAll() {
    std::lock_guard lock(mixing_);
    mixer_.StopAll();
}

}  // namespace eng::sdl
