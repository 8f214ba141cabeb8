/*
 * Keeps the registry of live objects, owns the root game objects, and drives component callbacks
 * and destruction. Components sit in one list sorted by execution order, from which Tickers
 * derives the update lists. RefreshComponent compares flags with the current state to decide which
 * callbacks are due. Destroy marks an object and queues its id; ProcessDestroyQueue later runs
 * DestroyNow, which calls the last callbacks and moves the object to a buried list. The memory is
 * freed by ReleaseBuried, which the code here calls only outside frames and callbacks.
 */
#include "platform/engine/detail/World.h"

#include <algorithm>
#include <stdexcept>

#include "platform/engine/Asset.h"
#include "platform/engine/CallbackScope.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeName.h"

namespace Engine {

namespace detail {

World& GetWorld() {
    // Never destroyed: objects still alive at exit must not outlive their registry.
    static World* w = new World();
    return *w;
}

// Takes the object out of whichever list owns it and returns that ownership, or null when no list
// holds it. The persistent flag is cleared too; AttachTo sets it afresh for a root.
std::unique_ptr<GameObject> Detach(GameObject* go) {
    World& w = GetWorld();
    Transform& t = go->transform();
    std::unique_ptr<GameObject> owned;
    auto take = [&](std::vector<std::unique_ptr<GameObject>>& list) {
        auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == go; });
        if (it == list.end())
            return false;
        owned = std::move(*it);
        list.erase(it);
        return true;
    };
    if (Transform* parent = t.parent()) {
        take(HierarchyAccess::Children(*parent));
        HierarchyAccess::Parent(t) = nullptr;
    } else if (!take(w.sceneRoots)) {
        take(w.persistentRoots);
    }
    HierarchyAccess::PersistentRoot(*go) = false;
    return owned;
}

void AttachTo(std::unique_ptr<GameObject> go, Transform* parent, bool persistentRoot) {
    World& w = GetWorld();
    GameObject* raw = go.get();
    if (parent) {
        HierarchyAccess::Parent(raw->transform()) = parent;
        HierarchyAccess::Children(*parent).push_back(std::move(go));
    } else {
        HierarchyAccess::Parent(raw->transform()) = nullptr;
        HierarchyAccess::PersistentRoot(*raw) = persistentRoot;
        (persistentRoot ? w.persistentRoots : w.sceneRoots).push_back(std::move(go));
    }
}

// Squeezes out the nulls left by Unlist. Positions shift, so an index into the list doesn't
// survive this call.
void CompactComponents() {
    World& w = GetWorld();
    if (w.componentGaps == 0)
        return;
    std::erase(w.components, nullptr);
    w.componentGaps = 0;
}

// The lists are built from the sorted component list and so keep its order. A component unlisted
// after the build stays in the returned vector until the next rebuild, so a walk over it can meet
// a destroyed one.
const std::vector<Component*>& Tickers(unsigned char callback) {
    World& w = GetWorld();
    if (w.tickersStale) {
        w.updaters.clear();
        w.lateUpdaters.clear();
        for (Component* c : w.components) {
            if (!c)
                continue;
            if (ComponentAccess::FrameCallbacks(c) & kUpdate)
                w.updaters.push_back(c);
            if (ComponentAccess::FrameCallbacks(c) & kLateUpdate)
                w.lateUpdaters.push_back(c);
        }
        w.tickersStale = false;
    }
    return callback == kUpdate ? w.updaters : w.lateUpdaters;
}

void RegisterComponent(Component* c) {
    GetWorld().startsDue = true;
    GetWorld().tickersStale = true;
    auto& list = GetWorld().components;
    // The search below calls ExecutionOrder on the entries it meets, so the null slots must be
    // gone first.
    CompactComponents();
    const int order = c->ExecutionOrder();
    // Equal orders keep their order of registration: a new 0 joining 0, 0, 10 goes in at index 2.
    // This relies on a component's order not changing while it is listed.
    auto it = std::upper_bound(list.begin(), list.end(), order,
                               [](int o, const Component* other) { return o < other->ExecutionOrder(); });
    list.insert(it, c);
}

