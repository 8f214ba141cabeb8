#pragma once

// A scroll view: dragging moves its content (horizontally and/or vertically) and
// raises onValueChanged with the content's local position. Drags reach it and every
// other drag handler on its object through ExecuteDrag.

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/ui/PointerEventData.h"
#include "platform/engine/ui/RectTransform.h"

namespace Engine {

class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    ScrollRect() = default;
    ScrollRect(const ScrollRect& other)
        : Component(other), content(other.content), viewport(other.viewport), horizontal(other.horizontal),
          vertical(other.vertical), dragging_(false) {}

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = false;
    Event<float2> onValueChanged;

    bool dragging() const { return dragging_; }

    void OnBeginDrag(const PointerEventData&) override { dragging_ = true; }
    void OnDrag(const PointerEventData& data) override {
        RectTransform* c = content.Get();
        if (!c || !dragging_)
            return;
        float3 p = c->transform().localPosition();
        if (horizontal)
            p.x += data.delta.x;
        if (vertical)
            p.y += data.delta.y;
        c->transform().SetLocalPosition(p);
        onValueChanged.Invoke(float2{p.x, p.y});
    }
    void OnEndDrag(const PointerEventData&) override { dragging_ = false; }

    enum class DragPhase { Begin, Drag, End };
    // Hands a drag event to every drag handler on the object, in component order.
    static void ExecuteDrag(GameObject* target, DragPhase phase, const PointerEventData& data);

private:
    bool dragging_ = false;
};

} // namespace Engine
