#pragma once

// Camera framing on the table. A camera pitched down by theta sees a trapezoid of the
// ground (its footprint); for a set of points this finds the yaw and the distance at
// which they all fall inside it, around the points' smallest enclosing circle. Angles
// are degrees unless the name says radian. The camera scripts read the results.

#include <span>

#include "platform/engine/Component.h"
#include "platform/math/Math.h"

namespace Engine {
class Camera;
}

class Trapezoid : public Engine::Component {
public:
    float yOffsetInWorld = 0.028f;
    float screenWidth = 0;
    float screenHeight = 0;
    float screenRatio = 1;
    float anglePOVx = 0;
    float anglePOVy = 0;
    float theta = 0;
    float secondOffsetAngle = 0;
    float upperCenteralHalfAngleRadian = 0;
    float underCenteralHalfAngleRadian = 0;
    float upperHeightToUnderHeight = 1;
    float angleThetaMinus = 0;
    float angleThetaPlus = 0;
    float distanceRatio = 1.1f;
    Engine::float3 markedCenter{};
    Engine::float3 markedCamPos{};
    Engine::float3 markedSecondCamPos{};
    float markedDistance = 0;
    float markedAngleRadian = 0;
    bool positiveRotation = false;
    float clipAngleRadian = 0;

    void InitWithScreen();
    // Takes the camera's vertical field of view; the footprint is recomputed by SetTheta.
    void InitWithCamera(const Engine::Camera& camera);
    void SetTheta(float value);
    void SetBestCamAngle(std::span<const Engine::float3> points);

    static Engine::float3 GetRelativeCoordinationForPoint(const Engine::float3& point, const Engine::float3& origin,
                                                          float offsetAngle);
    // The smallest near length of the footprint that holds the point (x, z), given
    // relative to the footprint's centre.
    float FindUnderDistanceForRelativeCord(float x, float z) const;
    Engine::float3 FindCameraCenter(std::span<const Engine::float3> points) const;
    float CalcCamDistByTrapSize(float sizeOfUnderLength) const;
    void CalcTrapezoid();

private:
    // The near length the points need at yaw alpha around (cx, cz), never below 0.
    float NeededLength(std::span<const Engine::float3> points, float cx, float cz, float alphaDegrees) const;
};
