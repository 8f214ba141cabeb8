#pragma once

// Hands animation events to the scripts: CallLuaAnimationEvent(funcName) calls the script
// function "CallAnimationEvent" with the name, when the script host is up and has it.

#include <string>

#include "platform/engine/Component.h"

class CustomAnimationEvent : public Engine::Component {
public:
    CustomAnimationEvent() = default;
    CustomAnimationEvent(const CustomAnimationEvent&) = default;
    void CallLuaAnimationEvent(const std::string& funcName);
};
