#pragma once

// Pointer and key input as the platform reports it. Headless, the app or a test feeds it:
// a press sent between frames counts as "down" during the next frame, one sent during
// a frame counts for that frame. Positions are in screen pixels, origin bottom left.

#include "platform/math/Math.h"

namespace Engine {

// The keys the game reads.
enum class KeyCode { Space, Escape, Return };

class Input {
public:
    static constexpr int ButtonCount = 3;
    static float3 mousePosition();
    // True during the frame in which the button was pressed.
    static bool GetMouseButtonDown(int button);
    // True during the frame in which the button was released.
    static bool GetMouseButtonUp(int button);
    // True from the press until the release.
    static bool GetMouseButton(int button);

    // True during the frame in which the key was pressed.
    static bool GetKeyDown(KeyCode key);
    // True from the press until the release.
    static bool GetKey(KeyCode key);

    // Platform side.
    static void SetMousePosition(float3 position);
    static void PressMouseButton(int button);
    static void ReleaseMouseButton(int button);
    static void PressKey(KeyCode key);
    static void ReleaseKey(KeyCode key);
};

namespace detail {
void ResetInput();
}

} // namespace Engine
