#pragma once

// The editor's selection: the object whose selected overlays are drawn. Held by
// reference, so a destroyed object reads as no selection.

#include "platform/engine/Object.h"

namespace Engine {

class GameObject;

class Selection {
public:
    static GameObject* activeGameObject();
    static void SetActiveGameObject(GameObject* go);
};

} // namespace Engine
