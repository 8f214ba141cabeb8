#pragma once

// A node: wire sphere of radius scale.x / 2 while selected.

#include "platform/engine/GizmoDrawer.h"

class GizmosNode : public Engine::GizmoDrawer {
public:
    void OnDrawGizmosSelected() override;
};
