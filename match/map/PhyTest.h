#pragma once

// The physics check scene: at start it plays one fixed shot (1300, a half-radius of
// side spin along +x) on the current match's table through the match simulator and logs
// the cue ball's path, position by position and in segments between its events.

#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace PhysicsPrediction {
class PhysicsPredictionBase;
}
namespace Voru::Core::Prediction {
class PredictionResult;
}

class PhyTest : public Engine::Component {
public:
    // The current match's simulator; set and used during Start only (the match owns it).
    PhysicsPrediction::PhysicsPredictionBase* _physicsPrediction = nullptr;

    // The "[PhyTest]" lines of a recorded shot's first frameCount frames.
    static std::vector<std::string> LogLines(const Voru::Core::Prediction::PredictionResult& result, int frameCount);

protected:
    void Start() override;
};
