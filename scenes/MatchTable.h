#pragma once

// The scene objects of the main job's match table that a loaded match scene links to its
// scene root: the playback component, the sixteen ball views under their ball root, and
// the guide-line drawer. The scene root and the match manager (GameManager,
// BaseVoruGameManager) join them to the simulators; this only builds and places them.

#include <vector>

#include "platform/engine/Object.h"

namespace Engine {
class GameObject;
class Transform;
} // namespace Engine
namespace BallVoru::Mechanics {
class Ball;
class PhysicsManager;
} // namespace BallVoru::Mechanics
class GameManager;
class TrajectoryManager;

namespace Voru::App {

class BreakScene;
class LiveTable;

class MatchTable {
public:
    explicit MatchTable(int ballCount);
    ~MatchTable();
    MatchTable(const MatchTable&) = delete;
    MatchTable& operator=(const MatchTable&) = delete;

    // Sets the scene root's links to these objects; before the scene root wakes.
    void Link(GameManager& root);
    // Puts the playback component's live balls where the rack has them (the match flow's
    // ball placement): positions, rotations and kinds, at rest, all in play.
    void PlaceBalls(const LiveTable& rack);
    // The match set-up on a scene linked to these objects: racks the scene, places the
    // live balls, then has the match manager initialise playback and the physics seed,
    // create and initialise its three simulators and initialise the balls; the ball
    // views last.
    void SetUpMatch(BreakScene& scene);

    BallVoru::Mechanics::PhysicsManager& Playback() { return *playback_; }
    const std::vector<BallVoru::Mechanics::Ball*>& Views() const { return views_; }

private:
    Engine::Ref<Engine::GameObject> object_;
    Engine::Transform* ballsRoot_ = nullptr;
    BallVoru::Mechanics::PhysicsManager* playback_ = nullptr;
    TrajectoryManager* drawer_ = nullptr;
    std::vector<BallVoru::Mechanics::Ball*> views_;
};

} // namespace Voru::App
