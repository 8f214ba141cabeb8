#pragma once

// The pockets (the children, in order) with their mouths (each pocket's first four
// children), and the cushion lines from each pocket to the next, at every repaint,
// in the current colour.

#include "platform/engine/GizmoDrawer.h"

class GizmosPocket : public Engine::GizmoDrawer {
public:
    int pocketCount = 0;

    void OnDrawGizmos() override;
};
