#pragma once

// How a draw of renderers is made: the shader pass tag it draws, the order, and an
// optional material (and its pass) drawn instead of each renderer's own.

#include <string>
#include <utility>

namespace Engine {

class Material;

// Orders of drawn renderers (flags).
struct SortingCriteria {
    enum : int {
        None = 0,
        SortingLayer = 1,
        RenderQueue = 2,
        BackToFront = 4,
        QuantizedFrontToBack = 8,
        OptimizeStateChanges = 16,
        CanvasOrder = 32,
        CommonOpaque = SortingLayer | RenderQueue | QuantizedFrontToBack | OptimizeStateChanges | CanvasOrder,
        CommonTransparent = SortingLayer | RenderQueue | BackToFront | OptimizeStateChanges,
    };
};

struct DrawingSettings {
    DrawingSettings() = default;
    DrawingSettings(std::string shaderPassName_, int sorting_)
        : shaderPassName(std::move(shaderPassName_)), sorting(sorting_) {}

    std::string shaderPassName;
    int sorting = SortingCriteria::None;
    const Material* overrideMaterial = nullptr;
    int overrideMaterialPassIndex = 0;
};

} // namespace Engine
