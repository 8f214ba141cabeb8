/*
 * Spreads one alpha over the canvas renderers and shadows found by Collect. Update calls Apply
 * only when alpha has moved away from _lastAlpha, which starts at -1 so that the first update
 * applies. Children added later are not reached until RefreshAllComponents.
 */
#include "ui/widgets/VelmoCanvasGroup.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/GameObject.h"
#include "ui/detail/Approximately.h"

Engine::AnimationCurve VelmoCanvasGroup::DefaultCurve() {
    return Engine::AnimationCurve({{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
}

void VelmoCanvasGroup::Collect() {
    renderers_.clear();
    shadows_.clear();
    for (Engine::CanvasRenderer* r : gameObject()->GetComponentsInChildren<Engine::CanvasRenderer>(includeInactive))
        renderers_.emplace_back(r);
    for (Engine::Shadow* s : gameObject()->GetComponentsInChildren<Engine::Shadow>(includeInactive))
        shadows_.push_back({s, s->effectColor().a});
}

void VelmoCanvasGroup::Awake() {
    Collect();
    if (ShadowCurve.keys.size() <= 1)
        ShadowCurve = DefaultCurve();
}

void VelmoCanvasGroup::Update() {
    if (UIDetail::Approximately(alpha, _lastAlpha))
        return;
    _lastAlpha = alpha;
    Apply();
}

float VelmoCanvasGroup::ShadowFactor(float a) const {
    if (UseShadowCurve && ShadowCurve.keys.size() > 1)
        return std::clamp(ShadowCurve.Evaluate(std::clamp(a, 0.0f, 1.0f)), 0.0f, 1.0f);
    // Shadows fade faster than the rest: alpha 0.5 gives 0.0625, so a shadow collected at 0.8 is
    // drawn at 0.05.
    return a * a * a * a;
}

void VelmoCanvasGroup::Apply() {
    for (const auto& r : renderers_)
        if (Engine::CanvasRenderer* c = r.Get())
            c->SetAlpha(alpha);
    const float f = ShadowFactor(alpha);
    for (const ShadowEntry& e : shadows_)
        if (Engine::Shadow* s = e.shadow.Get()) {
            Engine::Color c = s->effectColor();
            c.a = f * e.alpha;
            s->SetEffectColor(c);
        }
}

// Apply comes before Collect because the a⁴ factor is 1 at alpha 1, which puts the shadows back to
// their recorded alpha. Collecting first would record faded values and fade them twice. _lastAlpha
// of -1 makes the next Update reach newly found children.
void VelmoCanvasGroup::RefreshAllComponents() {
    alpha = 1.0f;
    _lastAlpha = -1.0f;
    Apply();
    Collect();
}
