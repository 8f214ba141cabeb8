#include "match/camera/lua/CameraController.h"

#include <string>
#include <string_view>

#include "platform/engine/Debug.h"

namespace {

// The module must define the three operations; a missing one is the script's fault
// and is said, not skipped in silence.
template <class... A>
void Forward(const Lua::LuaTable& module, std::string_view name, const A&... args) {
    if (module.IsValid() && !module.Call(name, args...))
        Engine::Debug::LogError("LCameraController has no function " + std::string(name));
}

} // namespace

void CameraController::MoveByImples(const Engine::float3& v) {
    Forward(luaTable, "MoveByImples", v);
}

void CameraController::SetPositionFromClient(const Engine::float3& v3) {
    Forward(luaTable, "SetPositionFromClient", v3);
}

void CameraController::RotateAround(const Engine::float3& point, const Engine::float3& axis, float angle) {
    Forward(luaTable, "RotateAround", point, axis, angle);
}

void CameraController::OnDestroy() {
    luaTable.Dispose();
}
