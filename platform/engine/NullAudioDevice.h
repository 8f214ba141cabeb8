#pragma once

// The audio device of headless runs and tests: no sound card, no output. A source
// plays from its Play until its Stop, or, when not looping, until its clip's length
// has passed in game time. Plays, stops and volume changes are recorded with their
// game times, so tests can read what would have been heard.

#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/AudioDevice.h"

namespace Engine {

class NullAudioDevice final : public AudioDevice {
public:
    enum class Kind { Play, Stop, Volume };
    struct Event {
        Kind kind;
        std::int64_t source; // the source's instance id
        std::string clip;    // the clip's name ("" without one)
        float volume;
        bool loop;
        double time; // game time of the call
    };
    // The recording keeps the latest events only, so a long headless run stays bounded.
    static constexpr std::size_t MAX_EVENTS = 8192;

    // The null device that Current() uses by default.
    static NullAudioDevice& Default();

    void Play(const AudioSource& source) override;
    void Stop(const AudioSource& source) override;
    void VolumeChanged(const AudioSource& source) override;
    bool IsPlaying(const AudioSource& source) const override;
    double Position(const AudioSource& source) const override;

    const std::deque<Event>& events() const { return events_; }
    // The recorded events of one kind, oldest first.
    std::vector<Event> EventsOf(Kind kind) const;
    // Forgets the recording and every source's state (engine reset).
    void Clear();

private:
    void Record(Kind kind, const AudioSource& source);

    std::unordered_map<std::int64_t, double> startTimes_; // playing sources → game time of their Play
    std::deque<Event> events_;
};

} // namespace Engine
