#pragma once

// A flat area: a solid box of scale.x by scale.y while selected.

#include "platform/engine/GizmoDrawer.h"
#include "platform/engine/Transform.h"

class GizmosQuad : public Engine::GizmoDrawer {
public:
    void OnDrawGizmosSelected() override;
    // The rectangle spanned by half the scale along right and up, and the segment back
    // along forward by scale.z.
    static void DrawGizmosQuad(const Engine::Transform& quad);
};
