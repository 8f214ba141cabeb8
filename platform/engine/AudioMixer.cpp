/*
 * Renders sound by adding voice after voice into a zeroed buffer and limiting the sum only at the
 * end, so voices may exceed the range in between and still cancel out. Mix keeps nothing from one
 * call to the next: each voice brings its own position, which VoiceOf reads from the current
 * device.
 */
#include "platform/engine/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/engine/AudioClip.h"
#include "platform/engine/AudioDevice.h"
#include "platform/engine/AudioSource.h"

namespace Engine {

void AudioMixer::Mix(std::span<float> out, int channels, int frequency, std::span<const Voice> voices) {
    std::fill(out.begin(), out.end(), 0.0f);
    if (channels < 1 || frequency < 1)
        return;
    // Rounds down, so samples of an incomplete last frame stay silent.
    const std::size_t frames = out.size() / static_cast<std::size_t>(channels);
    for (const Voice& v : voices) {
        const AudioClip* clip = v.clip;
        if (!clip || clip->samples() <= 0 || clip->channels() < 1 || v.volume <= 0.0f)
            continue;
        const std::int64_t length = clip->samples();
        const int clipChannels = clip->channels();
        const std::vector<float>& data = clip->data();
        // Frames are counted from the clip's start in clip frames; the step is the rate ratio.
        const double step = static_cast<double>(clip->frequency()) / static_cast<double>(frequency);
        const double first = std::max(0.0, v.position) * static_cast<double>(clip->frequency());
        for (std::size_t f = 0; f < frames; ++f) {
            // Computed from f instead of adding step repeatedly, so rounding errors do not pile
            // up. The cast rounds down: a 24000 Hz clip in a 48000 Hz buffer has step 0.5, and
            // output frames 0, 1, 2, 3 read clip frames 0, 0, 1, 1.
            auto at = static_cast<std::int64_t>(first + static_cast<double>(f) * step);
            if (at >= length) {
                if (!v.loop)
                    break;
                // The remainder also covers positions several lengths on: frame 250 of a 100-frame
                // clip reads frame 50.
                at %= length;
            }
            const std::size_t base = static_cast<std::size_t>(at) * static_cast<std::size_t>(clipChannels);
            for (int c = 0; c < channels; ++c) {
                // A stereo clip on four outputs gives 0, 1, 0, 1; on one output only its channel 0
                // is heard.
                const int from = clipChannels == 1 ? 0 : c % clipChannels;
                out[f * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] +=
                    data[base + static_cast<std::size_t>(from)] * v.volume;
            }
        }
    }
    for (float& s : out)
        s = std::clamp(s, -1.0f, 1.0f);
}

AudioMixer::Voice AudioMixer::VoiceOf(const AudioSource& source) {
    // The default voice has a null clip, which Mix skips.
    if (!source.isPlaying())
        return Voice{};
    return Voice{source.clip(), AudioDevice::Current().Position(source), source.volume(), source.loop};
}

} // namespace Engine
