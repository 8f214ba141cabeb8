#pragma once

// An invisible rectangle that still catches pointer events: a UI graphic whose mesh
// is always empty.

#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/VertexHelper.h"

class UIRaycastArea : public Engine::Graphic {
protected:
    void OnPopulateMesh(Engine::VertexHelper& vh) override { vh.Clear(); }
};
