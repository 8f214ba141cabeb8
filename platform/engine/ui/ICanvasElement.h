#pragma once

#include <string>

namespace Engine {

class Transform;

// What the canvas update registry rebuilds: a graphic's mesh or a layout.
class ICanvasElement {
public:
    virtual ~ICanvasElement() = default;
    virtual Transform* ElementTransform() = 0;
    // True once the engine object behind the element is destroyed.
    virtual bool IsDestroyed() const = 0;
    // The name of the canvas the element draws on ("" when none).
    virtual std::string CanvasName() const = 0;
    virtual void Rebuild() = 0;
};

} // namespace Engine
