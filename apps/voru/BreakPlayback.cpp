/*
 * Builds the playback component and one ball view per ball of a BreakScene under a single "Table"
 * object, and registers itself as the current playback scene root. Views, listeners and the
 * scene's balls are matched by index, so their order must stay the same. The scene is held by
 * reference and must outlive this object.
 */
#include "apps/voru/BreakPlayback.h"

#include <string>

#include "physics/PhysicsStaticParams.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Rigidbody.h"
#include "platform/engine/SphereCollider.h"
#include "platform/engine/Transform.h"

namespace Voru::App {

using BallVoru::Mechanics::Ball;
using BallVoru::Mechanics::PhysicsManager;

BreakPlayback::BreakPlayback(BreakScene& scene) : scene_(scene) {
    object_ = Engine::GameObject::Create("Table");
    playback_ = object_->AddComponent<PhysicsManager>();
    ballsRoot_ = &Engine::GameObject::Create("Balls", &object_->transform())->transform();
    const size_t count = scene_.Live().balls.size();
    for (size_t i = 0; i < count; ++i) {
        Engine::GameObject* go = Engine::GameObject::Create("Ball" + std::to_string(i), ballsRoot_);
        go->AddComponent<Engine::SphereCollider>(Core::Physics::PhysicsStaticParams::BallRadius)->SetEnabled(false);
        go->AddComponent<Engine::Rigidbody>();
        Ball* view = go->AddComponent<Ball>();
        view->id = static_cast<int>(i);
        view->ballNumber = static_cast<int>(i);
        views_.push_back(view);
    }
    IPlaybackSceneRoot::SetCurrent(this);
    playback_->CreateBallListeners();
    // Views get their listeners before any Init runs; the second bound covers a listener list
    // shorter than the view list.
    for (size_t i = 0; i < views_.size() && i < playback_->ballsListener.size(); ++i)
        views_[i]->listener = playback_->ballsListener[i].get();
    playback_->Init();
    for (Ball* view : views_)
        view->Init();
}

BreakPlayback::~BreakPlayback() {
    // Cleared only if still registered, so that a root set later by another object is left in
    // place.
    if (IPlaybackSceneRoot::Current() == this)
        IPlaybackSceneRoot::SetCurrent(nullptr);
    if (object_ != nullptr)
        Engine::Object::DestroyImmediate(object_);
}

// Copies type, pose and out-of-play flag, but zeroes both velocities and clears the pocket state,
// so a new shot starts from rest. The scene must not hold more balls than at construction, as
// views_ is indexed alongside.
void BreakPlayback::SyncFromScene() {
    const auto& source = scene_.Live().balls;
    for (size_t i = 0; i < source.size() && i < playback_->ballsListener.size(); ++i) {
        const Core::Physics::BallListener& from = *source[i];
        Core::Physics::BallListener& to = *playback_->ballsListener[i];
        to.Type = from.Type;
        to.PhysicsPosition = to.localPosition = from.PhysicsPosition;
        to.rot = to.localRotation = from.localRotation;
        to.v = {};
        to.w = {};
        to.ballIsOut = from.ballIsOut;
        to.pocketId = -1;
        to.IsInHoleing = false;
        views_[i]->OnState(BallVoru::Mechanics::BallState::Move);
    }
    // The scene's list points to its own listeners, so each entry is translated through its ID
    // into the playback's listener, keeping the order.
    playback_->NotInHoleBallsList.clear();
    for (Core::Physics::BallListener* b : scene_.Live().notInHole)
        playback_->NotInHoleBallsList.push_back(playback_->ballsListener[static_cast<size_t>(b->ID)].get());
}

} // namespace Voru::App
