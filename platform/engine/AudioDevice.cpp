/*
 * Keeps the one installed sound output and falls back to a silent default that logs events and
 * works out playback from start times on the engine clock. Starting a source stores the time, and
 * later questions about it are answered by subtracting that time from now, so nothing needs an
 * update per frame. A reset drops the installed output first and then empties the default's log
 * and start times.
 */
#include "platform/engine/AudioDevice.h"

#include <cmath>

#include "platform/engine/AudioSource.h"
#include "platform/engine/NullAudioDevice.h"
#include "platform/engine/Time.h"

namespace Engine {

namespace {
std::unique_ptr<AudioDevice>& Installed() {
    static std::unique_ptr<AudioDevice> device;
    return device;
}
} // namespace

AudioDevice& AudioDevice::Current() {
    auto& d = Installed();
    return d ? *d : NullAudioDevice::Default();
}

void AudioDevice::Use(std::unique_ptr<AudioDevice> device) {
    Installed() = std::move(device);
}

void detail::ResetAudio() {
    Installed().reset();
    NullAudioDevice::Default().Clear();
}

NullAudioDevice& NullAudioDevice::Default() {
    static NullAudioDevice device;
    return device;
}

void NullAudioDevice::Record(Kind kind, const AudioSource& source) {
    const AudioClip* clip = source.clip();
    events_.push_back(Event{kind, source.GetInstanceID(), clip ? clip->name : "", source.volume(), source.loop,
                            Time::timeAsDouble()});
    // The log is bounded: once it exceeds MAX_EVENTS the oldest event drops out.
    if (events_.size() > MAX_EVENTS)
        events_.pop_front();
}

void NullAudioDevice::Play(const AudioSource& source) {
    // Overwriting an existing entry is what makes a second Play start from the beginning.
    startTimes_[source.GetInstanceID()] = Time::timeAsDouble();
    Record(Kind::Play, source);
}

void NullAudioDevice::Stop(const AudioSource& source) {
    startTimes_.erase(source.GetInstanceID());
    Record(Kind::Stop, source);
}

void NullAudioDevice::VolumeChanged(const AudioSource& source) {
    Record(Kind::Volume, source);
}

bool NullAudioDevice::IsPlaying(const AudioSource& source) const {
    auto it = startTimes_.find(source.GetInstanceID());
    const AudioClip* clip = source.clip();
    if (it == startTimes_.end() || !clip || clip->length() <= 0.0f)
        return false;
    // A clip that ran out keeps its start time until Stop; it merely stops counting as playing
    // once the elapsed time reaches its length.
    return source.loop || Time::timeAsDouble() - it->second < static_cast<double>(clip->length());
}

double NullAudioDevice::Position(const AudioSource& source) const {
    if (!IsPlaying(source))
        return 0.0;
    // The lookup succeeds because IsPlaying has just found this entry; it also required a length
    // above zero, which fmod below needs.
    const double elapsed = Time::timeAsDouble() - startTimes_.at(source.GetInstanceID());
    const double length = source.clip()->length();
    // A looping 2 s clip started 5 s ago is at 1 s.
    return source.loop ? std::fmod(elapsed, length) : elapsed;
}

std::vector<NullAudioDevice::Event> NullAudioDevice::EventsOf(Kind kind) const {
    std::vector<Event> out;
    for (const Event& e : events_)
        if (e.kind == kind)
            out.push_back(e);
    return out;
}

void NullAudioDevice::Clear() {
    startTimes_.clear();
    events_.clear();
}

} // namespace Engine
