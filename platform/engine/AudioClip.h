#pragma once

// Decoded sound: interleaved float samples in -1..1. Decoded from WAV or
// Ogg Vorbis bytes (whatever libsndfile reads from memory).

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/Asset.h"

namespace Engine {

class AudioClip : public Asset {
public:
    // Longer sounds are refused before their samples are allocated (256 MiB of floats).
    static constexpr std::int64_t kMaxSamples = 64LL * 1024 * 1024;

    AudioClip(std::string name_, int channels, int frequency, std::vector<float> samples);

    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    std::int64_t samples() const { return frames_; } // per channel
    float length() const { return static_cast<float>(frames_) / static_cast<float>(frequency_); }
    const std::vector<float>& data() const { return data_; }

    std::unique_ptr<Asset> Clone() const override { return std::make_unique<AudioClip>(*this); }

    // The sound in bytes, or null with the reason in error.
    static std::unique_ptr<AudioClip> Decode(std::string name, std::span<const std::uint8_t> bytes, std::string& error);

private:
    int channels_;
    int frequency_;
    std::int64_t frames_;
    std::vector<float> data_;
};

} // namespace Engine
