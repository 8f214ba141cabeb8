/*
 * Plays one fixed shot through the match's own simulator and turns the recording into text. Start
 * borrows the simulator, sets the shared physics constants, initialises the physics, runs the shot
 * and logs what LogLines makes of the result. The constants go in before the initialisation and
 * the shot, so that both see them. LogLines depends only on its arguments, so it can be used on
 * another recording without a scene.
 */
#include "match/map/PhyTest.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "match/GameManager.h"
#include "physics/Physics.h"
#include "physics/PhysicsStaticParams.h"
#include "physics/record/BallEventType.h"
#include "physics/record/BallInfo.h"
#include "physics/record/PredictionEvent.h"
#include "physics/record/PredictionResult.h"
#include "physics/record/PredictionResultPerT.h"
#include "platform/engine/Debug.h"
#include "rules/PlayModeController.h"
#include "simulation/PhysicsPredictionManager.h"

namespace {

std::string F7(float v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.7f", static_cast<double>(v));
    return buf;
}

// The comparisons are strict and use absolute values, so motion in a negative direction counts
// too; a velocity component of 0.001 already makes the ball a moving one.
bool Resting(const Voru::Core::Prediction::BallInfo& b) {
    constexpr float rest = 1e-10f;
    return std::fabs(b.velocity.x) < rest && std::fabs(b.velocity.z) < rest && std::fabs(b.velocity.y) < rest &&
           std::fabs(b.w.x) < rest;
}

// These are static members shared with the rest of the physics, not settings private to this
// scene; they stay as written here after Start returns.
void SetCheckConstants() {
    using P = Voru::Core::Physics::PhysicsStaticParams;
    P::bounceEnergyLostBallLower = 0.88f;
    P::bounceEnergyLostBallUpper = 1.04f;
    P::bounceEnergyLostBoundaryLower = 0.87f;
    P::bounceEnergyLostBoundaryUpper = 0.87f;
    P::bounceEnergyLostInBoundaryLower = 0.9f;
    P::bounceEnergyLostInBoundaryUpper = 1.0f;
    P::bounceEnergyLostCornerLower = 0.9f;
    P::bounceEnergyLostCornerUpper = 1.0f;
    P::miuBall = 0.0f;
    P::miuBoundary = 0.1f;
    P::miuInBoundary = 0.0f;
    P::slideFriction = 30.0f;
    P::rollMinusFactor = 0.0007589744f;
    P::rollWyMinusFactor = 0.0016866098f;
    P::rolldrag = 0.007f;
    P::rolldragy = 0.0028f;
    P::BaseForceValue = 2600;
    P::slowrolldrag = 0.04f;
    P::slowrolldragy = 0.004f;
}

} // namespace

std::vector<std::string> PhyTest::LogLines(const Voru::Core::Prediction::PredictionResult& result, int frameCount) {
    // A negative count becomes 0 and one beyond the recording is cut to its size: asking for 500
    // of 320 frames gives 320. With 0 frames only the header line is produced.
    const int frames = std::clamp(frameCount, 0, static_cast<int>(result.allResults.size()));
    std::vector<std::string> lines;
    lines.push_back("[PhyTest] totalFrameCount " + std::to_string(frames));
    int sinceEvent = 0;
    for (int i = 0; i < frames; ++i) {
        const auto& frame = *result.allResults[static_cast<size_t>(i)];
        // Counted before the events are looked at, so the frame with the event belongs to the
        // segment it closes. Events in frames 4 and 9 (from zero) give two segments of 5.
        ++sinceEvent;
        if (!frame.balls.empty() && frame.balls[0]) {
            const auto& cue = *frame.balls[0];
            // A resting ball gets no position line, but its frame still counts towards the segment
            // length.
            if (!Resting(cue)) {
                lines.push_back("[PhyTest] ball0 pos " + F7(cue.physicsPosition.x) + " , " + F7(cue.physicsPosition.y) +
                                " , " + F7(cue.physicsPosition.z));
            }
        }
        // Only the first event of ball 0 in a frame closes a segment; going on would add segments
        // of length 0 for the others.
        for (const auto* e : frame.events) {
            if (e && e->ballId == 0) {
                lines.push_back("[PhyTest] ball0 segment frameCount " + std::to_string(sinceEvent) + " type " +
                                BallEventTypeName(e->eventType));
                sinceEvent = 0;
                break;
            }
        }
    }
    // The frames after the last event form a closing segment with a fixed label. With 12 frames
    // and the last event in frame 9 it has length 2; an event in the final frame leaves none.
    if (sinceEvent > 0)
        lines.push_back("[PhyTest] ball0 segment frameCount " + std::to_string(sinceEvent) + " type BallStopMove");
    return lines;
}

void PhyTest::Start() {
    GameManager* root = GameManager::Instance();
    if (!root || !root->game) {
        Engine::Debug::LogError("[PhyTest] no match to check");
        return;
    }
    // The test player plays solids on an open table.
    root->game->SetAiTestPlayerSolid(true, true);
    _physicsPrediction = root->game->PhysicsPredictionManager();
    if (!_physicsPrediction) {
        Engine::Debug::LogError("[PhyTest] the match has no simulator");
        return;
    }
    SetCheckConstants();
    auto& physics = Voru::Core::Physics::Physics::Instance();
    using Voru::Core::Rule::PlayMode;
    using Voru::Core::Rule::PlayModeController;
    const bool vsComputer =
        PlayModeController::playMode == PlayMode::PlayerAI || PlayModeController::playMode == PlayMode::AiOnline;
    physics.init1(true, true, false, vsComputer, 0, false);

    // The match simulator takes the current table's balls before the shot and records it.
    const float x = Voru::Core::Physics::PhysicsStaticParams::BallRadius / 2.0f;
    _physicsPrediction->RunShot(1300.0f, x, 0.0f, 0.0f, {1.0f, 0.0f}, 0.0f, true, physics.randSeedAfterShot);
    for (const std::string& line : LogLines(_physicsPrediction->GetPrediction(), _physicsPrediction->frameCount))
        Engine::Debug::Log(line);
    // The match owns the simulator, so the borrowed pointer is dropped before it can outlive it.
    _physicsPrediction = nullptr;
}
