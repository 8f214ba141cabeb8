#pragma once

// Degrees to radians and back, as floats: the one pair of constants for every layer.

namespace Engine {

inline constexpr float Deg2Rad = 0.017453292f;
inline constexpr float Rad2Deg = 57.29578f;

} // namespace Engine
