#pragma once

// Change tracking of one element of a tool: the values last written to the material.
// The element is named by its kind and index in the tool's arrays (which may be edited).

#include "platform/engine/Color.h"
#include "platform/math/Math.h"
#include "ui/effects/CustomElement.h"

struct VelmoUIMaterialChangeToolBaseData {
    ElementType kind = ElementType::Float;
    size_t index = 0;
    float LastFloatValue = 0.0f;
    Engine::float4 LastVector4Value{};
    Engine::Color LastColorValue{};
    int LastIntValue = 0;
};
