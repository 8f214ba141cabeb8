#pragma once

// The rectangle of a UI object, laid on its transform: size and pivot (0..1 of the
// size; the rectangle spans -pivot × size to (1 - pivot) × size in local space).
// Anchors are kept for the layout code; headless nothing lays the rectangle out, so
// the edge offsets are those of a rectangle whose anchors meet at one point.

#include "platform/engine/Component.h"
#include "platform/engine/GUI.h"
#include "platform/engine/Transform.h"
#include "platform/math/Math.h"

namespace Engine {

class RectTransform : public Component {
public:
    float2 sizeDelta{100.0f, 100.0f};
    float2 pivot{0.5f, 0.5f};
    float2 anchorMin{0.5f, 0.5f};
    float2 anchorMax{0.5f, 0.5f};

    // Lower-left and upper-right edges relative to the anchor point; setting one moves
    // that edge only (size and position change, the other edge stays).
    float2 offsetMin() const {
        float3 p = anchoredPosition();
        return {p.x - sizeDelta.x * pivot.x, p.y - sizeDelta.y * pivot.y};
    }
    float2 offsetMax() const {
        float3 p = anchoredPosition();
        return {p.x + sizeDelta.x * (1.0f - pivot.x), p.y + sizeDelta.y * (1.0f - pivot.y)};
    }
    void SetOffsetMin(float2 v) {
        float2 d = v - offsetMin();
        sizeDelta -= d;
        MoveBy({d.x * (1.0f - pivot.x), d.y * (1.0f - pivot.y)});
    }
    void SetOffsetMax(float2 v) {
        float2 d = v - offsetMax();
        sizeDelta += d;
        MoveBy({d.x * pivot.x, d.y * pivot.y});
    }

    Rect rect() const { return {-pivot.x * sizeDelta.x, -pivot.y * sizeDelta.y, sizeDelta.x, sizeDelta.y}; }
    float3 anchoredPosition() const { return transform().localPosition(); }
    void SetAnchoredPosition(float3 p) { transform().SetLocalPosition(p); }
    // Whether the screen point lies on the rectangle (its world corners in x and y).
    bool Contains(float2 point) const {
        const Rect r = WorldBounds();
        return point.x >= r.x && point.x <= r.x + r.width && point.y >= r.y && point.y <= r.y + r.height;
    }
    // The smallest rectangle in world x and y holding the world corners.
    Rect WorldBounds() const {
        float3 c[4];
        GetWorldCorners(c);
        float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
        for (const float3& p : c) {
            x0 = p.x < x0 ? p.x : x0;
            x1 = p.x > x1 ? p.x : x1;
            y0 = p.y < y0 ? p.y : y0;
            y1 = p.y > y1 ? p.y : y1;
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }
    // World corners: bottom left, top left, top right, bottom right.
    void GetWorldCorners(float3 corners[4]) const {
        Rect r = rect();
        const float3 local[4] = {{r.x, r.y, 0.0f},
                                 {r.x, r.y + r.height, 0.0f},
                                 {r.x + r.width, r.y + r.height, 0.0f},
                                 {r.x + r.width, r.y, 0.0f}};
        for (int i = 0; i < 4; ++i)
            corners[i] = transform().TransformPoint(local[i]);
    }

private:
    void MoveBy(float2 d) {
        float3 p = anchoredPosition();
        SetAnchoredPosition({p.x + d.x, p.y + d.y, p.z});
    }
};

} // namespace Engine
