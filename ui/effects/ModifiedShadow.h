#pragma once

// A shadow-kind effect whose subclasses rewrite the whole vertex list: while active, the
// graphic's triangle stream is handed to ModifyVertices and written back as triangles.

#include <vector>

#include "platform/engine/ui/Shadow.h"
#include "platform/engine/ui/UIVertex.h"
#include "platform/engine/ui/VertexHelper.h"

class ModifiedShadow : public Engine::Shadow {
public:
    ModifiedShadow() = default;
    ModifiedShadow(const ModifiedShadow&) = default;

    void ModifyMesh(Engine::VertexHelper& vh) override {
        if (!isActiveAndEnabled())
            return;
        std::vector<Engine::UIVertex> list;
        vh.GetUIVertexStream(list);
        ModifyVertices(list);
        vh.Clear();
        vh.AddUIVertexTriangleStream(list);
    }
    virtual void ModifyVertices(std::vector<Engine::UIVertex>& /*verts*/) {}
};
