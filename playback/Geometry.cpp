/*
 * Tests and clamps positions against an oriented box given by a Transform. Points are projected
 * onto the box's axes without dividing by scale, so local coordinates stay in world units and
 * compare directly with lossyScale, taken as the full edge lengths.
 */
#include "playback/Geometry.h"

#include <cfloat>
#include <cmath>

#include "platform/engine/GameObject.h"

namespace BallVoru::Mechanics {

using Engine::float3;

float3 Geometry::GetLocalPosition(float3 w, const Engine::Transform& shape) {
    const float3 d = w - shape.position();
    return {Engine::dot(d, shape.right()), Engine::dot(d, shape.up()), Engine::dot(d, shape.forward())};
}

float3 Geometry::GetWordPosition(float3 l, const Engine::Transform& shape) {
    return shape.position() + shape.right() * l.x + shape.up() * l.y + shape.forward() * l.z;
}

bool Geometry::SphereInCube(float3 position, float radius, const Engine::Transform& cube) {
    const float3 l = GetLocalPosition(position, cube);
    const float3 s = cube.lossyScale();
    return std::fabs(l.x) + radius - s.x / 2.0f <= 0.0f && std::fabs(l.y) + radius - s.y / 2.0f <= 0.0f &&
           std::fabs(l.z) + radius - s.z / 2.0f <= 0.0f;
}

// Skips the box's own up axis, not world y, so a tilted box tilts the test.
bool Geometry::CircleInSquare(float3 position, float radius, const Engine::Transform& cube) {
    const float3 l = GetLocalPosition(position, cube);
    const float3 s = cube.lossyScale();
    return std::fabs(l.x) + radius - s.x / 2.0f <= 0.0f && std::fabs(l.z) + radius - s.z / 2.0f <= 0.0f;
}

float3 Geometry::ClampPositionInCube(float3 position, float radius, const Engine::Transform& cube) {
    if (SphereInCube(position, radius, cube))
        return position;
    float3 l = GetLocalPosition(position, cube);
    const float3 s = cube.lossyScale();
    auto clamp = [radius](float v, float size) {
        // Needs an edge of at least twice the radius; otherwise lo exceeds hi and no position
        // fits.
        const float lo = radius - size / 2.0f;
        const float hi = size / 2.0f - radius;
        return v < lo ? lo : (v > hi ? hi : v);
    };
    l = {clamp(l.x, s.x), clamp(l.y, s.y), clamp(l.z, s.z)};
    return GetWordPosition(l, cube);
}

float3 Geometry::getPerpendicularToVector(float3 vector, float3 origin) {
    // Dividing by the squared length means vector need not be normalised: (0, 2, 0) and (3, 4, 0)
    // give (3, 0, 0). A near-zero vector has no direction, so origin comes back unchanged.
    const float n2 = Engine::dot(vector, vector);
    if (n2 < FLT_EPSILON)
        return origin;
    return origin - vector * Engine::dot(vector, origin) / n2;
}

} // namespace BallVoru::Mechanics
