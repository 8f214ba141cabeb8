/*
 * Picks the slot kind and the material setter for a property entry.
 */
#pragma once

enum class AnimationMaterialPropertyType : int {
    IntValue = 0,
    FloatValue = 1,
    AlphaValue = 2,
    ColorValue = 3,
    VectorValue = 4
};
