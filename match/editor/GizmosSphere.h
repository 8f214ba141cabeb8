#pragma once

// A solid sphere of radius scale.x / 2 while selected.

#include "platform/engine/GizmoDrawer.h"

class GizmosSphere : public Engine::GizmoDrawer {
public:
    void OnDrawGizmosSelected() override;
};