bool IsGone(const Component* c) {
    return ComponentAccess::Destroyed(c);
}

void LogCallbackFailure(const Component* c, const char* what, const char* message) {
    std::string owner = ComponentAccess::Owner(const_cast<Component*>(c))
                            ? ComponentAccess::Owner(const_cast<Component*>(c))->name()
                            : std::string();
    Debug::LogError(TypeName(typeid(*c)) + "." + what + " on \"" + owner + "\" failed: " + message);
}

void RefreshComponent(Component* c) {
    if (IsGone(c))
        return;
    GetWorld().startsDue = true;
    GameObject* go = ComponentAccess::Owner(c);
    const bool active = go->activeInHierarchy() && !HierarchyAccess::Destroyed(*go);
    if (active && !ComponentAccess::Awoken(c)) {
        // Set before the call, so a refresh started from within Awake doesn't run Awake again.
        ComponentAccess::Awoken(c) = true;
        Call(c, "Awake", ComponentAccess::Awake);
        if (IsGone(c))
            return;
    }
    // Enabled is read after Awake, so a component that disables itself there gets no OnEnable.
    const bool want = active && ComponentAccess::Enabled(c);
    // EnableNotified remembers which of the two callbacks came last, so they strictly alternate
    // and repeated refreshes are silent.
    if (want && !ComponentAccess::EnableNotified(c)) {
        ComponentAccess::EnableNotified(c) = true;
        Call(c, "OnEnable", ComponentAccess::OnEnable);
    } else if (!want && ComponentAccess::EnableNotified(c)) {
        ComponentAccess::EnableNotified(c) = false;
        Call(c, "OnDisable", ComponentAccess::OnDisable);
    }
    // A component that is merely disabled keeps its tasks; only an inactive object stops them.
    if (!go->activeInHierarchy())
        StopTasksOf(c);
}

namespace {

// A copy, so callbacks run by the caller can add or remove components without upsetting its loop.
std::vector<Component*> ComponentsOf(GameObject* go) {
    std::vector<Component*> out;
    for (auto& c : HierarchyAccess::Components(*go))
        out.push_back(c.get());
    return out;
}

std::vector<GameObject*> ChildrenOf(GameObject* go) {
    std::vector<GameObject*> out;
    for (auto& c : HierarchyAccess::Children(go->transform()))
        out.push_back(c.get());
    return out;
}

// Lists parents before children: A with children B and C, where B has child D, gives A, B, D, C.
void CollectTree(GameObject* go, std::vector<GameObject*>& out) {
    out.push_back(go);
    for (GameObject* child : ChildrenOf(go))
        CollectTree(child, out);
}

// From here on a lookup by id returns null, though the memory may live on in a buried list.
void Unregister(Object* obj) {
    World& w = GetWorld();
    std::lock_guard lock(w.liveMutex);
    w.live.erase(obj->GetInstanceID());
}

// Leaves a null instead of erasing, so the other entries keep their positions until the next
// compaction.
void Unlist(Component* c) {
    auto& list = GetWorld().components;
    auto it = std::find(list.begin(), list.end(), c);
    if (it != list.end()) {
        *it = nullptr;
        ++GetWorld().componentGaps;
        GetWorld().tickersStale = true;
    }
}

// Last step of a destruction: whatever the callbacks added to the tree goes too,
// without further callbacks, so nothing freed stays reachable.
void Seal(GameObject* go) {
    HierarchyAccess::Destroyed(*go) = true;
    for (Component* c : ComponentsOf(go)) {
        ComponentAccess::Destroyed(c) = true;
        StopTasksOf(c);
        Unlist(c);
        Unregister(c);
    }
    Unregister(go);
    for (GameObject* child : ChildrenOf(go))
        Seal(child);
}

// Loops and callers further up the stack may still hold pointers to a destroyed object, so freeing
// waits until no frame or callback is active.
bool MayRelease() {
    const World& w = GetWorld();
    return !w.inFrame && w.callbackDepth == 0;
}

void DestroyComponentNow(Component* c) {
    if (IsGone(c))
        return;
    // Set first, so a nested destroy of the same component from OnDisable or OnDestroy returns at
    // once.
    ComponentAccess::Destroyed(c) = true;
    if (ComponentAccess::EnableNotified(c)) {
        ComponentAccess::EnableNotified(c) = false;
        Call(c, "OnDisable", ComponentAccess::OnDisable);
    }
    // Its tasks end before OnDestroy, so none resumes while or after it tears down.
    StopTasksOf(c);
    // A component that never got Awake gets no OnDestroy either.
    if (ComponentAccess::Awoken(c))
        Call(c, "OnDestroy", ComponentAccess::OnDestroy);
    Unlist(c);
    Unregister(c);
    GameObject* go = ComponentAccess::Owner(c);
    auto& list = HierarchyAccess::Components(*go);
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; });
    if (it == list.end())
        return;
    std::unique_ptr<Component> owned = std::move(*it);
    list.erase(it);
    GetWorld().buriedComponents.push_back(std::move(owned));
    if (MayRelease())
        ReleaseBuried();
}

