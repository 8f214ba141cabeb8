#pragma once

// A component that changes the mesh of the graphic on its object after the graphic
// built it. Enabling or disabling it queues the graphic's rebuild.

#include "platform/engine/Component.h"
#include "platform/engine/ui/Graphic.h"

namespace Engine {

class BaseMeshEffect : public Component, public IMeshModifier {
public:
    Graphic* graphic() const { return GetComponent<Graphic>(); }

protected:
    void OnEnable() override { Dirty(); }
    void OnDisable() override { Dirty(); }

protected:
    // Queues the graphic's rebuild.
    void Dirty() {
        if (Graphic* g = graphic())
            g->SetVerticesDirty();
    }
};

} // namespace Engine
