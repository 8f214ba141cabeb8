/*
 * Keeps one shared input state that the platform side writes and the game polls. A press, mouse
 * release or wheel movement is stamped with the frame it counts for, and queries compare that
 * stamp with Time::frameCount(), so nothing needs clearing when a frame ends. Held flags change at
 * once, without waiting for the stamped frame. Touches sent between frames wait in a pending list,
 * which the first read from their frame onwards moves into place.
 */
#include "platform/engine/Input.h"

#include <array>
#include <stdexcept>

#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"

namespace Engine {

namespace {
// Must match the number of KeyCode enumerators, since their values index the key arrays; KeyIndex
// throws for a key beyond it.
constexpr size_t kKeyCount = 3;
struct InputState {
    float3 position;
    std::array<int, Input::ButtonCount> downFrame{}; // frame in which the press counts; 0 none
    std::array<bool, Input::ButtonCount> held{};
    std::array<int, Input::ButtonCount> upFrame{}; // frame in which the release counts; 0 none
    std::array<int, kKeyCount> keyDownFrame{};
    std::array<bool, kKeyCount> keyHeld{};
    float2 scroll;
    int scrollFrame = 0; // frame in which the wheel movement counts; 0 none
    std::vector<Touch> touches;
    std::vector<Touch> nextTouches; // sent between frames: reported from the next frame
    int touchFrame = 0;             // first frame of nextTouches
    bool multiTouch = false;
};
InputState& State() {
    static InputState s;
    return s;
}
size_t Index(int button) {
    if (button < 0 || button >= Input::ButtonCount)
        throw std::out_of_range("Input mouse button must be 0 to 2, got " + std::to_string(button));
    return static_cast<size_t>(button);
}
size_t KeyIndex(KeyCode key) {
    auto i = static_cast<size_t>(key);
    if (i >= kKeyCount)
        throw std::out_of_range("Input key out of range: " + std::to_string(i));
    return i;
}
// A press sent between frames counts for the next frame, one sent during a frame for that frame.
int PressFrame() {
    // With frameCount() at 7, a press between frames is stamped 8 and one during the frame 7.
    return Runtime::InFrame() ? Time::frameCount() : Time::frameCount() + 1;
}
} // namespace

float3 Input::mousePosition() {
    return State().position;
}
bool Input::GetMouseButtonDown(int button) {
    const int frame = State().downFrame[Index(button)];
    // Without the test for 0, a button never pressed would read as down while frameCount() is 0.
    return frame != 0 && frame == Time::frameCount();
}
bool Input::GetMouseButtonUp(int button) {
    const int frame = State().upFrame[Index(button)];
    return frame != 0 && frame == Time::frameCount();
}
bool Input::GetMouseButton(int button) {
    return State().held[Index(button)];
}
void Input::SetMousePosition(float3 position) {
    State().position = position;
}
void Input::PressMouseButton(int button) {
    const size_t i = Index(button);
    State().downFrame[i] = PressFrame();
    State().held[i] = true;
}
void Input::ReleaseMouseButton(int button) {
    const size_t i = Index(button);
    // The down stamp stays, so a press and release sent for the same frame report both down and up
    // in it.
    State().held[i] = false;
    State().upFrame[i] = PressFrame();
}

bool Input::GetKeyDown(KeyCode key) {
    const int frame = State().keyDownFrame[KeyIndex(key)];
    return frame != 0 && frame == Time::frameCount();
}
bool Input::GetKey(KeyCode key) {
    return State().keyHeld[KeyIndex(key)];
}
void Input::PressKey(KeyCode key) {
    const size_t i = KeyIndex(key);
    State().keyDownFrame[i] = PressFrame();
    State().keyHeld[i] = true;
}
void Input::ReleaseKey(KeyCode key) {
    State().keyHeld[KeyIndex(key)] = false;
}

float2 Input::mouseScrollDelta() {
    return State().scrollFrame == Time::frameCount() ? State().scroll : float2{};
}
void Input::ScrollMouseWheel(float2 delta) {
    // A second movement for the same frame replaces the first; they are not added up.
    State().scroll = delta;
    State().scrollFrame = PressFrame();
}

namespace {
// The fingers reported now: the pending list once its first frame has come.
const std::vector<Touch>& CurrentTouches() {
    InputState& s = State();
    // The test is >= and not ==, so a list still arrives when nobody read touches during its first
    // frame.
    if (s.touchFrame != 0 && Time::frameCount() >= s.touchFrame) {
        s.touches = std::move(s.nextTouches);
        s.nextTouches.clear();
        s.touchFrame = 0;
    }
    return s.touches;
}
int Reported(const std::vector<Touch>& touches) {
    const int n = static_cast<int>(touches.size());
    // The limit is applied on reading, so switching multi-touch on reveals the other fingers
    // already stored.
    return State().multiTouch || n < 1 ? n : 1;
}
} // namespace

int Input::touchCount() {
    return Reported(CurrentTouches());
}
Touch Input::GetTouch(int index) {
    const std::vector<Touch>& touches = CurrentTouches();
    if (index < 0 || index >= Reported(touches))
        throw std::out_of_range("Input touch index must be below touchCount " + std::to_string(Reported(touches)) +
                                ", got " + std::to_string(index));
    return touches[static_cast<size_t>(index)];
}
bool Input::multiTouchEnabled() {
    return State().multiTouch;
}
void Input::SetMultiTouchEnabled(bool enabled) {
    State().multiTouch = enabled;
}
void Input::SetTouches(std::vector<Touch> touches) {
    InputState& s = State();
    if (Runtime::InFrame()) {
        s.touches = std::move(touches);
        // A list still pending for this frame must go too, or the next read would put it over the
        // newer one.
        s.nextTouches.clear();
        s.touchFrame = 0;
        return;
    }
    s.nextTouches = std::move(touches);
    s.touchFrame = Time::frameCount() + 1;
}

namespace detail {
void ResetInput() {
    // Also turns multi-touch off and drops pending touches.
    State() = InputState{};
}
} // namespace detail

} // namespace Engine
