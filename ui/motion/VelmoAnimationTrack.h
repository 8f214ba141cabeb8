#pragma once

// A timeline track of plain animation clips with "hold" between them.

#include "platform/engine/timeline/TimelineAsset.h"

class VelmoAnimationTrack : public Engine::TrackAsset {
public:
    Engine::Playable& CreateTrackMixer(Engine::PlayableGraph& graph, Engine::GameObject* owner,
                                       int inputCount) override;
};
