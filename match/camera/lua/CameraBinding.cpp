/*
 * Registers the camera types with a Lua state, so that scripts can drive the framing and tune its
 * values without going through other native code.
 */
#include "match/camera/lua/CameraBinding.h"

#include <vector>

#include "match/camera/CameraStaticParams.h"
#include "match/camera/Trapezoid.h"
#include "match/camera/lua/CameraController.h"
#include "platform/lua/LuaClass.h"

void CameraBinding::Bind(Lua::LuaState& state) {
    using T = Trapezoid;
    // The theta field maps straight to the member; SetTheta is what also recomputes the footprint.
    // The lambda takes a vector because SetBestCamAngle's span owns nothing, and the vector keeps
    // the points alive for the call.
    Lua::LuaClass<T>(state, "Trapezoid")
        .Base<Engine::Component>()
        .Field("anglePOVx", &T::anglePOVx)
        .Field("anglePOVy", &T::anglePOVy)
        .Field("theta", &T::theta)
        .Field("distanceRatio", &T::distanceRatio)
        .Field("markedCenter", &T::markedCenter)
        .Field("markedCamPos", &T::markedCamPos)
        .Field("markedSecondCamPos", &T::markedSecondCamPos)
        .Field("markedDistance", &T::markedDistance)
        .Field("markedAngleRadian", &T::markedAngleRadian)
        .Field("positiveRotation", &T::positiveRotation)
        .Method("SetTheta", &T::SetTheta)
        .Method("SetBestCamAngle", [](T& t, std::vector<Engine::float3> points) { t.SetBestCamAngle(points); });

    struct Params {};
    Lua::LuaClass<Params> params(state, "CameraStaticParams");
#define VORU_CAMERA_PARAM_BIND(name, value) params.StaticField(#name, &CameraStaticParams::name);
    // Expands the same list that declares the values, so an entry added there is bound here under
    // its own name.
    VORU_CAMERA_STATIC_PARAMS(VORU_CAMERA_PARAM_BIND)
#undef VORU_CAMERA_PARAM_BIND

    using C = CameraController;
    // These methods forward to the same-named functions of the controller's Lua table, and do
    // nothing while that table is invalid.
    Lua::LuaClass<C>(state, "CameraController")
        .Base<Engine::Component>()
        .Method("MoveByImples", &C::MoveByImples)
        .Method("SetPositionFromClient", &C::SetPositionFromClient)
        .Method("RotateAround", &C::RotateAround);
}
