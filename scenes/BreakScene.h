#pragma once

// A match table set up headless, the way a match scene sets it up: the built-in physics
// set and table layout, the scene root with sixteen balls, the match manager with its
// table and rack, a live table (the match manager's playback source unless the scene
// links a playback component), and one shot simulator with the authoritative shot's hooks. The main job, the golden
// shots, their tests and the benchmarks all start from it.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "match/GameManager.h"
#include "physics/BallListener.h"
#include "platform/engine/Object.h"
#include "platform/math/Math.h"
#include "simulation/IPredictionPlayback.h"
#include "simulation/PhysicsPredictionBase.h"

namespace Engine {
class GameObject;
}

namespace Voru::App {

// The live balls of the table, as the playback component holds them.
class LiveTable : public PhysicsPrediction::IPredictionPlayback {
public:
    std::vector<std::unique_ptr<Core::Physics::BallListener>> owned;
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
    // Links the scene objects of a full match scene (playback component, ball views,
    // guide-line drawer) to the scene root before it wakes. Without it the live table
    // stands in for the playback component.
    std::function<void(GameManager&)> sceneLinks;
};

class BreakScene {
public:
    explicit BreakScene(const SceneSettings& settings);
    ~BreakScene();
    BreakScene(const BreakScene&) = delete;
    BreakScene& operator=(const BreakScene&) = delete;

    // The rack of the match manager: cue ball on the head spot, the fifteen object balls
    // in a random order and spin from the triangle at the foot spot, drawn from the
    // engine's random source seeded with the scene's rack seed (the same rack each time). Resets the rule
    // objects to a new rack and re-initialises the simulator.
    void Rack();
    // A table with only the given balls (id, position) in play, at rest; the rule objects
    // see a shot after the break when afterBreak is set.
    void Place(const std::vector<std::pair<int, Engine::float3>>& ballsInPlay, bool afterBreak);

    GameManager& Root() { return *root_; }
    BaseVoruGameManager& Game() { return *root_->game; }
    LiveTable& Live() { return live_; }
    PhysicsPrediction::PhysicsPredictionBase& Sim() { return *sim_; }
    const Core::Physics::TableDataController& Table() const { return *root_->game->TableDataController_; }
    std::vector<int> rackOrder; // ball number on each rack slot of the last Rack

private:
    void ResetBall(Core::Physics::BallListener& ball, Engine::float3 pos, bool inPlay);
    void RestartSimulator(bool afterBreak);

    LiveTable live_;
    std::uint32_t rackSeed_ = 1;
    bool simInitialised_ = false;
    Engine::Ref<Engine::GameObject> object_; // scripts may destroy it
    GameManager* root_ = nullptr;
    std::unique_ptr<PhysicsPrediction::PhysicsPredictionBase> sim_;
};

// Reads a whole file; throws std::runtime_error naming it.
std::string ReadText(const std::string& path);

} // namespace Voru::App
