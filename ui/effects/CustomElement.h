/*
 * Each constructor sets Type together with the one value field that matches it, so overload choice
 * decides the kind; code that changes Type later must fill the matching field itself.
 */
#pragma once

// One named material property of a UI material tool, of one kind, with its value (the
// value of the other kinds is unused). ID is 0 until first use.

#include <string>
#include <utility>

#include "platform/engine/Color.h"
#include "platform/engine/Material.h"
#include "platform/math/Math.h"

// The explicit numbers keep each kind's value fixed if the entries are reordered.
enum class ElementType { Float = 0, Vector4 = 1, Color = 2, Int = 3, Texture = 4 };

struct CustomElement {
    int ID = 0;
    std::string Name;
    std::string ShowName;
    ElementType Type = ElementType::Float;
    float FloatValue = 0.0f;
    Engine::float4 Vector4Value{};
    Engine::Color ColorValue{};
    int IntValue = 0;
    Engine::MaterialTexture TexValue;
    // Range of a float property.
    float MinValue = 0.0f;
    // Both bounds start at 0, and of the constructors only the one taking min and max fills them.
    float MaxValue = 0.0f;

    CustomElement() = default;
    CustomElement(std::string name, std::string showName, float value)
        : Name(std::move(name)), ShowName(std::move(showName)), Type(ElementType::Float), FloatValue(value) {}
    // The range is recorded, not enforced: a value of 5 with bounds 0 and 1 stays 5.
    CustomElement(std::string name, std::string showName, float value, float min, float max)
        : CustomElement(std::move(name), std::move(showName), value) {
        MinValue = min;
        MaxValue = max;
    }
    CustomElement(std::string name, std::string showName, Engine::float4 value)
        : Name(std::move(name)), ShowName(std::move(showName)), Type(ElementType::Vector4), Vector4Value(value) {}
    CustomElement(std::string name, std::string showName, Engine::Color value)
        : Name(std::move(name)), ShowName(std::move(showName)), Type(ElementType::Color), ColorValue(value) {}
    // The argument's exact type matters: 1 selects this overload and 1.0f the float one, while a
    // plain 1.0 is ambiguous between them.
    CustomElement(std::string name, std::string showName, int value)
        : Name(std::move(name)), ShowName(std::move(showName)), Type(ElementType::Int), IntValue(value) {}
    CustomElement(std::string name, std::string showName, Engine::MaterialTexture value)
        : Name(std::move(name)), ShowName(std::move(showName)), Type(ElementType::Texture), TexValue(std::move(value)) {
    }
};
