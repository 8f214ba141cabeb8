#pragma once

// Pointer input as the platform reports it. Headless, the app or a test feeds it:
// a press sent between frames counts as "down" during the next frame, one sent during
// a frame counts for that frame. Positions are in screen pixels, origin bottom left.

#include "platform/math/Math.h"

namespace Engine {

class Input {
public:
    static constexpr int ButtonCount = 3;
    static float3 mousePosition();
    // True during the frame in which the button was pressed.
    static bool GetMouseButtonDown(int button);
    // True from the press until the release.
    static bool GetMouseButton(int button);

    // Platform side.
    static void SetMousePosition(float3 position);
    static void PressMouseButton(int button);
    static void ReleaseMouseButton(int button);
};

namespace detail {
void ResetInput();
}

} // namespace Engine
