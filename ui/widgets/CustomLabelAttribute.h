#pragma once

// Marks a field with a label for editors.

#include <string>
#include <utility>

struct CustomLabelAttribute {
    explicit CustomLabelAttribute(std::string name) : Name(std::move(name)) {}
    std::string Name;
};
