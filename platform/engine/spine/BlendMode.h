/*
 * Gives four blend modes fixed integer values, Normal 0 to Screen 3.
 */
#pragma once

namespace Engine::Spine {

enum class BlendMode : int { Normal = 0, Additive = 1, Multiply = 2, Screen = 3 };

} // namespace Engine::Spine
