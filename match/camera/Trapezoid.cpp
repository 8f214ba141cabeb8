/*
 * Turns the field of view and pitch into the shape of the ground footprint, then searches for the
 * yaw at which a set of points needs the smallest footprint. InitWithScreen supplies the aspect
 * ratio for InitWithCamera, and SetTheta derives the shape that SetBestCamAngle reads, so they run
 * in that order. The search measures footprints by their near length, from centre to near edge,
 * which CalcCamDistByTrapSize converts to a camera distance.
 */
#include "match/camera/Trapezoid.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "match/camera/SmallestEnclosingCircle.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Screen.h"
#include "platform/math/Angles.h"

using Engine::Deg2Rad;
using Engine::float3;
using Engine::Rad2Deg;

namespace {

constexpr float kHalfPi = 1.5707964f;

// Shortest text that reads back as the same float, independent of the locale; to_chars adds no
// terminator, hence the end pointer.
std::string Text(float v) {
    char buf[32];
    auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
    return std::string(buf, end);
}

} // namespace

void Trapezoid::InitWithScreen() {
    screenWidth = static_cast<float>(Engine::Screen::width());
    screenHeight = static_cast<float>(Engine::Screen::height());
    screenRatio = screenWidth / screenHeight;
}

void Trapezoid::InitWithCamera(const Engine::Camera& camera) {
    anglePOVy = camera.fieldOfView;
    // The aspect ratio scales the tangent of the half angle, not the angle: 60 degrees vertical at
    // 16:9 gives about 91.5 horizontal.
    anglePOVx = 2 * std::atan(screenRatio * std::tan(anglePOVy / 2 * Deg2Rad)) * Rad2Deg;
    angleThetaMinus = theta - anglePOVy / 2;
    angleThetaPlus = theta + anglePOVy / 2;
    Engine::Debug::LogWarning("anglePOVy = " + Text(anglePOVy) + ", anglePOVx = " + Text(anglePOVx) +
                              ", angleThetaMinus = " + Text(angleThetaMinus) +
                              ", angleThetaPlus = " + Text(angleThetaPlus));
}

void Trapezoid::SetTheta(float value) {
    theta = value;
    CalcTrapezoid();
}

void Trapezoid::CalcTrapezoid() {
    // Ground distances from below a camera of height 1: near edge, far edge, centre.
    float a = 1 / std::tan(angleThetaPlus * Deg2Rad);
    // The far edge meets the ground only while angleThetaMinus is above 0; at 0 this distance has
    // no finite value.
    float b = 1 / std::tan(angleThetaMinus * Deg2Rad);
    float c = 1 / std::tan(theta * Deg2Rad);
    float d = std::tan(anglePOVx / 2 * Deg2Rad);
    float wFar = b / std::cos(angleThetaMinus * Deg2Rad) * d;
    float wNear = a / std::cos(angleThetaPlus * Deg2Rad) * d;
    // Far length per near length. With edge angles 40 and 80 and theta 60, it is (1.192 - 0.577) /
    // (0.577 - 0.176), about 1.53.
    upperHeightToUnderHeight = (b - c) / (c - a);
    upperCenteralHalfAngleRadian = std::atan(wFar / (b - c));
    underCenteralHalfAngleRadian = std::atan(wNear / (c - a));
    clipAngleRadian = std::atan((wFar - wNear) / (b - a));
}

float3 Trapezoid::GetRelativeCoordinationForPoint(const float3& point, const float3& origin, float offsetAngle) {
    float s = std::sin(offsetAngle * Deg2Rad);
    float c = std::cos(offsetAngle * Deg2Rad);
    float dx = point.x - origin.x;
    float dz = point.z - origin.z;
    return {c * dx + s * dz, 0, c * dz - s * dx};
}

