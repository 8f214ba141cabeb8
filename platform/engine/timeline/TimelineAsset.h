#pragma once

// Timeline assets: tracks of clips, each clip an asset that makes its playable, each track
// making the mixer its clips' playables feed.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/timeline/Playable.h"

namespace Engine {

class PlayableAsset {
public:
    virtual ~PlayableAsset() = default;
    virtual Playable& CreatePlayable(PlayableGraph& graph, GameObject* owner) = 0;
    // Seconds; 0 when it has no length of its own.
    virtual double duration() const { return 0.0; }
};

struct TimelineClip {
    double start = 0.0;
    double duration = 0.0;
    std::shared_ptr<PlayableAsset> asset;
    double end() const { return start + duration; }
};

class TrackAsset {
public:
    virtual ~TrackAsset() = default;
    // The name the timeline's bindings know the track by.
    std::string name;
    std::vector<TimelineClip> clips;
    // The playable the clips' playables feed (by default one that does nothing).
    virtual Playable& CreateTrackMixer(PlayableGraph& graph, GameObject* /*owner*/, int inputCount) {
        return graph.Create(std::make_unique<PlayableBehaviour>(), inputCount);
    }
};

class TimelineAsset {
public:
    std::string name;
    // Every track is an output track (one the director binds an object to).
    std::vector<std::shared_ptr<TrackAsset>> tracks;
    // Seconds: the last end of its clips.
    double duration() const {
        double d = 0.0;
        for (const auto& t : tracks)
            if (t)
                for (const TimelineClip& c : t->clips)
                    d = c.end() > d ? c.end() : d;
        return d;
    }
};

} // namespace Engine
