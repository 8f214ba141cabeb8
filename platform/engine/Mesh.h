#pragma once

// A mesh asset: vertices, texture coordinates and triangles (three vertex indices
// each), as the game builds them. Nothing draws it yet.

#include <vector>

#include "platform/math/Math.h"

namespace Engine {

class Mesh {
public:
    const std::vector<float3>& vertices() const { return vertices_; }
    void SetVertices(const std::vector<float3>& v) { vertices_ = v; }
    int vertexCount() const { return static_cast<int>(vertices_.size()); }
    const std::vector<float2>& uv() const { return uv_; }
    void SetUVs(const std::vector<float2>& uv) { uv_ = uv; }
    const std::vector<int>& triangles() const { return triangles_; }
    void SetTriangles(const std::vector<int>& t) { triangles_ = t; }

private:
    std::vector<float3> vertices_;
    std::vector<float2> uv_;
    std::vector<int> triangles_;
};

} // namespace Engine
