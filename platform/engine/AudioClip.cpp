/*
 * Decodes a whole audio file from memory into interleaved float samples through libsndfile. The
 * library reaches the bytes only through a set of callbacks that share one MemoryFile on Decode's
 * stack, with the position kept inside the buffer. Decode checks the header first, then reads
 * everything at once and closes the decoder, so a clip keeps no tie to the input bytes.
 */
#include "platform/engine/AudioClip.h"

#include <algorithm>
#include <cstring>

#include <sndfile.h>

namespace Engine {

namespace {

struct MemoryFile {
    std::span<const std::uint8_t> bytes;
    sf_count_t pos = 0;
};

sf_count_t Length(void* user) {
    return static_cast<sf_count_t>(static_cast<MemoryFile*>(user)->bytes.size());
}

sf_count_t Seek(sf_count_t offset, int whence, void* user) {
    auto* f = static_cast<MemoryFile*>(user);
    const auto size = static_cast<sf_count_t>(f->bytes.size());
    sf_count_t base = whence == SEEK_CUR ? f->pos : whence == SEEK_END ? size : 0;
    // Clamped, so the position stays within 0 to size: with 100 bytes, offset 5 from the end gives
    // 100, not 105. Read relies on this when it works out what is left.
    f->pos = std::clamp<sf_count_t>(base + offset, 0, size);
    return f->pos;
}

sf_count_t Read(void* out, sf_count_t count, void* user) {
    auto* f = static_cast<MemoryFile*>(user);
    const auto size = static_cast<sf_count_t>(f->bytes.size());
    const sf_count_t n = std::clamp<sf_count_t>(size - f->pos, 0, std::max<sf_count_t>(count, 0));
    if (n > 0)
        std::memcpy(out, f->bytes.data() + f->pos, static_cast<std::size_t>(n));
    f->pos += n;
    return n;
}

sf_count_t Write(const void*, sf_count_t, void*) {
    return 0;
}

sf_count_t Tell(void* user) {
    return static_cast<MemoryFile*>(user)->pos;
}

} // namespace

// frames_ reads samples before data_ takes them, so it must stay declared ahead of data_. 11
// samples in 2 channels give 5 frames.
AudioClip::AudioClip(std::string name_, int channels, int frequency, std::vector<float> samples)
    : Asset(std::move(name_)), channels_(channels), frequency_(frequency),
      frames_(channels > 0 ? static_cast<std::int64_t>(samples.size()) / channels : 0), data_(std::move(samples)) {}

std::unique_ptr<AudioClip> AudioClip::Decode(std::string name, std::span<const std::uint8_t> bytes,
                                             std::string& error) {
    MemoryFile file{bytes};
    SF_VIRTUAL_IO io{Length, Seek, Read, Write, Tell};
    SF_INFO info{};
    SNDFILE* snd = sf_open_virtual(&io, SFM_READ, &info, &file);
    if (!snd) {
        error = std::string("bad audio: ") + sf_strerror(nullptr);
        return nullptr;
    }
    if (info.channels <= 0 || info.samplerate <= 0 || info.frames < 0) {
        sf_close(snd);
        error = "bad audio: no channels or rate";
        return nullptr;
    }
    // The header's frame count is a claim: it bounds the allocation, the read
    // gives the real count.
    if (info.frames > kMaxSamples / info.channels) {
        sf_close(snd);
        error = "audio longer than " + std::to_string(kMaxSamples) + " samples";
        return nullptr;
    }
    std::vector<float> samples(static_cast<std::size_t>(info.frames) * static_cast<std::size_t>(info.channels));
    const sf_count_t got = samples.empty() ? 0 : sf_readf_float(snd, samples.data(), info.frames);
    const int channels = info.channels, rate = info.samplerate;
    sf_close(snd);
    // The header may promise more than the data holds: 1000 stereo frames allocate 2000 floats,
    // and if 600 frames are decoded, 1200 floats remain. A result below zero counts as no frames.
    samples.resize(static_cast<std::size_t>(std::max<sf_count_t>(got, 0)) * static_cast<std::size_t>(channels));
    return std::make_unique<AudioClip>(std::move(name), channels, rate, std::move(samples));
}

} // namespace Engine
