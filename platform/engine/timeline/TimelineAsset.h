#pragma once

// Timeline assets: tracks of clips, each clip an asset that makes its playable, each track
// making the mixer its clips' playables feed.

#include <memory>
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
    std::vector<TimelineClip> clips;
    // The playable the clips' playables feed (by default one that does nothing).
    virtual Playable& CreateTrackMixer(PlayableGraph& graph, GameObject* /*owner*/, int inputCount) {
        return graph.Create(std::make_unique<PlayableBehaviour>(), inputCount);
    }
};

class TimelineAsset {
public:
    std::vector<std::shared_ptr<TrackAsset>> tracks;
};

} // namespace Engine
