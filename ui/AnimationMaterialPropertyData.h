#pragma once

// One material property a graphic-material sync component writes: its kind, the
// shader property name and which of the component's six float or vector slots
// feeds it.

#include <string>

#include "ui/AnimationMaterialPropertyType.h"

struct AnimationMaterialPropertyData {
    AnimationMaterialPropertyType type = AnimationMaterialPropertyType::FloatValue;
    std::string name;
    int index = 0;
};
