#pragma once

// The rectangle of a UI object, laid on its transform: size and pivot (0..1 of the
// size; the rectangle spans -pivot × size to (1 - pivot) × size in local space).

#include "platform/engine/Component.h"
#include "platform/engine/GUI.h"
#include "platform/engine/Transform.h"
#include "platform/math/Math.h"

namespace Engine {

class RectTransform : public Component {
public:
    float2 sizeDelta{100.0f, 100.0f};
    float2 pivot{0.5f, 0.5f};

    Rect rect() const { return {-pivot.x * sizeDelta.x, -pivot.y * sizeDelta.y, sizeDelta.x, sizeDelta.y}; }
    float3 anchoredPosition() const { return transform().localPosition(); }
    void SetAnchoredPosition(float3 p) { transform().SetLocalPosition(p); }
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
};

} // namespace Engine
