#pragma once

// The sound output that audio sources play on. Sources tell the device when they start,
// stop or change volume; the device answers whether a source still plays and how far
// into its clip it is. The null device (NullAudioDevice) is the default: it plays
// nothing and keeps time on the engine clock. A real output replaces it with Use.

#include <memory>

namespace Engine {

class AudioSource;

class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // The source (re)starts its clip from the beginning.
    virtual void Play(const AudioSource& source) = 0;
    // The source stops (also when it is disabled or destroyed while playing).
    virtual void Stop(const AudioSource& source) = 0;
    virtual void VolumeChanged(const AudioSource& source) = 0;
    virtual bool IsPlaying(const AudioSource& source) const = 0;
    // Seconds into the clip (0 when not playing; wraps for a looping source).
    virtual double Position(const AudioSource& source) const = 0;

    // The device in use; the null device unless Use installed another.
    static AudioDevice& Current();
    // Installs a device (null: back to the null device). Sources playing on the old
    // device are not moved over. Main thread.
    static void Use(std::unique_ptr<AudioDevice> device);
};

namespace detail {
// Engine reset: back to a cleared null device.
void ResetAudio();
} // namespace detail

} // namespace Engine
