/*
 * Builds a rectangle around a segment and tests whether a point falls inside it by comparing the
 * signs of cross products.
 */
#include "simulation/score/TableScoreMathTools.h"

namespace Voru::Core::Score {

bool TableScoreMathTools::IsBallInLine(float3 rectPos1, float3 rectPos2, float3 checkPos, float bandWidth) {
    const float3 u = Engine::normalizesafe(rectPos2 - rectPos1);
    // n is perpendicular to the segment: from (0, 0, 0) to (1, 0, 0) with width 0.1 it is (0, 0,
    // -0.1).
    const float3 n{u.z * bandWidth, 0.0f, -u.x * bandWidth};
    return IsPointInRect(rectPos1 + n, rectPos1 - n, rectPos2 - n, rectPos2 + n, checkPos);
}

bool TableScoreMathTools::IsBallInLine(float3 rectPos1, float3 rectPos2, float3 checkPos, float bandWidth,
                                       Engine::float4 /*debugColor*/) {
    return IsBallInLine(rectPos1, rectPos2, checkPos, bandWidth);
}

bool TableScoreMathTools::IsPointInRect(float3 vert1, float3 vert2, float3 vert3, float3 vert4, float3 pt) {
    // Opposite edges run in opposite directions, so a point between them lies on the same side of
    // both and the product is not negative.
    return CrossV2(vert2 - vert1, pt - vert1) * CrossV2(vert4 - vert3, pt - vert3) >= 0.0f &&
           CrossV2(vert3 - vert2, pt - vert2) * CrossV2(vert1 - vert4, pt - vert4) >= 0.0f;
}

} // namespace Voru::Core::Score
