/*
 * Records shapes in a list instead of rendering them, and runs the drawers that produce them.
 * Repaint empties the list and calls each active drawer, whose Draw calls append to it; the result
 * stays readable until the next Clear or Repaint. Drawers enter a shared list on construction and
 * leave it on destruction.
 */
#include "platform/engine/Gizmos.h"

#include <algorithm>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/GizmoDrawer.h"
#include "platform/engine/Selection.h"

namespace Engine {

namespace {

std::vector<GizmoShape>& Shapes() {
    static std::vector<GizmoShape> shapes;
    return shapes;
}

std::vector<GizmoDrawer*>& Drawers() {
    // Built on first use, so it exists whenever the first drawer is constructed.
    static std::vector<GizmoDrawer*> drawers;
    return drawers;
}

Ref<GameObject>& Selected() {
    static Ref<GameObject> selected;
    return selected;
}

void Record(GizmoShape::Kind kind, float3 a, float3 b, float radius) {
    // The colour is copied at the time of the call; changing it later affects only later shapes.
    Shapes().push_back({kind, Gizmos::color, a, b, radius});
}

constexpr Color kWhite{1, 1, 1, 1};

} // namespace

Color Gizmos::color = kWhite;

void Gizmos::DrawLine(float3 from, float3 to) {
    Record(GizmoShape::Kind::Line, from, to, 0);
}
void Gizmos::DrawRay(float3 from, float3 direction) {
    // The direction's length is the ray's length: from (1,0,0) along (0,2,0) ends at (1,2,0).
    DrawLine(from, from + direction);
}
void Gizmos::DrawWireSphere(float3 center, float radius) {
    Record(GizmoShape::Kind::WireSphere, center, {}, radius);
}
void Gizmos::DrawSphere(float3 center, float radius) {
    Record(GizmoShape::Kind::Sphere, center, {}, radius);
}
void Gizmos::DrawCube(float3 center, float3 size) {
    // A cube's size travels in the second vector, which holds the end point for a line.
    Record(GizmoShape::Kind::Cube, center, size, 0);
}

void Gizmos::Repaint() {
    Clear();
    GameObject* selected = Selection::activeGameObject();
    // A drawer may create or destroy others while drawing: walk a copy, and skip
    // those gone since.
    std::vector<Ref<GizmoDrawer>> drawers(Drawers().begin(), Drawers().end());
    for (const Ref<GizmoDrawer>& ref : drawers) {
        GizmoDrawer* d = ref.Get();
        if (!d || !d->isActiveAndEnabled())
            continue;
        // Reset for each drawer, so a colour set by one does not carry over to the next.
        color = kWhite;
        d->OnDrawGizmos();
        if (d->gameObject() == selected && ref.Get()) {
            color = kWhite;
            d->OnDrawGizmosSelected();
        }
    }
}

const std::vector<GizmoShape>& Gizmos::Recorded() {
    return Shapes();
}
void Gizmos::Clear() {
    Shapes().clear();
}

GizmoDrawer::GizmoDrawer() {
    Drawers().push_back(this);
}
GizmoDrawer::GizmoDrawer(const GizmoDrawer& other) : Component(other) {
    // Copying does not run the default constructor, so a drawer cloned by Instantiate has to enter
    // the list here.
    Drawers().push_back(this);
}
GizmoDrawer::~GizmoDrawer() {
    auto& d = Drawers();
    d.erase(std::remove(d.begin(), d.end(), this), d.end());
}
const std::vector<GizmoDrawer*>& GizmoDrawer::All() {
    // This is the live list: creating or destroying a drawer while iterating it invalidates the
    // iterators.
    return Drawers();
}

GameObject* Selection::activeGameObject() {
    return Selected().Get();
}
void Selection::SetActiveGameObject(GameObject* go) {
    Selected() = go;
}

} // namespace Engine
