/*
 * Collects canvas elements that need rebuilding and rebuilds them in one pass, builds the meshes
 * of graphics, and passes drag events to an object's handlers. A graphic that becomes dirty only
 * queues itself; PerformUpdate later calls its Rebuild, which fills the vertices. The queues hold
 * plain pointers, so a graphic must leave them before its memory goes.
 */
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasUpdateRegistry.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollRect.h"

#include <algorithm>

namespace Engine {

// Canvas update registry ------------------------------------------------------------

CanvasUpdateRegistry& CanvasUpdateRegistry::instance() {
    // Never deleted, so graphics destroyed during program exit can still unregister.
    static auto* r = new CanvasUpdateRegistry();
    return *r;
}

namespace {
// Ignores null and keeps the first place of an element already queued, so many changes in one
// frame cost one rebuild per queue.
void AddOnce(std::vector<ICanvasElement*>& queue, ICanvasElement* e) {
    if (e && std::find(queue.begin(), queue.end(), e) == queue.end())
        queue.push_back(e);
}
} // namespace

void CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(ICanvasElement* element) {
    AddOnce(instance().layout_, element);
}
void CanvasUpdateRegistry::RegisterCanvasElementForGraphicRebuild(ICanvasElement* element) {
    AddOnce(instance().graphic_, element);
}
void CanvasUpdateRegistry::UnRegisterCanvasElementForRebuild(ICanvasElement* element) {
    std::erase(instance().layout_, element);
    std::erase(instance().graphic_, element);
}
void CanvasUpdateRegistry::PerformUpdate() {
    auto& r = instance();
    // A rebuild may queue further elements: they wait for the next frame.
    auto layout = std::move(r.layout_);
    auto graphic = std::move(r.graphic_);
    // A moved-from vector has no guaranteed content; clearing makes both queues empty before a
    // rebuild can add to them.
    r.layout_.clear();
    r.graphic_.clear();
    for (ICanvasElement* e : layout)
        if (!e->IsDestroyed())
            e->Rebuild();
    for (ICanvasElement* e : graphic)
        if (!e->IsDestroyed())
            e->Rebuild();
}
void CanvasUpdateRegistry::Reset() {
    instance().layout_.clear();
    instance().graphic_.clear();
}

// Graphic -----------------------------------------------------------------------------

Graphic::~Graphic() {
    CanvasUpdateRegistry::UnRegisterCanvasElementForRebuild(this);
}

void Graphic::SetColor(Color c) {
    if (c == color_)
        return;
    color_ = c;
    SetVerticesDirty();
}

// Queues the graphic once however often it is called, but the event is raised on every call.
void Graphic::SetVerticesDirty() {
    CanvasUpdateRegistry::RegisterCanvasElementForGraphicRebuild(this);
    onVerticesDirty_.Invoke();
}

void Graphic::OnDestroy() {
    destroyed_ = true;
    CanvasUpdateRegistry::UnRegisterCanvasElementForRebuild(this);
}

// Walks from this object up through its parents and names the nearest one with a Canvas, or gives
// an empty string.
std::string Graphic::CanvasName() const {
    for (const Transform* t = &transform(); t; t = t->parent())
        if (t->gameObject()->GetComponent<Canvas>())
            return t->gameObject()->name();
    return {};
}

void Graphic::OnPopulateMesh(VertexHelper& vh) {
    // Used without a RectTransform; it equals the rectangle of a default one, size 100 with pivot
    // 0.5.
    Rect r{-50.0f, -50.0f, 100.0f, 100.0f};
    if (auto* rt = GetComponent<RectTransform>())
        r = rt->rect();
    const Color32 c = Color32::From(color_);
    vh.AddVert({{r.x, r.y, 0.0f}, c});
    vh.AddVert({{r.x, r.y + r.height, 0.0f}, c});
    vh.AddVert({{r.x + r.width, r.y + r.height, 0.0f}, c});
    vh.AddVert({{r.x + r.width, r.y, 0.0f}, c});
}

void Graphic::Rebuild() {
    VertexHelper vh;
    OnPopulateMesh(vh);
    // Each modifier works on what the previous one left, so their order matters: one active Shadow
    // turns a quad's 4 vertices into 8, a second makes 16.
    for (IMeshModifier* m : gameObject()->GetComponents<IMeshModifier>())
        m->ModifyMesh(vh);
    vertices_ = vh.vertices();
}

// Scroll view -------------------------------------------------------------------------

void ScrollRect::ExecuteDrag(GameObject* target, DragPhase phase, const PointerEventData& data) {
    if (!target)
        return;
    // A handler may destroy the object, so this reference is tested before each call and the
    // remaining handlers are skipped once it reads false.
    Ref<GameObject> alive(target);
    switch (phase) {
    case DragPhase::Begin:
        for (auto* h : target->GetComponents<IBeginDragHandler>())
            if (alive)
                h->OnBeginDrag(data);
        break;
    case DragPhase::Drag:
        for (auto* h : target->GetComponents<IDragHandler>())
            if (alive)
                h->OnDrag(data);
        break;
    case DragPhase::End:
        for (auto* h : target->GetComponents<IEndDragHandler>())
            if (alive)
                h->OnEndDrag(data);
        break;
    }
}

} // namespace Engine
