#pragma once

// Size of the reflection texture relative to the screen.
enum class ResolutionMulltiplier { Full = 0, Half = 1, Third = 2, Quarter = 3 };
