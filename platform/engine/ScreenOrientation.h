#pragma once

namespace Engine {

// Which way up the screen is held.
enum class ScreenOrientation : int { Portrait = 1, PortraitUpsideDown = 2, LandscapeLeft = 3, LandscapeRight = 4 };

} // namespace Engine
