#pragma once

#include "platform/math/Math.h"

namespace Voru::Core::Score {

// Band and rectangle tests in the table plane (x-z; y is ignored).
struct TableScoreMathTools {
    using float3 = Engine::float3;

    // checkPos lies in the band of half-width bandWidth around rectPos1 -> rectPos2 (the
    // rectangle with those two ends). A segment of zero length gives a degenerate
    // rectangle, which every point passes.
    static bool IsBallInLine(float3 rectPos1, float3 rectPos2, float3 checkPos, float bandWidth);
    // The same; the colour is for a debug drawing, which this build has none of.
    static bool IsBallInLine(float3 rectPos1, float3 rectPos2, float3 checkPos, float bandWidth,
                             Engine::float4 debugColor);
    // pt lies in the quadrilateral vert1..vert4 (corners in order, either winding);
    // the edges count as inside.
    static bool IsPointInRect(float3 vert1, float3 vert2, float3 vert3, float3 vert4, float3 pt);
    static float CrossV2(float3 a, float3 b) { return a.x * b.z - a.z * b.x; }
};

} // namespace Voru::Core::Score