void DestroyObjectNow(GameObject* go) {
    if (HierarchyAccess::Destroyed(*go))
        return;
    std::vector<GameObject*> tree;
    CollectTree(go, tree);
    // The flags go on before any callback runs, so a nested destroy of any object in the tree does
    // nothing.
    for (GameObject* g : tree)
        HierarchyAccess::Destroyed(*g) = true;
    // The whole tree is disabled first, then destroyed, parents before children.
    for (GameObject* g : tree)
        for (Component* c : ComponentsOf(g))
            if (!IsGone(c) && ComponentAccess::EnableNotified(c)) {
                ComponentAccess::EnableNotified(c) = false;
                Call(c, "OnDisable", ComponentAccess::OnDisable);
            }
    // Comes after every OnDisable, so tasks started there are stopped as well before the first
    // OnDestroy.
    for (GameObject* g : tree)
        for (Component* c : ComponentsOf(g))
            StopTasksOf(c);
    for (GameObject* g : tree)
        for (Component* c : ComponentsOf(g))
            if (!IsGone(c)) {
                ComponentAccess::Destroyed(c) = true;
                if (ComponentAccess::Awoken(c))
                    Call(c, "OnDestroy", ComponentAccess::OnDestroy);
            }
    // Walks the tree as it is now, not the list collected above, which lacks objects added by the
    // callbacks.
    Seal(go);
    // Moving the top object is enough, since each parent owns its children.
    std::unique_ptr<GameObject> owned = Detach(go);
    if (owned)
        GetWorld().buriedObjects.push_back(std::move(owned));
    if (MayRelease())
        ReleaseBuried();
}

} // namespace

void RefreshTree(GameObject* go) {
    if (HierarchyAccess::Destroyed(*go))
        return;
    for (Component* c : ComponentsOf(go))
        RefreshComponent(c);
    for (GameObject* child : ChildrenOf(go))
        RefreshTree(child);
}

void DestroyNow(Object* obj) {
    if (auto* go = dynamic_cast<GameObject*>(obj))
        DestroyObjectNow(go);
    else if (auto* c = dynamic_cast<Component*>(obj))
        DestroyComponentNow(c);
    else if (auto* a = dynamic_cast<Asset*>(obj))
        Asset::Release(a);
}

void MarkPendingDestroy(Object* obj) {
    World& w = GetWorld();
    if (auto* go = dynamic_cast<GameObject*>(obj)) {
        if (HierarchyAccess::Destroyed(*go))
            return;
        std::vector<GameObject*> tree;
        CollectTree(go, tree);
        // The whole tree is flagged, but only the top object's id is queued, as destroying it
        // takes the rest along.
        for (GameObject* g : tree) {
            HierarchyAccess::PendingDestroy(*g) = true;
            for (Component* c : ComponentsOf(g))
                ComponentAccess::PendingDestroy(c) = true;
        }
    } else if (auto* c = dynamic_cast<Component*>(obj)) {
        if (IsGone(c))
            return;
        ComponentAccess::PendingDestroy(c) = true;
    } else if (auto* a = dynamic_cast<Asset*>(obj)) {
        // No callbacks to wait for: an asset goes at once.
        Asset::Release(a);
        return;
    } else {
        return;
    }
    // An id, not a pointer: if the object dies before the queue is processed, or was queued twice,
    // the lookup finds nothing and the entry is skipped.
    w.destroyQueue.push_back(obj->GetInstanceID());
}

