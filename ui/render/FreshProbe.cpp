/*
 * Switches the reflection probes to refresh on request at start, then renders them together on the
 * chosen frames, passing over destroyed ones.
 */
#include "ui/render/FreshProbe.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

void FreshProbe::Start() {
    probes.clear();
    for (Engine::ReflectionProbe* p : gameObject()->GetComponentsInChildren<Engine::ReflectionProbe>()) {
        p->refreshMode = Engine::ReflectionProbe::RefreshMode::ViaScripting;
        p->cullingMask = layerMask;
        probes.emplace_back(p);
    }
}

void FreshProbe::Update() {
    // With 60, frames 60 and 120 render; the zero test must come first.
    if (freshCount == 0 || Engine::Time::frameCount() % freshCount != 0)
        return;
    for (const auto& p : probes)
        if (Engine::ReflectionProbe* probe = p.Get())
            probe->RenderProbe();
}
