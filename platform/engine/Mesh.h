#pragma once

// A mesh asset: vertices, texture coordinates and triangles (three vertex indices
// each), as the game builds them. Nothing draws it yet.

#include <utility>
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
    const std::vector<float3>& normals() const { return normals_; }
    void SetNormals(const std::vector<float3>& n) { normals_ = n; }
    // Normals from the triangles: each vertex gets the normalised sum of the (area-
    // weighted) face normals of the triangles that use it; a vertex no triangle uses,
    // and triangles naming a vertex that does not exist, contribute nothing.
    void RecalculateNormals() {
        std::vector<float3> sum(vertices_.size(), float3{});
        const size_t n = vertices_.size();
        for (size_t t = 0; t + 2 < triangles_.size(); t += 3) {
            const int a = triangles_[t], b = triangles_[t + 1], c = triangles_[t + 2];
            if (a < 0 || b < 0 || c < 0 || static_cast<size_t>(a) >= n || static_cast<size_t>(b) >= n ||
                static_cast<size_t>(c) >= n)
                continue;
            const float3 face = cross(vertices_[static_cast<size_t>(b)] - vertices_[static_cast<size_t>(a)],
                                      vertices_[static_cast<size_t>(c)] - vertices_[static_cast<size_t>(a)]);
            for (int v : {a, b, c})
                sum[static_cast<size_t>(v)] += face;
        }
        for (float3& v : sum)
            v = normalizesafe(v);
        normals_ = std::move(sum);
    }

private:
    std::vector<float3> vertices_;
    std::vector<float2> uv_;
    std::vector<int> triangles_;
    std::vector<float3> normals_;
};

} // namespace Engine