float Trapezoid::FindUnderDistanceForRelativeCord(float x, float z) const {
    float ax = std::fabs(x);
    float phi = std::atan(z / ax);
    // The point lies in the wedge towards the far edge, so that edge alone limits it. At x = 0 the
    // division gives an infinity and phi a quarter turn, which still lands in the right wedge.
    if (phi > kHalfPi - upperCenteralHalfAngleRadian)
        return z / upperHeightToUnderHeight;
    if (phi < underCenteralHalfAngleRadian - kHalfPi)
        return -z;
    float tanClip = std::tan(clipAngleRadian);
    // Solves ax = u * tan(under) + tanClip * (z + u) for the near length u, the half width of the
    // footprint at depth z. The centre itself, where phi is NaN, also arrives here and gives 0.
    float result = (ax - tanClip * z) / (tanClip + std::tan(underCenteralHalfAngleRadian));
    if (result < 0)
        Engine::Debug::LogError("result < 0");
    return result;
}

float3 Trapezoid::FindCameraCenter(std::span<const float3> points) const {
    if (points.empty())
        return {0, yOffsetInWorld, 0};
    std::vector<Point> plane;
    plane.reserve(points.size());
    for (const float3& p : points)
        plane.push_back(Point::FromWorld(p));
    Circle circle = SmallestEnclosingCircle::MakeCircle(plane);
    return {static_cast<float>(circle.c.x), yOffsetInWorld, static_cast<float>(circle.c.y)};
}

// Dividing by the near length at height 1 gives the camera height, and by sin(theta) the distance
// along the line of sight. At theta 60 and a 40 degree view, a length of 0.5 gives height 1.25 and
// distance 1.44.
float Trapezoid::CalcCamDistByTrapSize(float sizeOfUnderLength) const {
    return sizeOfUnderLength / (1 / std::tan(theta * Deg2Rad) - 1 / std::tan((theta + anglePOVy / 2) * Deg2Rad)) /
           std::sin(theta * Deg2Rad);
}

float Trapezoid::NeededLength(std::span<const float3> points, float cx, float cz, float alphaDegrees) const {
    float s = std::sin(alphaDegrees * Deg2Rad);
    float c = std::cos(alphaDegrees * Deg2Rad);
    float h = 0;
    for (const float3& p : points) {
        float dx = p.x - cx;
        float dz = p.z - cz;
        h = std::max(h, FindUnderDistanceForRelativeCord(c * dx + s * dz, c * dz - s * dx));
    }
    return h;
}

void Trapezoid::SetBestCamAngle(std::span<const float3> points) {
    markedCenter = FindCameraCenter(points);
    float cx = markedCenter.x, cy = markedCenter.y, cz = markedCenter.z;

    float best = 0;
    float bestYaw = 0;
    for (int i = 0; i < 36; ++i) {
        float alpha = static_cast<float>(i * 10);
        float h = NeededLength(points, cx, cz, alpha);
        // Ties keep the earlier yaw, except while nothing needs any length.
        if (best == 0 || best > h) {
            best = h;
            bestYaw = alpha;
        }
    }

    // The second position takes whichever neighbouring yaw needs less length; equal lengths choose
    // the negative side.
    float o = NeededLength(points, cx, cz, bestYaw - secondOffsetAngle);
    float t = NeededLength(points, cx, cz, bestYaw + secondOffsetAngle);
    positiveRotation = o > t;
    float secondYaw = positiveRotation ? bestYaw + secondOffsetAngle : bestYaw - secondOffsetAngle;
    float u = std::min(o, t);

    // Yaw 0 puts the camera on the negative z side of the centre, looking towards positive z.
    markedAngleRadian = bestYaw * Deg2Rad - kHalfPi;
    // Both positions share this distance, taken from the second yaw's length u. The distance is
    // linear in the length, so a ratio of 1.1 scales it by 1.21. Without points, or with a single
    // one, it is 0 and both positions fall on the centre.
    markedDistance = distanceRatio * CalcCamDistByTrapSize(u * distanceRatio);

    float d = markedDistance;
    float cosTheta = std::cos(theta * Deg2Rad);
    float sinTheta = std::sin(theta * Deg2Rad);
    auto position = [&](float a) {
        return float3{cx + cosTheta * std::cos(a) * d, cy + sinTheta * d, cz + cosTheta * std::sin(a) * d};
    };
    markedCamPos = position(markedAngleRadian);
    markedSecondCamPos = position(secondYaw * Deg2Rad - kHalfPi);
}
