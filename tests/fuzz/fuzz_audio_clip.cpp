// libFuzzer harness: the WAV/Ogg audio reader over any bytes (container entries
// are outside input). A decoded clip holds whole frames.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "platform/engine/AudioClip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    auto clip = Engine::AudioClip::Decode("f", std::span(data, size), error);
    if (clip && clip->data().size() != static_cast<std::size_t>(clip->samples()) * clip->channels())
        std::abort();
    if (!clip && error.empty())
        std::abort();
    return 0;
}
