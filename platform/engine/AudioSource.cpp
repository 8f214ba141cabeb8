/*
 * Passes playback on to the current device and remembers only that it did so. The device decides
 * when a clip has run out, so the flag stays set after a natural end, until Stop clears it.
 */
#include "platform/engine/AudioSource.h"

#include <cmath>

#include "platform/engine/AudioDevice.h"

namespace Engine {

void AudioSource::SetClip(AudioClip* clip) {
    if (clip == clip_.Get())
        return;
    // Stops before the swap, so that the device hears of it while the source still holds the old
    // clip.
    Stop();
    clip_ = clip;
}

void AudioSource::SetVolume(float volume) {
    const float v = std::isnan(volume) ? 0.0f : (volume < 0.0f ? 0.0f : (volume > 1.0f ? 1.0f : volume));
    if (v == volume_)
        return;
    volume_ = v;
    AudioDevice::Current().VolumeChanged(*this);
}

void AudioSource::Play() {
    if (!clip_.Get() || !isActiveAndEnabled())
        return;
    started_ = true;
    AudioDevice::Current().Play(*this);
}

void AudioSource::Stop() {
    if (!started_)
        return;
    started_ = false;
    AudioDevice::Current().Stop(*this);
}

bool AudioSource::isPlaying() const {
    return started_ && AudioDevice::Current().IsPlaying(*this);
}

float AudioSource::time() const {
    return started_ ? static_cast<float>(AudioDevice::Current().Position(*this)) : 0.0f;
}

void AudioSource::OnDisable() {
    Stop();
}

} // namespace Engine
