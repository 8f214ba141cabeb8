/*
 * Builds a playback component, guide-line drawer and ball views under one scene object, and hands
 * them to a scene root by pointer. Setting up a match copies the racked balls from the scene's
 * live table into the playback component's own balls, then lets the match manager initialise
 * itself around them. The scene object owns all the parts, so the pointers kept here and in the
 * root are good only while it exists.
 */
#include "scenes/MatchTable.h"

#include <string>

#include "match/BaseVoruGameManager.h"
#include "match/GameManager.h"
#include "match/TrajectoryManager.h"
#include "physics/PhysicsStaticParams.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Rigidbody.h"
#include "platform/engine/SphereCollider.h"
#include "platform/engine/Transform.h"
#include "playback/Ball.h"
#include "playback/BallState.h"
#include "playback/PhysicsManager.h"
#include "scenes/BreakScene.h"

namespace Voru::App {

using BallVoru::Mechanics::Ball;
using BallVoru::Mechanics::PhysicsManager;

MatchTable::MatchTable(int ballCount) {
    object_ = Engine::GameObject::Create("Table");
    playback_ = object_->AddComponent<PhysicsManager>();
    drawer_ = Engine::GameObject::Create("TrajectoryManager", &object_->transform())->AddComponent<TrajectoryManager>();
    drawer_->Init(ballCount);
    ballsRoot_ = &Engine::GameObject::Create("Balls", &object_->transform())->transform();
    // Id, ball number and index in views_ are all the same value, which PlaceBalls relies on when
    // it pairs a view with a live ball.
    for (int i = 0; i < ballCount; ++i) {
        Engine::GameObject* go = Engine::GameObject::Create("Ball" + std::to_string(i), ballsRoot_);
        go->AddComponent<Engine::SphereCollider>(Core::Physics::PhysicsStaticParams::BallRadius)->SetEnabled(false);
        go->AddComponent<Engine::Rigidbody>();
        Ball* view = go->AddComponent<Ball>();
        view->id = i;
        view->ballNumber = i;
        views_.push_back(view);
    }
}

MatchTable::~MatchTable() {
    // Destroying the root takes the drawer, ball root and views with it, so they need no clean-up
    // of their own.
    if (Engine::GameObject* object = object_.Get()) { // scripts may have destroyed it
        Engine::Object::DestroyImmediate(object);
    }
}

void MatchTable::Link(GameManager& root) {
    root.physicsManager = playback_;
    root.ballViews = views_;
    root.ballsRoot = ballsRoot_->gameObject();
    root.trajectoryManager = drawer_;
}

void MatchTable::PlaceBalls(const LiveTable& rack) {
    // Balls pair up by index and the shorter list sets the limit: with sixteen racked balls and
    // ten live ones, the last six are ignored, and an empty live list makes this do nothing.
    for (size_t i = 0; i < rack.balls.size() && i < playback_->ballsListener.size(); ++i) {
        const Core::Physics::BallListener& from = *rack.balls[i];
        Core::Physics::BallListener& to = *playback_->ballsListener[i];
        to.Type = from.Type;
        // The physics and local copies of position, and of rotation below, are set together so
        // that they start out equal.
        to.PhysicsPosition = to.localPosition = from.PhysicsPosition;
        to.rot = to.localRotation = from.localRotation;
        to.v = {};
        to.w = {};
        to.ballIsOut = from.ballIsOut;
        to.pocketId = -1;
        to.IsInHoleing = false;
        if (i < views_.size()) {
            views_[i]->OnState(BallVoru::Mechanics::BallState::Move);
        }
    }
}

void MatchTable::SetUpMatch(BreakScene& scene) {
    // Racking comes first because PlaceBalls reads the positions and rotations it writes to the
    // scene's live balls.
    scene.Rack();
    PlaceBalls(scene.Live());
    BaseVoruGameManager& game = scene.Game();
    game.InitPhyParams();
    game.CreatePhysicsPredictions();
    game.InitBalls();
    for (Ball* view : views_) {
        view->Init();
    }
}

} // namespace Voru::App
