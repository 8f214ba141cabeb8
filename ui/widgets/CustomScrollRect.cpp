/*
 * Sends each drag either to this view or to the enclosing one. OnBeginDrag stores the direction
 * once, so the later drag and end calls take the same route. The parent's own overrides are
 * called, so a drag can climb further.
 */
#include "ui/widgets/CustomScrollRect.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

CustomScrollRect* CustomScrollRect::m_Parent() {
    if (!searched_) {
        // Set before the walk, so a search that finds nothing is not repeated either.
        searched_ = true;
        for (Engine::Transform* t = transform().parent(); t; t = t->parent())
            if (auto* p = t->gameObject()->GetComponent<CustomScrollRect>()) {
                parent_ = p;
                break;
            }
    }
    return parent_.Get();
}

void CustomScrollRect::OnBeginDrag(const Engine::PointerEventData& data) {
    // A delta of (3, -5) counts as vertical, and so does a tie.
    if (m_Parent())
        m_BeginDragDirection =
            std::fabs(data.delta.x) > std::fabs(data.delta.y) ? Direction::Horizontal : Direction::Vertical;
    if (ToParent())
        m_Parent()->OnBeginDrag(data);
    else
        ScrollRect::OnBeginDrag(data);
}

void CustomScrollRect::OnDrag(const Engine::PointerEventData& data) {
    if (ToParent())
        m_Parent()->OnDrag(data);
    else
        ScrollRect::OnDrag(data);
}

void CustomScrollRect::OnEndDrag(const Engine::PointerEventData& data) {
    if (ToParent())
        m_Parent()->OnEndDrag(data);
    else
        ScrollRect::OnEndDrag(data);
}
