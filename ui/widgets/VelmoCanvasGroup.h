#pragma once

// A group alpha that also fades text shadows: every canvas renderer below takes `alpha`,
// every shadow below its alpha at collection × f(alpha), f the shadow curve (when used and
// it has more than one key) or a⁴.

#include <vector>

#include "platform/engine/AnimationCurve.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/ui/CanvasRenderer.h"
#include "platform/engine/ui/Shadow.h"

class VelmoCanvasGroup : public Engine::Component {
public:
    VelmoCanvasGroup() = default;
    VelmoCanvasGroup(const VelmoCanvasGroup& other)
        : Component(other), alpha(other.alpha), includeInactive(other.includeInactive),
          UseShadowCurve(other.UseShadowCurve), ShadowCurve(other.ShadowCurve) {}

    float alpha = 1.0f;
    float _lastAlpha = -1.0f;
    bool includeInactive = false;
    bool UseShadowCurve = false;
    Engine::AnimationCurve ShadowCurve = DefaultCurve();

    struct ShadowEntry {
        Engine::Ref<Engine::Shadow> shadow;
        float alpha = 1.0f; // its effect colour's alpha at collection
    };
    const std::vector<Engine::Ref<Engine::CanvasRenderer>>& renderers() const { return renderers_; }
    const std::vector<ShadowEntry>& shadows() const { return shadows_; }

    // alpha 1, then collects the renderers and shadows anew.
    void RefreshAllComponents();
    // The ease-in-out curve from (0, 0) to (1, 1).
    static Engine::AnimationCurve DefaultCurve();

protected:
    void Awake() override;
    void Update() override;

private:
    void Collect();
    void Apply();
    float ShadowFactor(float a) const;

    std::vector<Engine::Ref<Engine::CanvasRenderer>> renderers_;
    std::vector<ShadowEntry> shadows_;
};
