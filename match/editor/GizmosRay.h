#pragma once

// A direction: a ray of 0.1 along forward while selected.

#include "platform/engine/GizmoDrawer.h"

class GizmosRay : public Engine::GizmoDrawer {
public:
    void OnDrawGizmosSelected() override;
};
