#pragma once

// The runtime's internal state, shared by the scene-object, component and frame
// code. Not part of the engine's public face.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace Engine::detail {

struct World {
    // Live objects by instance id (only lookups; never iterated). Only the main thread
    // changes it, always under liveMutex; lookups from other threads (a singleton
    // reached by a worker posting to the main-thread queue) take the lock too, the main
    // thread's own lookups need not.
    std::unordered_map<std::int64_t, Object*> live;
    std::mutex liveMutex;
    std::thread::id mainThread = std::this_thread::get_id();
    std::int64_t lastId = 0;

    // Top-level objects of the active scene and those kept across scene loads, in
    // creation order.
    std::vector<std::unique_ptr<GameObject>> sceneRoots;
    std::vector<std::unique_ptr<GameObject>> persistentRoots;
    std::string sceneName = "Main";

    // Every live component, ordered by ExecutionOrder and then by when it was added;
    // destroyed ones are nulled and compacted at safe points.
    std::vector<Component*> components;
    // Nulled entries of components not compacted yet (registering needs none).
    std::size_t componentGaps = 0;
    // Set whenever a component may have become ready to start (registered, enabled, its
    // object activated or moved); the frame's start phase looks for them only then.
    bool startsDue = true;
    // The components whose types override Update, and LateUpdate (FrameCallbacks), in the
    // order of components: rebuilt from it for the first pass after it changed.
    std::vector<Component*> updaters;
    std::vector<Component*> lateUpdaters;
    bool tickersStale = true;
    // Emptied buffers of the frame loop's component snapshots, kept for the next ones.
    std::vector<std::vector<Component*>> snapshotBuffers;

    // Instance ids to destroy at the end of the frame, in call order.
    std::vector<std::int64_t> destroyQueue;
    // Destructions in game time (Object::Destroy(obj, seconds)): due time → instance id,
    // equal times in call order.
    std::multimap<double, std::int64_t> timedDestroys;
    // Destroyed objects whose memory a callback on the stack may still touch.
    std::vector<std::unique_ptr<GameObject>> buriedObjects;
    std::vector<std::unique_ptr<Component>> buriedComponents;

    bool inFrame = false;
    int callbackDepth = 0;
};

World& GetWorld();

// Hierarchy edits.
std::unique_ptr<GameObject> Detach(GameObject* go);
void AttachTo(std::unique_ptr<GameObject> go, Transform* parent, bool persistentRoot);

// Lifecycle.
void RegisterComponent(Component* c);
// Brings a component's callbacks in line with its object's state (Awake, OnEnable, OnDisable).
void RefreshComponent(Component* c);
void RefreshTree(GameObject* go);
void DestroyNow(Object* obj);
void MarkPendingDestroy(Object* obj);
void ProcessDestroyQueue();
void ReleaseBuried();
void CompactComponents();
// World::updaters (kUpdate) or World::lateUpdaters (kLateUpdate), brought up to date.
const std::vector<Component*>& Tickers(unsigned char callback);
bool IsGone(const Component* c);

// Runs a callback of a component, logging (not propagating) what it throws.
template <typename F>
void Call(Component* c, const char* what, F&& f);
void LogCallbackFailure(const Component* c, const char* what, const char* message);

struct ComponentAccess {
    static void Awake(Component* c) { c->Awake(); }
    static void OnEnable(Component* c) { c->OnEnable(); }
    static void Start(Component* c) { c->Start(); }
    static void Update(Component* c) { c->Update(); }
    static void LateUpdate(Component* c) { c->LateUpdate(); }
    static void OnDisable(Component* c) { c->OnDisable(); }
    static void OnDestroy(Component* c) { c->OnDestroy(); }
    static void OnApplicationPause(Component* c, bool p) { c->OnApplicationPause(p); }
    static void OnApplicationFocus(Component* c, bool f) { c->OnApplicationFocus(f); }
    static void OnApplicationQuit(Component* c) { c->OnApplicationQuit(); }
    static void RemapReferences(Component* c, const CloneMap& m) { c->RemapReferences(m); }
    static void ReportAssets(const Component* c, AssetReferences& r) { c->ReportAssets(r); }

    static bool& Awoken(Component* c) { return c->awoken_; }
    static bool& EnableNotified(Component* c) { return c->enableNotified_; }
    static bool& Started(Component* c) { return c->started_; }
    static bool& PendingDestroy(Component* c) { return c->pendingDestroy_; }
    static bool& Destroyed(Component* c) { return c->destroyed_; }
    static const bool& Destroyed(const Component* c) { return c->destroyed_; }
    static bool Enabled(const Component* c) { return c->enabled_; }
    static GameObject*& Owner(Component* c) { return c->gameObject_; }
    static auto Cloner(const Component* c) { return c->cloner_; }
    static void SetCloner(Component* c, Component::Cloner f) { c->cloner_ = f; }
    static unsigned char& FrameCallbacks(Component* c) { return c->frameCallbacks_; }
    static unsigned char FrameCallbacks(const Component* c) { return c->frameCallbacks_; }
};

template <typename F>
void Call(Component* c, const char* what, F&& f) {
    World& w = GetWorld();
    ++w.callbackDepth;
    try {
        f(c);
    } catch (const std::exception& e) {
        LogCallbackFailure(c, what, e.what());
    } catch (...) {
        LogCallbackFailure(c, what, "unknown exception");
    }
    --w.callbackDepth;
}

} // namespace Engine::detail

namespace Engine {
struct HierarchyAccess {
    static std::vector<std::unique_ptr<GameObject>>& Children(Transform& t) { return t.children_; }
    static Transform*& Parent(Transform& t) { return t.parent_; }
    static bool& PersistentRoot(GameObject& g) { return g.persistentRoot_; }
    static bool& PendingDestroy(GameObject& g) { return g.pendingDestroy_; }
    static bool& Destroyed(GameObject& g) { return g.destroyed_; }
    static std::vector<std::unique_ptr<Component>>& Components(GameObject& g) { return g.components_; }
    static std::unique_ptr<GameObject> Make(std::string name) {
        return std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    }
};
} // namespace Engine
