#pragma once

// The match scene, built headless the way a loaded match scene arrives: the built-in
// physics set and table layout; the scene root with its playback component and
// guide-line drawer as children, the ball, shadow and highlight roots and the ball
// templates (one per common ball, the cue ball's with its "QuadAreaMarker"; the barrier
// ball's registered at its prefab path); then the scene root wakes, makes the ball views
// from the templates, and its match manager sets the whole match up (table, ball
// objects, rack, simulators). The main job, the two-computer
// match, the golden shots, their tests and the benchmarks all start from it. Besides the
// match, one shot simulator with the authoritative shot's hooks reads the live table.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "match/GameManager.h"
#include "physics/BallListener.h"
#include "platform/engine/Object.h"
#include "platform/math/Math.h"
#include "rules/PlayModeController.h"
#include "simulation/IPredictionPlayback.h"
#include "simulation/PhysicsPredictionBase.h"

namespace Engine {
class GameObject;
}
namespace BallVoru::Mechanics {
class Ball;
class PhysicsManager;
} // namespace BallVoru::Mechanics

namespace Voru::App {

// The live balls of the table (the playback component's) and those in play, in id
// order; a stand-in for the playback component where a test gives a simulator its own.
class LiveTable : public PhysicsPrediction::IPredictionPlayback {
public:
    std::vector<Core::Physics::BallListener*> balls;     // index = ball id
    std::vector<Core::Physics::BallListener*> notInHole; // balls in play, in id order

    std::span<Core::Physics::BallListener* const> GetBallsListener() const override { return balls; }
    std::span<Core::Physics::BallListener* const> GetNotInHoleBallsList() const override { return notInHole; }
};

struct SceneSettings {
    std::string contentDir;
    std::optional<int> tableId; // layout ID; empty: the first layout
    int physicsVersion = 0;
    std::uint32_t rackSeed = 1; // engine random source, for the rack
    Core::Rule::PlayMode playMode = Core::Rule::PlayMode::PlayerAI;
    Core::Rule::RuleType ruleType = Core::Rule::RuleType::EightBall;
};

class BreakScene {
public:
    // Builds the scene and sets the match up (the rack is drawn from the rack seed).
    // Throws std::runtime_error when there is no match (a template that does not load).
    explicit BreakScene(const SceneSettings& settings);
    ~BreakScene();
    BreakScene(const BreakScene&) = delete;
    BreakScene& operator=(const BreakScene&) = delete;

    // The match set up again by its manager, the rack from the rack seed again.
    void NewMatch();
    // The rack of the match manager: cue ball on the head spot, the fifteen object balls
    // in a random order and spin from the triangle at the foot spot, drawn from the
    // engine's random source seeded with the scene's rack seed (the same rack each time),
    // written to the live balls alone. Resets the rule objects to a new rack and
    // re-initialises the scene's own simulator.
    void Rack();
    // A table with only the given balls (id, position) in play, at rest; the rule objects
    // see a shot after the break when afterBreak is set.
    void Place(const std::vector<std::pair<int, Engine::float3>>& ballsInPlay, bool afterBreak);

    GameManager& Root() { return *root_; }
    BaseVoruGameManager& Game() { return *root_->game; }
    LiveTable& Live() { return live_; }
    BallVoru::Mechanics::PhysicsManager& Playback() { return *playback_; }
    const std::vector<BallVoru::Mechanics::Ball*>& Views() const { return views_; }
    PhysicsPrediction::PhysicsPredictionBase& Sim() { return *sim_; }
    const Core::Physics::TableDataController& Table() const { return *root_->game->TableDataController_; }
    std::vector<int> rackOrder; // ball number on each rack slot of the last rack

private:
    void ResetBall(Core::Physics::BallListener& ball, Engine::float3 pos, bool inPlay);
    void RestartSimulator(bool afterBreak);
    void SetNotInHole(std::vector<Core::Physics::BallListener*> list);

    LiveTable live_;
    std::uint32_t rackSeed_ = 1;
    bool simInitialised_ = false;
    Engine::Ref<Engine::GameObject> object_; // scripts may destroy it
    GameManager* root_ = nullptr;
    BallVoru::Mechanics::PhysicsManager* playback_ = nullptr;
    std::vector<BallVoru::Mechanics::Ball*> views_;
    std::unique_ptr<PhysicsPrediction::PhysicsPredictionBase> sim_;
};

// Reads a whole file; throws std::runtime_error naming it.
std::string ReadText(const std::string& path);

} // namespace Voru::App
