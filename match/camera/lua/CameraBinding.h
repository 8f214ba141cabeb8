#pragma once

// Script binding of the camera pieces:
//   Trapezoid            the scene-set angles (anglePOVx, anglePOVy, theta, distanceRatio),
//                        SetTheta(theta), SetBestCamAngle(points) and its results
//                        (markedCenter, markedCamPos, markedSecondCamPos, markedDistance,
//                        markedAngleRadian, positiveRotation);
//   CameraStaticParams   the camera scripts' tuning values, read and written;
//   CameraController     MoveByImples(v), SetPositionFromClient(v3), RotateAround(p, axis, angle).

namespace Lua {
class LuaState;
}

struct CameraBinding {
    static void Bind(Lua::LuaState& state);
};
