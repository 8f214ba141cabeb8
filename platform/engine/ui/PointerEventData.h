#pragma once

#include "platform/math/Math.h"

namespace Engine {

// One pointer event: where the pointer is, how far it moved this frame, (for a press)
// where it went down, in which frame and at what game time, and which pointer it is
// (0 the first finger, -1 the left mouse button).
struct PointerEventData {
    float2 position{};
    float2 delta{};
    float2 pressPosition{};
    int frameCount = 0;
    float time = 0.0f;
    int pointerId = -1;
};

// Told when the pointer goes down on the handler's UI rectangle: the topmost active
// one under the pointer (the last in update order), in the frame's input phase.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& data) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& data) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& data) = 0;
};

} // namespace Engine
