#pragma once

// A sound player on a scene object: a clip, a volume (0..1) and a loop flag. Play and
// Stop go to the current audio device (AudioDevice.h), which answers isPlaying and
// time; a source stops when it is disabled or destroyed. A copy (Instantiate) takes
// the clip, volume and loop flag, not the playing state.

#include "platform/engine/AssetReferences.h"
#include "platform/engine/AudioClip.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace Engine {

class AudioSource : public Component {
public:
    AudioSource() = default;
    AudioSource(const AudioSource& other)
        : Component(other), loop(other.loop), clip_(other.clip_), volume_(other.volume_) {}

    bool loop = false;

    // The clip, or null (none set, or released since).
    AudioClip* clip() const { return clip_.Get(); }
    // A new clip stops the source first.
    void SetClip(AudioClip* clip);
    float volume() const { return volume_; }
    // Clamped to 0..1 (NaN reads as 0).
    void SetVolume(float volume);

    // Starts the clip from its beginning (again, when already playing). Nothing
    // plays without a live clip or on a disabled source.
    void Play();
    void Stop();
    bool isPlaying() const;
    // Seconds into the clip.
    float time() const;

protected:
    void OnDisable() override;
    void ReportAssets(AssetReferences& refs) const override { refs.Add(clip_); }

private:
    Ref<AudioClip> clip_;
    float volume_ = 1.0f;
    bool started_ = false; // told the device to play, not told it to stop
};

} // namespace Engine
