#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/SoundData.h"

namespace eng {

/// A sound ready to play: its samples and a run-unique id, under which the audio backend
/// keeps its converted copy for as long as the clip lives.
class AudioClip {
public:
    static std::shared_ptr<const AudioClip> Create(std::string name, SoundData data);

    std::uint64_t Id() const { return id_; }
    const std::string& Name() const { return name_; }
    const SoundData& Data() const { return data_; }
    double Length() const { return data_.Seconds(); }

    AudioClip(std::string name, SoundData data, std::uint64_t id)
        : name_(std::move(name)), data_(std::move(data)), id_(id) {}

private:
    std::string name_;
    SoundData data_;
    std::uint64_t id_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace eng
