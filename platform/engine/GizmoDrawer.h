#pragma once

// Base of components that draw editor overlays. They do nothing in a running game;
// Gizmos::Repaint calls them.

#include <vector>

#include "platform/engine/Component.h"

namespace Engine {

class GizmoDrawer : public Component {
public:
    GizmoDrawer();
    GizmoDrawer(const GizmoDrawer& other);
    ~GizmoDrawer() override;

    // Every repaint.
    virtual void OnDrawGizmos() {}
    // Every repaint while the drawer's object is the selected one.
    virtual void OnDrawGizmosSelected() {}

    // The live drawers, in creation order.
    static const std::vector<GizmoDrawer*>& All();
};

} // namespace Engine
