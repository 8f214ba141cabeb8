/*
 * Gathers the maskable graphics below the object into a list on waking and passes both mask calls
 * on through it, so a graphic added later is reached only after UpdateMaskableList runs again.
 */
#include "ui/RectClipProxy.h"

#include "platform/engine/GameObject.h"

void RectClipProxy::Awake() {
    SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    UpdateMaskableList();
}

void RectClipProxy::UpdateMaskableList() {
    _maskableList.clear();
    for (Engine::MaskableGraphic* g : gameObject()->GetComponentsInChildren<Engine::MaskableGraphic>(true))
        _maskableList.emplace_back(g);
}

void RectClipProxy::Cull(Engine::Rect clipRect, bool validRect) {
    MaskableGraphic::Cull(clipRect, validRect);
    // The list can hold this object too; without the g != this test the call would recurse
    // endlessly.
    for (const auto& ref : _maskableList)
        if (Engine::MaskableGraphic* g = ref.Get(); g && g != this)
            g->Cull(clipRect, validRect);
}

void RectClipProxy::SetClipRect(Engine::Rect clipRect, bool validRect) {
    MaskableGraphic::SetClipRect(clipRect, validRect);
    for (const auto& ref : _maskableList)
        if (Engine::MaskableGraphic* g = ref.Get(); g && g != this)
            g->SetClipRect(clipRect, validRect);
}
