#pragma once

// The table camera, driven by its module "LCameraController": creation and the
// per-frame call go to the module as for every script component; these three
// operations forward to the module's functions of the same name. Nothing is
// forwarded when the camera goes (the module keeps no native state to release).

#include "core/Lua/LuaBehaviour.h"
#include "platform/math/Math.h"

class CameraController : public LuaBehaviour {
public:
    void MoveByImples(const Engine::float3& v);
    void SetPositionFromClient(const Engine::float3& v3);
    void RotateAround(const Engine::float3& point, const Engine::float3& axis, float angle);

protected:
    void OnDestroy() override;
};
