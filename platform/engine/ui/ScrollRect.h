#pragma once

// A scroll view: dragging moves its content (horizontally and/or vertically) and
// raises onValueChanged with the content's local position; a move by its position
// setter is raised late in the frame, once, when the content has moved since. Drags reach it and every
// other drag handler on its object through ExecuteDrag.

#include <algorithm>
#include <optional>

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

    // The content's horizontal place, 0 at its left end to 1 at its right end: the
    // content (its left edge at its local x 0) moved left by the share of its width
    // beyond the view (the viewport's, else this object's rectangle). 0 when the
    // content is no wider than the view. Setting it moves the content (not clamped)
    // and onValueChanged follows late in the frame.
    float horizontalNormalizedPosition() const {
        const float beyond = HiddenWidth();
        RectTransform* c = content.Get();
        return c && beyond > 0.0f ? -c->transform().localPosition().x / beyond : 0.0f;
    }
    void SetHorizontalNormalizedPosition(float value) {
        RectTransform* c = content.Get();
        if (!c)
            return;
        float3 p = c->transform().localPosition();
        const float x = -value * std::max(HiddenWidth(), 0.0f);
        if (x == p.x)
            return;
        p.x = x;
        c->transform().SetLocalPosition(p);
    }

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
        notified_ = p;
        onValueChanged.Invoke(float2{p.x, p.y});
    }
    void OnEndDrag(const PointerEventData&) override { dragging_ = false; }

    enum class DragPhase { Begin, Drag, End };
    // Hands a drag event to every drag handler on the object, in component order.
    static void ExecuteDrag(GameObject* target, DragPhase phase, const PointerEventData& data);

protected:
    void LateUpdate() override {
        RectTransform* c = content.Get();
        if (!c)
            return;
        const float3 p = c->transform().localPosition();
        if (notified_ && p.x == notified_->x && p.y == notified_->y)
            return;
        const bool first = !notified_;
        notified_ = p;
        if (!first)
            onValueChanged.Invoke(float2{p.x, p.y});
    }

private:
    float HiddenWidth() const {
        RectTransform* c = content.Get();
        RectTransform* view = viewport.Get() ? viewport.Get() : GetComponent<RectTransform>();
        return c && view ? c->sizeDelta.x - view->sizeDelta.x : 0.0f;
    }
    bool dragging_ = false;
    // The content's position when last raised (none before the first late update).
    std::optional<float3> notified_;
};

} // namespace Engine
