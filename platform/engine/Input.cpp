#include "platform/engine/Input.h"

#include <array>
#include <stdexcept>

#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"

namespace Engine {

namespace {
struct InputState {
    float3 position;
    std::array<int, Input::ButtonCount> downFrame{}; // frame in which the press counts; 0 none
    std::array<bool, Input::ButtonCount> held{};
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
} // namespace

float3 Input::mousePosition() {
    return State().position;
}
bool Input::GetMouseButtonDown(int button) {
    const int frame = State().downFrame[Index(button)];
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
    State().downFrame[i] = Runtime::InFrame() ? Time::frameCount() : Time::frameCount() + 1;
    State().held[i] = true;
}
void Input::ReleaseMouseButton(int button) {
    State().held[Index(button)] = false;
}

namespace detail {
void ResetInput() {
    State() = InputState{};
}
} // namespace detail

} // namespace Engine
