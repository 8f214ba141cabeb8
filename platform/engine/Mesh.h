#pragma once

// A mesh asset: its vertices (the parts the game changes).

#include <vector>

#include "platform/math/Math.h"

namespace Engine {

class Mesh {
public:
    const std::vector<float3>& vertices() const { return vertices_; }
    void SetVertices(const std::vector<float3>& v) { vertices_ = v; }
    int vertexCount() const { return static_cast<int>(vertices_.size()); }

private:
    std::vector<float3> vertices_;
};

} // namespace Engine
