#pragma once

#include "platform/engine/Component.h"

namespace Engine {

// The root of a UI tree; its graphics draw on it.
class Canvas : public Component {};

} // namespace Engine
