/*
 * Poses an object by writing curve values into transforms. For each curve the target is found by
 * path, the curve is evaluated at the clamped time, and the property name decides which vector and
 * which axis receive the value.
 */
#include "platform/engine/AnimationClip.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace Engine {

namespace {
// Component index of ".x", ".y", ".z" after the prefix; -1 when the property is not of it.
int Axis(const std::string& property, std::string_view prefix) {
    // The length test comes first, so that the later index and back() stay in range:
    // "localPosition.x" has 13 + 2 characters and gives 0, while "localPosition.w" passes this
    // test but gives -1.
    if (property.size() != prefix.size() + 2 || property.compare(0, prefix.size(), prefix) != 0 ||
        property[prefix.size()] != '.')
        return -1;
    const char c = property.back();
    return c == 'x' ? 0 : c == 'y' ? 1 : c == 'z' ? 2 : -1;
}
void SetAxis(float3& v, int axis, float value) {
    (axis == 0 ? v.x : axis == 1 ? v.y : v.z) = value;
}
} // namespace

void AnimationClip::SampleAnimation(GameObject& go, float time) const {
    const float t = std::clamp(time, 0.0f, std::max(0.0f, length));
    for (const AnimationClipCurve& c : curves) {
        Transform* target = c.path.empty() ? &go.transform() : go.transform().Find(c.path);
        if (!target)
            continue;
        const float value = c.curve.Evaluate(t);
        if (int a = Axis(c.property, "localPosition"); a >= 0) {
            // Reads the whole vector and changes one axis, so separate x, y and z curves add up to
            // one pose.
            float3 p = target->localPosition();
            SetAxis(p, a, value);
            target->SetLocalPosition(p);
        } else if (int s = Axis(c.property, "localScale"); s >= 0) {
            float3 p = target->localScale();
            SetAxis(p, s, value);
            target->SetLocalScale(p);
        } else if (int e = Axis(c.property, "localEulerAngles"); e >= 0) {
            float3 p = target->localEulerAngles();
            SetAxis(p, e, value);
            target->SetLocalEulerAngles(p);
        }
    }
}

} // namespace Engine
