#pragma once

// Circle of radius scale.x / 2 in the plane of the right and forward axes, drawn
// as nodeCounts chords while selected.

#include "platform/engine/GizmoDrawer.h"

class GizmosCircle : public Engine::GizmoDrawer {
public:
    int nodeCounts = 12;

    void OnDrawGizmosSelected() override;
};
