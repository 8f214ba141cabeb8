#pragma once

// A UI graphic that a clipper (a rectangular mask) can cull and clip: the clipper hands
// it the clip rectangle in canvas space each time its rectangle changes. Headless the
// canvas sits at the origin unscaled, so canvas space is the world's x and y; nothing
// draws, the cull flag and the clip rectangle are kept for the renderer and tests.

#include "platform/engine/GUI.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/RectTransform.h"

namespace Engine {

class MaskableGraphic : public Graphic {
public:
    MaskableGraphic() = default;
    MaskableGraphic(const MaskableGraphic& other) : Graphic(other), maskable(other.maskable) {}

    // Whether masks act on it.
    bool maskable = true;

    // Culled when the clip rectangle is not valid or does not overlap the graphic.
    virtual void Cull(Rect clipRect, bool validRect) { culled_ = !validRect || !Overlaps(clipRect, CanvasRect()); }
    // A valid rectangle clips the graphic to it; an invalid one ends the clipping.
    virtual void SetClipRect(Rect clipRect, bool validRect) {
        clipping_ = validRect;
        clipRect_ = validRect ? clipRect : Rect{};
    }

    bool culled() const { return culled_; }
    bool rectClipping() const { return clipping_; }
    Rect clipRect() const { return clipRect_; }

private:
    Rect CanvasRect() const {
        auto* rect = GetComponent<RectTransform>();
        const float3 p = transform().position();
        if (!rect)
            return {p.x, p.y, 0.0f, 0.0f};
        float3 c[4];
        rect->GetWorldCorners(c);
        float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
        for (const float3& q : c) {
            x0 = q.x < x0 ? q.x : x0;
            x1 = q.x > x1 ? q.x : x1;
            y0 = q.y < y0 ? q.y : y0;
            y1 = q.y > y1 ? q.y : y1;
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }
    // Edges touching count as overlapping.
    static bool Overlaps(const Rect& a, const Rect& b) {
        return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height && b.y <= a.y + a.height;
    }

    bool culled_ = false;
    bool clipping_ = false;
    Rect clipRect_;
};

} // namespace Engine
