#pragma once

// The scene root of a match (one instance; not the framework's registry
// Velmo::Core::GameManager). It holds the scene's balls and ball views, the playback
// component, the guide-line drawer and the match manager of the play mode, drives the
// manager every frame, and is what the simulators (IPredictionSceneRoot) and playback
// (IPlaybackSceneRoot) read of the match. Instance() is null when no scene root exists.
//
// The scene links (ballObjects, physicsManager, trajectoryManager, ballsRoot, shadowRoot,
// highlightRoot) are set while the scene object is inactive, before it wakes, the way a
// loaded scene arrives; the ball views are made from the templates when the match is set
// up (a scene may instead hand its own views in ballViews and leave ballObjects empty).

#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "match/BaseVoruGameManager.h"
#include "physics/BallListener.h"
#include "platform/engine/Component.h"
#include "platform/engine/GizmoDrawer.h"
#include "platform/engine/Object.h"
#include "platform/math/Math.h"
#include "playback/IPlaybackSceneRoot.h"
#include "simulation/IPredictionSceneRoot.h"

namespace Engine {
class GameObject;
class Transform;
} // namespace Engine
namespace BallVoru::Mechanics {
class Ball;
class PhysicsManager;
} // namespace BallVoru::Mechanics
namespace Velmo::Voru {
class BallPath;
}
class TrajectoryManager;

class GameManager : public Engine::GizmoDrawer,
                    public PhysicsPrediction::IPredictionSceneRoot,
                    public BallVoru::Mechanics::IPlaybackSceneRoot {
public:
    using BallListener = Voru::Core::Physics::BallListener;

    GameManager();
    ~GameManager() override;

    static GameManager* Instance() { return instance_; }
    // The transform of the ball view with that id in the current match, or null (no
    // match, an id outside the views, a view gone): the effects' ball provider.
    static Engine::Transform* BallTransform(int ballId);
    // Whether the local player (the first of the match's players) has the turn; false
    // without a match or players: the turn timer's provider.
    static bool MainPlayerHasTurn();

    // The scene's balls in id order (observed); set before the first frame.
    std::vector<BallListener*> balls;
    // The scene's ball views, index = ball id (observed); empty in a scene without views.
    std::vector<BallVoru::Mechanics::Ball*> ballViews;
    // One ball template per common ball, index = ball id (the cue ball's first); kept
    // inactive by the scene, copied into the views. A template destroyed since reads null.
    std::vector<Engine::Ref<BallVoru::Mechanics::Ball>> ballObjects;
    // Parents of the ball shadows and highlights, given to every view.
    Engine::Ref<Engine::GameObject> shadowRoot;
    Engine::Ref<Engine::GameObject> highlightRoot;
    // Where the barrier balls' template is loaded from: this folder and the name the
    // scripts give ("GameLogicManager.GetBarrierBallName"), else the default name.
    static constexpr std::string_view BarrierBallFolder = "Assets/External/Prefabs/EightBallGame/";
    static constexpr std::string_view DefaultBarrierBallName = "Ball_Barrier";
    BallVoru::Mechanics::PhysicsManager* physicsManager = nullptr; // the playback component
    std::unique_ptr<BaseVoruGameManager> game;                     // the match manager
    std::unique_ptr<BaseVoruGameManager> gameAiBattle;             // the two-computer test match, in that mode
    TrajectoryManager* trajectoryManager = nullptr;                // the guide-line drawer
    Engine::float3 RootPos;
    // Kept for the scripts; nothing here reads them.
    bool applicationIsPaused = false;
    int applicationPauseSeconds = 0;
    Engine::Ref<Engine::GameObject> ballsRoot; // parent of the ball views; scripts may destroy it
    // The ball path record, built when the scene root wakes.
    std::unique_ptr<Velmo::Voru::BallPath> ballPath;

    // Makes the two-computer test match's manager (TwoAiBattle). It lives in its own
    // target above this one (it holds the opponent), so whoever sets that mode up
    // installs it; without it the mode plays on the base manager, with an error.
    static inline std::function<std::unique_ptr<BaseVoruGameManager>()> TestMatchFactory;

    // The ball views from the templates, the first time (each common ball's a copy of
    // its template, each barrier ball's a copy of the barrier template, all under
    // ballsRoot and linked to their live balls), then the match manager of the current
    // play mode and rule type, initialised with the scene's balls (in the test mode the
    // test match, which then asks for its pairs); called at the first frame, or at once
    // by a caller that sets the scene up itself. A template that is missing or does not
    // load throws std::runtime_error naming it (the path of the barrier template), and
    // there is no match: no views, no manager. At the first frame the scripts then hear
    // "GameLogicManager.OnAwake" (not in the two-computer match), the first round starts
    // with the sound "sfx_rack" (not in Custom or online matches: the scripts start
    // those) and "GameLogicManager.OnStart" follows; a failed set-up is logged and
    // none of these follow. Disabling calls "GameLogicManager.OnClose" (not in the
    // two-computer match).
    void CreateGameManager();

    // IPredictionSceneRoot
    int GetBallCount() const override { return static_cast<int>(balls.size()); }
    Voru::Core::Physics::BallType GetBallType(int ballId) const override;
    PhysicsPrediction::IPredictionMatchManager* GetGame() override { return game.get(); }
    PhysicsPrediction::IPredictionMatchManager* GetGameAiBattle() override { return gameAiBattle.get(); }

    // IPlaybackSceneRoot
    BallVoru::Mechanics::IPlaybackMatchManager* GetPlaybackGame() override { return game.get(); }
    BallVoru::Mechanics::IPlaybackMatchManager* GetPlaybackGameAiBattle() override { return gameAiBattle.get(); }
    std::span<BallVoru::Mechanics::Ball* const> GetSceneBalls() override { return ballViews; }
    Engine::Transform* GetBallsRoot() override;
    Engine::float3 GetRootPosition() override { return RootPos; }
    // Empties the view's slots here and in the match managers.
    void ForgetBallView(BallVoru::Mechanics::Ball& view) override;
    // Drops the playback link here and in the match managers (and their simulators).
    void ForgetPlayback(BallVoru::Mechanics::PhysicsManager& playback) override;

    // Editor overlay: the outline of the table's physics area, its first segment red.
    void OnDrawGizmos() override;

protected:
    // Registers the scene root, sets the app's frame rate to 60, sets the ball counts of the rules from the rule type
    // (BallDataHelper), builds the ball path record, has the playback component create its live balls (they
    // become the scene's balls, and the ball views are linked to them), loads the opponent's parameter tables, saves
    // the preference store.
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static bool IsTwoAiBattle();
    void CreateBallViews();
    bool viewsMade_ = false;
    static inline GameManager* instance_ = nullptr;
};
