#pragma once

// The vertices of a UI graphic's mesh while mesh modifiers work on it. A mesh is quads
// (four vertices each: top-left, top-right, bottom-right, bottom-left) until a modifier
// writes a triangle stream back; the stream form has every triangle's three vertices.

#include <cstddef>
#include <stdexcept>
#include <vector>

#include "platform/engine/ui/UIVertex.h"

namespace Engine {

class VertexHelper {
public:
    VertexHelper() = default;
    explicit VertexHelper(std::vector<UIVertex> vertices) : vertices_(std::move(vertices)) {}

    int currentVertCount() const { return static_cast<int>(vertices_.size()); }
    void AddVert(const UIVertex& v) { vertices_.push_back(v); }
    void PopulateUIVertex(UIVertex& v, int i) const { v = vertices_.at(static_cast<size_t>(i)); }
    void SetUIVertex(const UIVertex& v, int i) { vertices_.at(static_cast<size_t>(i)) = v; }
    void Clear() {
        vertices_.clear();
        triangles_ = false;
    }
    // The mesh as triangles: each quad as (0, 1, 2) and (2, 3, 0); a stream written back as is.
    void GetUIVertexStream(std::vector<UIVertex>& stream) const {
        stream.clear();
        if (triangles_) {
            stream = vertices_;
            return;
        }
        static constexpr size_t kQuad[6] = {0, 1, 2, 2, 3, 0};
        stream.reserve(vertices_.size() / 4 * 6);
        for (size_t q = 0; q + 3 < vertices_.size(); q += 4)
            for (size_t i : kQuad)
                stream.push_back(vertices_[q + i]);
    }
    // Replaces the mesh by a triangle stream.
    void AddUIVertexTriangleStream(const std::vector<UIVertex>& stream) {
        vertices_ = stream;
        triangles_ = true;
    }
    bool isTriangleStream() const { return triangles_; }
    const std::vector<UIVertex>& vertices() const { return vertices_; }

private:
    std::vector<UIVertex> vertices_;
    bool triangles_ = false;
};

} // namespace Engine
