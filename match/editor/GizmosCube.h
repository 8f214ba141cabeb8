#pragma once

// The box spanned by half the scale along the object's axes, while selected.

#include "platform/engine/GizmoDrawer.h"
#include "platform/engine/Transform.h"

class GizmosCube : public Engine::GizmoDrawer {
public:
    void OnDrawGizmosSelected() override;
    // The 12 edges of the box of the transform.
    static void DrawGizmosCube(const Engine::Transform& cube);
};
