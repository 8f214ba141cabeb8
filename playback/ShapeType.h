/*
 * Names the kinds of shape by fixed integers, 0 to 3.
 */
#pragma once

namespace BallVoru::Mechanics {

enum class ShapeType : int { Non = 0, Ball = 1, Board = 2, Cloth = 3 };

} // namespace BallVoru::Mechanics
