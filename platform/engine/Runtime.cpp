#include "platform/engine/Runtime.h"
#include "platform/engine/QualitySettings.h"

#include <chrono>
#include <stdexcept>
#include <thread>

#include "platform/engine/Application.h"
#include "platform/engine/Asset.h"
#include "platform/engine/AudioDevice.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GUI.h"
#include "platform/engine/Input.h"
#include "platform/engine/LocalNotifications.h"
#include "platform/engine/PhysicsWorld.h"
#include "platform/engine/Prefabs.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Tasks.h"
#include "platform/engine/Time.h"
#include "platform/engine/Tween.h"
#include "platform/engine/Workers.h"
#include "platform/engine/detail/World.h"
#include "platform/engine/render/UniversalRenderPipeline.h"
#include "platform/engine/ui/CanvasUpdateRegistry.h"
#include "platform/engine/ui/PointerEventData.h"
#include "platform/engine/ui/RectTransform.h"

namespace Engine {

using detail::ComponentAccess;

namespace {

Runtime::Phase gPhase = Runtime::Phase::Idle;

bool Tickable(Component* c) {
    return !ComponentAccess::Destroyed(c) && !ComponentAccess::PendingDestroy(c) && ComponentAccess::Started(c) &&
           c->isActiveAndEnabled();
}

// The live components (or those of a pass, World::updaters / lateUpdaters), in update
// order, as they stand when a pass begins: what the pass's callbacks add waits for the
// next pass. keep leaves out, at the copy, components the pass would pass over anyway:
// those whose skipping cannot change during the pass.
// The buffers go back to the world for the next snapshots, so frames do not allocate.
class Snapshot {
public:
    template <typename Keep>
    Snapshot(const std::vector<Component*>& from, Keep keep) : list_(Borrow()) {
        for (Component* c : from)
            if (c && keep(c))
                list_.push_back(c);
    }
    template <typename Keep>
    explicit Snapshot(Keep keep) : Snapshot(detail::GetWorld().components, keep) {}
    Snapshot() : Snapshot([](const Component*) { return true; }) {}
    Snapshot(const Snapshot&) = delete;
    Snapshot& operator=(const Snapshot&) = delete;
    ~Snapshot() {
        list_.clear();
        detail::GetWorld().snapshotBuffers.push_back(std::move(list_));
    }

    auto begin() const { return list_.begin(); }
    auto end() const { return list_.end(); }

private:
    static std::vector<Component*> Borrow() {
        auto& buffers = detail::GetWorld().snapshotBuffers;
        if (buffers.empty())
            return {};
        std::vector<Component*> out = std::move(buffers.back());
        buffers.pop_back();
        return out;
    }

