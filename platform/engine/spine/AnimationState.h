#pragma once

// The animation tracks of a skeleton: each track plays one entry at a time, with
// one queued after it. Time moves only through Update; start and complete events
// are raised from Update (a new entry's start on the update after it was set).

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/spine/SkeletonData.h"

namespace Engine::Spine {

struct TrackEntry {
    std::string animation;
    float duration = 0.0f;
    bool loop = false;
    float trackTime = 0.0f;
    float delay = 0.0f; // a queued entry starts once the current one's trackTime reaches it
    bool started = false;
    long long completions = 0;
    std::shared_ptr<TrackEntry> next;

    // At or past its end once (a looping entry after its first loop too).
    bool IsComplete() const { return trackTime >= duration; }
};

class AnimationState {
public:
    explicit AnimationState(std::shared_ptr<const SkeletonData> data_ = nullptr) : data(std::move(data_)) {}

    std::shared_ptr<const SkeletonData> data;
    std::vector<std::shared_ptr<TrackEntry>> tracks;
    Event<const TrackEntry&> Start;
    Event<const TrackEntry&> Complete;

    // None for a name the skeleton has no animation of.
    std::shared_ptr<TrackEntry> SetAnimation(int track, const std::string& name, bool loop) {
        auto e = Make(name, loop);
        if (e)
            Track(track) = e;
        return e;
    }
    // Queued after the track's current entry: delay seconds from now when delay is
    // positive, else when the current entry completes; on an empty track after
    // delay seconds.
    std::shared_ptr<TrackEntry> AddAnimation(int track, const std::string& name, bool loop, float delay) {
        auto e = Make(name, loop);
        if (!e)
            return nullptr;
        e->delay = delay;
        std::shared_ptr<TrackEntry>& current = Track(track);
        if (current) {
            e->delay = delay > 0.0f ? current->trackTime + delay : 0.0f;
            current->next = e;
        } else {
            e->trackTime = -delay;
            current = e;
        }
        return e;
    }
    void ClearTracks() { tracks.clear(); }

    void Update(float dt) {
        // A copy: event handlers may set or clear tracks.
        const auto current = tracks;
        for (size_t t = 0; t < current.size(); ++t) {
            std::shared_ptr<TrackEntry> e = current[t];
            if (!e)
                continue;
            e->trackTime += dt;
            if (e->trackTime < 0.0f)
                continue; // still waiting for its delay
            if (!e->started) {
                e->started = true;
                Start.Invoke(*e);
            }
            // Once at the end of a plain entry, at the end of every loop of a looping one.
            const long long ends =
                !e->IsComplete() ? 0 : (e->loop ? static_cast<long long>(e->trackTime / e->duration) : 1);
            if (ends > e->completions) {
                e->completions = ends;
                Complete.Invoke(*e);
            }
            const bool due = e->next && (e->next->delay > 0.0f ? e->trackTime >= e->next->delay : e->IsComplete());
            if (due && t < tracks.size() && tracks[t] == e)
                tracks[t] = e->next;
        }
    }

private:
    std::shared_ptr<TrackEntry> Make(const std::string& name, bool loop) {
        const float duration = data ? data->FindAnimation(name) : -1.0f;
        if (name.empty() || duration < 0.0f)
            return nullptr;
        auto e = std::make_shared<TrackEntry>();
        e->animation = name;
        e->duration = duration;
        e->loop = loop && duration != 0.0f;
        return e;
    }
    std::shared_ptr<TrackEntry>& Track(int track) {
        const size_t t = static_cast<size_t>(std::max(track, 0));
        if (tracks.size() <= t)
            tracks.resize(t + 1);
        return tracks[t];
    }
};

} // namespace Engine::Spine
