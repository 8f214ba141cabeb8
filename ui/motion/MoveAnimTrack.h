#pragma once

#include "platform/engine/timeline/TimelineAsset.h"

// A timeline track of move clips.
class MoveAnimTrack : public Engine::TrackAsset {
public:
    Engine::Playable& CreateTrackMixer(Engine::PlayableGraph& graph, Engine::GameObject* owner,
                                       int inputCount) override;
};