    std::vector<Component*> list_;
};

// Started, destroyed and pending destruction change only one way, and none becomes
// started outside the start phase: a component that fails these at a snapshot of the
// update phases fails Tickable for the whole pass. A type that does not override the
// pass's callback is not in its list: its call would do nothing.
// The pass's list holds only the types that override its callback.
bool MayTick(Component* c) {
    return ComponentAccess::Started(c) && !ComponentAccess::Destroyed(c) && !ComponentAccess::PendingDestroy(c);
}

void InvokeEvent(const char* what, const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Debug::LogError(std::string(what) + " handler failed: " + e.what());
    } catch (...) {
        Debug::LogError(std::string(what) + " handler failed with an unknown exception");
    }
}

// A press of the first button goes to the topmost pointer-down handler under the
// pointer: the last, in update order, whose object's UI rectangle holds the point.
void DispatchPointerDown() {
    if (!Input::GetMouseButtonDown(0))
        return;
    float3 m = Input::mousePosition();
    float2 at{m.x, m.y};
    Component* target = nullptr;
    for (Component* c : Snapshot()) {
        if (ComponentAccess::Destroyed(c) || !c->isActiveAndEnabled() || !dynamic_cast<IPointerDownHandler*>(c))
            continue;
        auto* rect = c->GetComponent<RectTransform>();
        if (rect && rect->Contains(at))
            target = c;
    }
    if (!target)
        return;
    PointerEventData data;
    data.position = at;
    data.pressPosition = at;
    data.frameCount = Time::frameCount();
    data.time = Time::time();
    detail::Call(target, "OnPointerDown",
                 [&](Component* x) { dynamic_cast<IPointerDownHandler*>(x)->OnPointerDown(data); });
}

void DispatchAppEvents() {
    for (const detail::AppEvent& e : detail::TakeAppEvents()) {
        detail::SetAppState(e);
        switch (e.kind) {
        case detail::AppEventKind::Pause:
            for (Component* c : Snapshot())
                if (!ComponentAccess::Destroyed(c) && c->isActiveAndEnabled())
                    detail::Call(c, "OnApplicationPause",
                                 [&](Component* x) { ComponentAccess::OnApplicationPause(x, e.flag); });
            break;
        case detail::AppEventKind::Focus:
            for (Component* c : Snapshot())
                if (!ComponentAccess::Destroyed(c) && c->isActiveAndEnabled())
                    detail::Call(c, "OnApplicationFocus",
                                 [&](Component* x) { ComponentAccess::OnApplicationFocus(x, e.flag); });
            InvokeEvent("Application.focusChanged", [&] { Application::focusChanged().Invoke(e.flag); });
            break;
        case detail::AppEventKind::LowMemory:
            InvokeEvent("Application.lowMemory", [] { Application::lowMemory().Invoke(); });
            break;
        }
    }
}

void StartNewComponents() {
    // Nothing can have become ready since the last look unless the world said so.
    detail::World& w = detail::GetWorld();
    if (!w.startsDue)
        return;
    w.startsDue = false;
    // A Start may add components; they start in this frame too (bounded, in case
    // every Start adds another).
    for (int round = 0; round < 16; ++round) {
        bool any = false;
        // Only this loop starts components: one started or gone at the copy stays so.
        Snapshot pending([](Component* c) {
            return !ComponentAccess::Started(c) && !ComponentAccess::Destroyed(c) &&
                   !ComponentAccess::PendingDestroy(c);
        });
        for (Component* c : pending) {
            if (ComponentAccess::Destroyed(c) || ComponentAccess::PendingDestroy(c) || ComponentAccess::Started(c) ||
                !c->isActiveAndEnabled())
                continue;
            ComponentAccess::Started(c) = true;
            any = true;
            detail::Call(c, "Start", ComponentAccess::Start);
        }
        if (!any)
            break;
    }
}

void RunTasks(detail::TaskPhase phase) {
    detail::World& w = detail::GetWorld();
    ++w.callbackDepth;
    detail::AdvanceTasks(phase);
    if (phase == detail::TaskPhase::Frame)
        detail::AdvanceTaskWaits();
    --w.callbackDepth;
}

void DeliverQuit() {
    if (Application::isQuitting())
        return;
    for (Component* c : Snapshot())
        if (!ComponentAccess::Destroyed(c) && c->isActiveAndEnabled())
            detail::Call(c, "OnApplicationQuit", ComponentAccess::OnApplicationQuit);
    InvokeEvent("Application.quitting", [] { Application::quitting().Invoke(); });
    detail::MarkQuitting();
}

void DestroyAll() {
    detail::World& w = detail::GetWorld();
    for (auto* list : {&w.sceneRoots, &w.persistentRoots}) {
        // Destroying may create objects (an OnDestroy that spawns one); repeat a few times.
        for (int round = 0; round < 8 && !list->empty(); ++round) {
            std::vector<GameObject*> roots;
            for (auto& r : *list)
                roots.push_back(r.get());
            for (GameObject* r : roots)
                Object::DestroyImmediate(r);
        }
    }
    w.destroyQueue.clear();
    w.timedDestroys.clear();
    detail::ReleaseBuried();
    detail::CompactComponents();
}

} // namespace

