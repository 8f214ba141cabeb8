#pragma once

#include "platform/engine/Component.h"

namespace Engine {

// The root of a UI tree; its graphics draw on it. A nested canvas that overrides
// sorting draws in its own order instead of its parent's.
class Canvas : public Component {
public:
    bool overrideSorting = false;
    int sortingOrder = 0;
};

} // namespace Engine
