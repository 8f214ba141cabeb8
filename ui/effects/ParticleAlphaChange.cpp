/*
 * Records the starting values of chosen material properties, then writes them back scaled by
 * alpha. LateUpdate picks up changes to the public alpha field, while SetAlpha applies at once and
 * sets lastAlpha so that the next LateUpdate need not repeat the work. Both collect first if
 * nothing is recorded yet.
 */
#include "ui/effects/ParticleAlphaChange.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/ParticleSystemRenderer.h"

void ParticleAlphaChange::Collect(bool force) {
    if (!force && !alphaMatDatas.empty())
        return;
    alphaMatDatas.clear();
    if (propertys.empty())
        propertys = {{"_ColorSTR", false}, {"_TintColor", true}};
    for (Engine::ParticleSystemRenderer* r :
         gameObject()->GetComponentsInChildren<Engine::ParticleSystemRenderer>(true)) {
        r->material(); // the renderer's own instance from now on
        std::shared_ptr<Engine::Material> mat = r->sharedMaterial();
        for (const ParticleAlphaMatProperty& p : propertys) {
            if (p.IsColor && mat->HasColor(p.Name))
                alphaMatDatas.push_back({p, mat->GetColor(p.Name), mat});
            else if (!p.IsColor && mat->HasFloat(p.Name))
                alphaMatDatas.push_back({p, {1.0f, 1.0f, 1.0f, mat->GetFloat(p.Name)}, mat});
        }
    }
}

// Scales from the recorded value, not the current one, so repeated calls do not compound: 0.8 at
// alpha 0.5 gives 0.4 every time.
void ParticleAlphaChange::Apply() {
    for (const ParticleAlphaMatData& d : alphaMatDatas) {
        if (d.Property.IsColor)
            d.Mat->SetColor(d.Property.Name, {d.OriColor.x, d.OriColor.y, d.OriColor.z, d.OriColor.w * alpha});
        else
            d.Mat->SetFloat(d.Property.Name, d.OriColor.w * alpha);
    }
}

void ParticleAlphaChange::LateUpdate() {
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    if (alpha == lastAlpha)
        return;
    Collect(false);
    lastAlpha = alpha;
    Apply();
}

void ParticleAlphaChange::SetAlpha(float a) {
    Collect(false);
    alpha = lastAlpha = a;
    Apply();
}

// Restores full alpha before recording anew; otherwise a faded 0.4 would be taken as the original
// value. With nothing recorded, alpha is left as it is.
void ParticleAlphaChange::RefreshAllMat() {
    if (!alphaMatDatas.empty())
        SetAlpha(1.0f);
    Collect(true);
}