void Runtime::RunFrame(float unscaledDeltaSeconds) {
    detail::World& w = detail::GetWorld();
    if (w.inFrame)
        throw std::logic_error("Runtime::RunFrame called from inside a frame");
    w.inFrame = true;
    // Whatever escapes a phase, the engine leaves the frame.
    struct FrameScope {
        detail::World& w;
        ~FrameScope() {
            gPhase = Phase::Idle;
            w.inFrame = false;
        }
    } scope{w};
    detail::AdvanceTime(unscaledDeltaSeconds);

    gPhase = Phase::Events;
    DispatchAppEvents();
    DispatchPointerDown();
    detail::RunHandBacks();

    gPhase = Phase::Start;
    StartNewComponents();

    gPhase = Phase::Update;
    detail::AdvancePhysics(Time::deltaTime());
    for (Component* c : Snapshot(detail::Tickers(detail::kUpdate), MayTick))
        if (Tickable(c))
            detail::Call(c, "Update", ComponentAccess::Update);

    gPhase = Phase::Tasks;
    detail::AdvanceTweens(Time::deltaTime());
    detail::AdvanceSceneLoads();
    RunTasks(detail::TaskPhase::Frame);

    gPhase = Phase::LateUpdate;
    for (Component* c : Snapshot(detail::Tickers(detail::kLateUpdate), MayTick))
        if (Tickable(c))
            detail::Call(c, "LateUpdate", ComponentAccess::LateUpdate);

    // UI meshes and layouts marked dirty so far are rebuilt before the frame is drawn.
    CanvasUpdateRegistry::PerformUpdate();

    gPhase = Phase::EndOfFrame;
    RunTasks(detail::TaskPhase::EndOfFrame);

    gPhase = Phase::Destroy;
    detail::ProcessDestroyQueue();

    if (Application::isQuitRequested())
        DeliverQuit();

    gPhase = Phase::Idle;
    w.inFrame = false;
    detail::ReleaseBuried();
    detail::CompactComponents();
    detail::CompactTasks();
}

void Runtime::RunRealTime(const std::function<bool()>& keepRunning) {
    using clock = std::chrono::steady_clock;
    detail::UseRealClock(true);
    clock::time_point last = clock::now();
    bool first = true;
    while (!Application::isQuitting() && (!keepRunning || keepRunning())) {
        const clock::time_point frameStart = clock::now();
        const float dt = first ? 0.0f : std::chrono::duration<float>(frameStart - last).count();
        first = false;
        last = frameStart;
        RunFrame(dt);
        const int fps = Application::targetFrameRate();
        if (fps > 0)
            std::this_thread::sleep_until(
                frameStart + std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(1.0 / fps)));
    }
    detail::UseRealClock(false);
}

void Runtime::Shutdown() {
    if (detail::GetWorld().inFrame)
        throw std::logic_error("Runtime::Shutdown called from inside a frame");
    DeliverQuit();
    detail::ResetWorkers();
    DestroyAll();
    detail::ResetTasks();
    detail::ResetTaskWaits();
}

void Runtime::Reset() {
    if (detail::GetWorld().inFrame)
        throw std::logic_error("Runtime::Reset called from inside a frame");
    DestroyAll();
    detail::ResetTasks();
    detail::ResetTaskWaits();
    detail::ResetTime();
    detail::ResetApplication();
    detail::ResetScenes();
    detail::ResetPhysicsWorld();
    detail::ResetInput();
    detail::ResetScreen();
    detail::ResetGUI();
    LocalNotifications::Reset();
    detail::ResetTweens();
    Prefabs::Reset();
    CanvasUpdateRegistry::Reset();
    Asset::ReleaseAll();
    detail::ResetAudio();
    detail::ResetQuality();
    detail::ResetRendering();
}

Runtime::Phase Runtime::CurrentPhase() {
    return gPhase;
}
bool Runtime::InFrame() {
    return detail::GetWorld().inFrame;
}

} // namespace Engine
