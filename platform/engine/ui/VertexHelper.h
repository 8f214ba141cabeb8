#pragma once

// The vertices of a UI graphic's mesh while mesh modifiers work on it.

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
    void Clear() { vertices_.clear(); }
    const std::vector<UIVertex>& vertices() const { return vertices_; }

private:
    std::vector<UIVertex> vertices_;
};

} // namespace Engine
