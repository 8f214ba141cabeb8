#pragma once

// Alpha and pointer blocking for a UI object and everything under it. State only
// while headless: the event code may read blocksRaycasts.

#include "platform/engine/Component.h"

namespace Engine {

class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};

} // namespace Engine