void ProcessDestroyQueue() {
    World& w = GetWorld();
    const double now = Time::timeAsDouble();
    // Entries are sorted by time, so the loop stops at the first one still in the future. Those
    // due join the queue and are destroyed in this same call.
    while (!w.timedDestroys.empty() && w.timedDestroys.begin()->first <= now) {
        const std::int64_t id = w.timedDestroys.begin()->second;
        w.timedDestroys.erase(w.timedDestroys.begin());
        if (Object* obj = Object::FindByInstanceID(id))
            MarkPendingDestroy(obj);
    }
    // OnDestroy may destroy more objects; those go in the same frame, within reason.
    for (int round = 0; round < 64 && !w.destroyQueue.empty(); ++round) {
        std::vector<std::int64_t> ids;
        // Ids queued by callbacks go into the emptied queue for the next round. Whatever remains
        // after 64 rounds stays there for the next call.
        ids.swap(w.destroyQueue);
        for (std::int64_t id : ids)
            if (Object* obj = Object::FindByInstanceID(id))
                DestroyNow(obj);
    }
}

void ReleaseBuried() {
    World& w = GetWorld();
    // Destructors may bury more (a component destroying another in its destructor).
    while (!w.buriedComponents.empty() || !w.buriedObjects.empty()) {
        // Moved to locals so that a destructor burying something more adds to the world's lists,
        // not to the one being cleared.
        auto components = std::move(w.buriedComponents);
        auto objects = std::move(w.buriedObjects);
        w.buriedComponents.clear();
        w.buriedObjects.clear();
        components.clear();
        objects.clear();
    }
}

} // namespace detail

Object::Object() {
    detail::World& w = detail::GetWorld();
    instanceId_ = ++w.lastId;
    std::lock_guard lock(w.liveMutex);
    w.live[instanceId_] = this;
}

// A copy is an object of its own, with a new id and registry entry.
Object::Object(const Object&) : Object() {}

Object::~Object() {
    detail::World& w = detail::GetWorld();
    std::lock_guard lock(w.liveMutex);
    w.live.erase(instanceId_);
}

Object* Object::FindByInstanceID(std::int64_t id) {
    detail::World& w = detail::GetWorld();
    std::unique_lock<std::mutex> lock;
    if (std::this_thread::get_id() != w.mainThread)
        lock = std::unique_lock(w.liveMutex);
    auto it = w.live.find(id);
    return it == w.live.end() ? nullptr : it->second;
}

void Object::Destroy(Object* obj) {
    if (obj)
        detail::MarkPendingDestroy(obj);
}

void Object::Destroy(Object* obj, float seconds) {
    if (!obj)
        return;
    // Written as a negation so that NaN also counts as no delay and never becomes a key in the
    // sorted map.
    if (!(seconds > 0.0f)) {
        detail::MarkPendingDestroy(obj);
        return;
    }
    // At time 10 with a delay of 2.5, the object goes at the first queue run where the time is at
    // least 12.5.
    detail::GetWorld().timedDestroys.emplace(Time::timeAsDouble() + static_cast<double>(seconds), obj->GetInstanceID());
}

void Object::DestroyImmediate(Object* obj) {
    if (obj)
        detail::DestroyNow(obj);
}

CallbackScope::CallbackScope() {
    ++detail::GetWorld().callbackDepth;
}

// Scopes nest, so only the outermost one brings the depth to zero and can free buried objects.
CallbackScope::~CallbackScope() {
    --detail::GetWorld().callbackDepth;
    if (detail::MayRelease())
        detail::ReleaseBuried();
}

} // namespace Engine
