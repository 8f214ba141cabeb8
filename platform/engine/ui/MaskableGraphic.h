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
        if (auto* rect = GetComponent<RectTransform>())
            return rect->WorldBounds();
        const float3 p = transform().position();
        return {p.x, p.y, 0.0f, 0.0f};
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
