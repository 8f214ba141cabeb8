#pragma once

// An invisible maskable graphic that hands the culling and clip rectangle a mask gives it
// on to every maskable graphic below it (inactive ones too), so content that is not its
// child in the mask's eyes is clipped with it.

#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/ui/MaskableGraphic.h"

class RectClipProxy : public Engine::MaskableGraphic {
public:
    RectClipProxy() = default;
    RectClipProxy(const RectClipProxy& other) : MaskableGraphic(other) {}

    void Cull(Engine::Rect clipRect, bool validRect) override;
    void SetClipRect(Engine::Rect clipRect, bool validRect) override;
    // Collects the graphics below again.
    void UpdateMaskableList();

    // Graphics gone since they were collected are skipped.
    std::vector<Engine::Ref<Engine::MaskableGraphic>> _maskableList;

protected:
    void Awake() override;
};
