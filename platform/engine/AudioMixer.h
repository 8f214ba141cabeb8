#pragma once

// Mixes playing clips into one interleaved float buffer, as an output device fills its
// buffers: each voice's samples from its position on, times its volume, summed, and
// clamped to -1..1. A looping voice wraps to its clip's start; a voice that is not
// looping adds nothing past its clip's end. Clips at another rate are read at the
// nearest frame (no filtering); a mono clip feeds every output channel, otherwise
// output channel c takes clip channel c modulo the clip's channels.

#include <span>
#include <vector>

namespace Engine {

class AudioClip;
class AudioSource;

struct AudioMixer {
    struct Voice {
        const AudioClip* clip = nullptr;
        double position = 0.0; // seconds into the clip at the buffer's first frame
        float volume = 1.0f;
        bool loop = false;
    };

    // Overwrites out (frames × channels samples) with the mix; channels and
    // frequency below 1 leave it silent.
    static void Mix(std::span<float> out, int channels, int frequency, std::span<const Voice> voices);

    // The voice of a source as its device sees it now (no clip when not playing).
    static Voice VoiceOf(const AudioSource& source);
};

} // namespace Engine
