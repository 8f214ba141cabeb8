#pragma once

// Lets pointer events find the graphics of the canvas on its object. Headless the
// event code walks the canvases itself; the component marks the canvas as one that
// receives them.

#include "platform/engine/Component.h"

namespace Engine {

class GraphicRaycaster : public Component {};

} // namespace Engine
