/*
 * Keeps one list of sync components and ticks it from a single scene object. Components enter
 * through Instance, which creates that object when needed, and leave through Existing, which does
 * not. Update and LateUpdate differ just in the call they hand to Walk.
 */
#include "ui/AnimationUpdater.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "ui/AnimationSyncBaseHelper.h"

namespace {
constexpr size_t INITIAL_CAPACITY = 16;
Engine::Ref<AnimationUpdater> gInstance;
} // namespace

AnimationUpdater* AnimationUpdater::Existing() {
    return gInstance.Get();
}

AnimationUpdater* AnimationUpdater::Instance() {
    if (AnimationUpdater* existing = gInstance.Get())
        return existing;
    Engine::GameObject* go = Engine::GameObject::Create("AnimationUpdater");
    // Without this the object would go with its scene, and the registered components would lose
    // their ticks.
    Engine::SceneManager::DontDestroyOnLoad(go);
    auto* updater = go->AddComponent<AnimationUpdater>();
    updater->_updateList.reserve(INITIAL_CAPACITY);
    gInstance = updater;
    return updater;
}

// The list is not checked for duplicates: a component registered twice is ticked twice and needs
// two Unregister calls.
void AnimationUpdater::Register(AnimationSyncBaseHelper* helper) {
    if (helper)
        _updateList.emplace_back(helper);
}

void AnimationUpdater::Unregister(AnimationSyncBaseHelper* helper) {
    Engine::Ref<AnimationSyncBaseHelper> ref(helper);
    auto it = std::find(_updateList.begin(), _updateList.end(), ref);
    if (it != _updateList.end())
        _updateList.erase(it);
}

template <class F>
void AnimationUpdater::Walk(F tick) {
    // A copy: a tick may create or destroy sync components.
    const std::vector<Engine::Ref<AnimationSyncBaseHelper>> list = _updateList;
    for (const auto& ref : list) {
        AnimationSyncBaseHelper* helper = ref.Get();
        if (helper && helper->isActiveAndEnabled())
            tick(*helper);
    }
}

void AnimationUpdater::Update() {
    Walk([](AnimationSyncBaseHelper& h) { h.OnUpdate(); });
}

void AnimationUpdater::LateUpdate() {
    Walk([](AnimationSyncBaseHelper& h) { h.OnLateUpdate(); });
}

void AnimationUpdater::OnDestroy() {
    // Another updater being destroyed must not clear the reference to the current one.
    if (gInstance.Get() == this)
        gInstance = nullptr;
}
