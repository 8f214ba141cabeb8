#pragma once

// Plays a timeline on its object: while playing, time advances by the frame's game time and
// the timeline is evaluated. Evaluating at a time: a clip plays while start <= time < end
// (its playable's weight 1, local time = time - start; OnBehaviourPlay when it begins,
// OnBehaviourPause when it ends, ProcessFrame while it plays), then each track's mixer
// (time = the timeline time) gets ProcessFrame with the object bound to the track.
// At the timeline's end it holds the last frame (Hold, the default) or stops (None);
// every stop raises `stopped`.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/engine/timeline/TimelineAsset.h"

namespace Engine {

enum class DirectorWrapMode : int { Hold = 0, None = 2 };

class PlayableDirector : public Component {
public:
    PlayableDirector() = default;
    PlayableDirector(const PlayableDirector& other)
        : Component(other), playableAsset(other.playableAsset), extrapolationMode(other.extrapolationMode),
          bindings_(other.bindings_), references_(other.references_) {}

    std::shared_ptr<TimelineAsset> playableAsset;
    double time = 0.0;
    DirectorWrapMode extrapolationMode = DirectorWrapMode::Hold;
    // Raised by every stop: Stop() while playing, or the end of the timeline under None.
    Event<PlayableDirector&> stopped;

    void SetGenericBinding(const TrackAsset* track, Object* value) { bindings_[track] = value; }
    void SetReferenceValue(const std::string& name, Object* value) { references_[name] = value; }

    void Play() {
        RebuildGraph();
        playing_ = true;
    }
    // Plays this timeline from its start.
    void Play(std::shared_ptr<TimelineAsset> asset) {
        playableAsset = std::move(asset);
        time = 0.0;
        Play();
    }
    void Stop() {
        if (!playing_)
            return;
        playing_ = false;
        stopped.Invoke(*this);
    }
    // The object bound to the track (none when unbound or gone).
    Object* GetGenericBinding(const TrackAsset* track) const {
        auto it = bindings_.find(track);
        return it == bindings_.end() ? nullptr : it->second.Get();
    }
    bool isPlaying() const { return playing_; }
    // Builds the graph anew from the timeline (made on first need otherwise).
    void RebuildGraph();
    void Evaluate();
    PlayableGraph* graph() const { return graph_.get(); }

protected:
    void Update() override;

private:
    struct TrackPlayables {
        const TrackAsset* track;
        Playable* mixer;
        std::vector<Playable*> clips;
    };
    std::map<const TrackAsset*, Ref<Object>> bindings_;
    std::map<std::string, Ref<Object>> references_;
    std::unique_ptr<PlayableGraph> graph_;
    std::vector<TrackPlayables> tracks_;
    bool playing_ = false;
};

} // namespace Engine
