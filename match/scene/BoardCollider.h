#pragma once

// The cushions' collider: at creation it takes a new mesh with the render mesh's
// vertices and triangles and normals computed from them.

#include "platform/engine/Component.h"

class BoardCollider : public Engine::Component {
protected:
    void Awake() override;
};
