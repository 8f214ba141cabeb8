#include "platform/engine/Input.h"

#include <array>
#include <stdexcept>

#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"

namespace Engine {

namespace {
constexpr size_t kKeyCount = 3;
struct InputState {
    float3 position;
    std::array<int, Input::ButtonCount> downFrame{}; // frame in which the press counts; 0 none
    std::array<bool, Input::ButtonCount> held{};
    std::array<int, Input::ButtonCount> upFrame{}; // frame in which the release counts; 0 none
    std::array<int, kKeyCount> keyDownFrame{};
    std::array<bool, kKeyCount> keyHeld{};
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
    return Runtime::InFrame() ? Time::frameCount() : Time::frameCount() + 1;
}
} // namespace

float3 Input::mousePosition() {
    return State().position;
}
bool Input::GetMouseButtonDown(int button) {
    const int frame = State().downFrame[Index(button)];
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

namespace detail {
void ResetInput() {
    State() = InputState{};
}
} // namespace detail

} // namespace Engine
