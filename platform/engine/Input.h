#pragma once

// Pointer and key input as the platform reports it. Headless, the app or a test feeds it:
// a press sent between frames counts as "down" during the next frame, one sent during
// a frame counts for that frame. Positions are in screen pixels, origin bottom left.

#include <vector>

#include "platform/math/Math.h"

namespace Engine {

// The keys the game reads.
enum class KeyCode { Space, Escape, Return };

// The stage of a finger on the screen in the current frame.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen: where it is (screen pixels) and its stage this frame.
struct Touch {
    int fingerId = 0;
    float2 position;
    TouchPhase phase = TouchPhase::Began;
};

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

    // The wheel's movement in the current frame (y: up positive); zero in other frames.
    static float2 mouseScrollDelta();

    // The fingers on the screen in the current frame, in the order the platform gave.
    static int touchCount();
    // Throws std::out_of_range outside 0..touchCount()-1.
    static Touch GetTouch(int index);
    // Whether the platform reports more than one finger; off at start.
    static bool multiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);

    // Platform side.
    static void SetMousePosition(float3 position);
    static void PressMouseButton(int button);
    static void ReleaseMouseButton(int button);
    static void PressKey(KeyCode key);
    static void ReleaseKey(KeyCode key);
    // Counts, like a press, for one frame.
    static void ScrollMouseWheel(float2 delta);
    // The fingers of the next frame (the current one when sent during a frame); they stay
    // until replaced, so a test sends each frame's stages. With multi-touch off only the
    // first finger is reported.
    static void SetTouches(std::vector<Touch> touches);
};

namespace detail {
void ResetInput();
}

} // namespace Engine
