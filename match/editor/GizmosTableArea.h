#pragma once

// A table area: the closed polygon through the children's positions, at every
// repaint, and again in blue while selected.

#include "platform/engine/GizmoDrawer.h"

class GizmosTableArea : public Engine::GizmoDrawer {
public:
    void OnDrawGizmos() override;
    void OnDrawGizmosSelected() override;
};
