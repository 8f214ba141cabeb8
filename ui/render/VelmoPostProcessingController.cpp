/*
 * Copies one controller's bloom and FXAA settings into the static fields of
 * BloomWithAlphaRenderFeature, so the last write wins whichever controller made it. It also moves
 * object trees to a layer and asks the device which formats it can blend into.
 */
#include "ui/render/VelmoPostProcessingController.h"

#include "platform/engine/Transform.h"
#include "platform/engine/render/SystemInfo.h"
#include "ui/render/BloomWithAlphaRenderFeature.h"

// Later changes to the fields have no effect until this runs again.
void VelmoPostProcessingController::Reset() {
    using F = BloomWithAlphaRenderFeature;
    F::EnableBloom = enableBloom;
    F::EnableFXAA = enableFXAA;
    F::Threshold = threshold;
    F::Intensity = intensity;
}

void VelmoPostProcessingController::ResetByGo(Engine::GameObject* go) {
    if (auto* c = go ? go->GetComponent<VelmoPostProcessingController>() : nullptr) {
        c->Reset();
        return;
    }
    // Only the switches go off; Threshold and Intensity keep the values last written.
    BloomWithAlphaRenderFeature::EnableBloom = false;
    BloomWithAlphaRenderFeature::EnableFXAA = false;
}

// An inactive child is skipped with its whole subtree, while the object passed in takes the layer
// even if it is inactive.
void VelmoPostProcessingController::Resetlayer(Engine::GameObject* go, int layer) {
    if (!go)
        return;
    go->layer = layer;
    for (int i = 0; i < go->transform().childCount(); ++i) {
        Engine::GameObject* child = go->transform().GetChild(i)->gameObject();
        if (child->activeSelf())
            Resetlayer(child, layer);
    }
}

bool VelmoPostProcessingController::CheckASTC6X6() {
    return Engine::SystemInfo::IsFormatSupported(Engine::GraphicsFormat::RGBA_ASTC6X6_UFloat,
                                                 Engine::FormatUsage::Blend);
}
bool VelmoPostProcessingController::Check16SF() {
    return Engine::SystemInfo::IsFormatSupported(Engine::GraphicsFormat::R16G16B16A16_SFloat,
                                                 Engine::FormatUsage::Blend);
}
bool VelmoPostProcessingController::Check8UF() {
    return Engine::SystemInfo::IsFormatSupported(Engine::GraphicsFormat::R8G8B8A8_UNorm, Engine::FormatUsage::Blend);
}
