#pragma once

// A scroll view inside another: a drag that begins mostly across its own direction goes to
// the nearest enclosing CustomScrollRect instead, to its end (a vertical list holding
// horizontal rows scrolls on vertical drags that begin on a row).

#include "platform/engine/Object.h"
#include "platform/engine/ui/ScrollRect.h"

class CustomScrollRect : public Engine::ScrollRect {
public:
    enum class Direction { Horizontal = 0, Vertical = 1 };

    CustomScrollRect() = default;
    CustomScrollRect(const CustomScrollRect& other) : ScrollRect(other) {}

    Direction m_Direction() const { return horizontal ? Direction::Horizontal : Direction::Vertical; }
    Direction m_BeginDragDirection = Direction::Horizontal;
    // The nearest enclosing CustomScrollRect, found on first need.
    CustomScrollRect* m_Parent();

    void OnBeginDrag(const Engine::PointerEventData& data) override;
    void OnDrag(const Engine::PointerEventData& data) override;
    void OnEndDrag(const Engine::PointerEventData& data) override;

private:
    bool ToParent() { return m_Parent() && m_BeginDragDirection != m_Direction(); }
    Engine::Ref<CustomScrollRect> parent_;
    bool searched_ = false;
};
