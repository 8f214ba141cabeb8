#pragma once

#include "platform/math/Math.h"
#include "playback/ShapeType.h"

namespace BallVoru::Mechanics {

// A contact as a view would describe it; nothing uses it beyond construction.
struct HitInfo {
    HitInfo() = default;
    HitInfo(Engine::float3 point_, Engine::float3 normal_, Engine::float3 positionInHit_, ShapeType shapeType_)
        : point(point_), normal(normal_), positionInHit(positionInHit_), shapeType(shapeType_) {}
    Engine::float3 point;
    Engine::float3 normal;
    Engine::float3 positionInHit;
    ShapeType shapeType = ShapeType::Non;
};

} // namespace BallVoru::Mechanics
