#pragma once

// A line marker: across along the right axis, and back along forward by scale.z,
// while selected.

#include "platform/engine/GizmoDrawer.h"
#include "platform/engine/Transform.h"

class GizmosLine : public Engine::GizmoDrawer {
public:
    void OnDrawGizmosSelected() override;
    static void DrawGizmosQuad(const Engine::Transform& quad);
};
