#pragma once

// A UI child that follows one slot of a skeletal animation.

#include "platform/engine/Object.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/RectTransform.h"

struct SlotNodeData {
    int slot = -1; // index into the skeleton's slots
    Engine::Ref<Engine::RectTransform> slotTrans;
    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    Engine::Ref<Engine::Graphic> graphic; // the child's image, else its text
    bool isButton = false;
};
