/*
 * Registers three script classes whose members are all static: the shot helpers, the root and
 * table-effect helpers, and the layer masks. Each entry is a thin lambda or a pointer to a C++
 * static, so no state is kept here and a script call goes straight to GameShotUtils,
 * PublicFunction or LayerHelper. Only two shot helpers turn C++ exceptions into script errors.
 */
#include "match/lua/GameShotUtilsBinding.h"

#include <stdexcept>
#include <string>

#include "match/PublicFunction.h"
#include "match/shot/GameShotUtils.h"
#include "platform/engine/Animation.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Text.h"
#include "platform/lua/LuaCallback.h"
#include "platform/lua/LuaClass.h"
#include "playback/LayerHelper.h"

// The quoted names are what scripts look up, so their spelling, "GetRootFoward" included, has to
// match the calling scripts even if the C++ side is renamed. The lambdas capture nothing, so a
// registration depends on no object that must be kept alive.
void GameShotUtilsBinding::Bind(Lua::LuaState& state) {
    using G = GameShotUtils;
    using float2 = Engine::float2;
    using float3 = Engine::float3;
    // An empty tag type: the registration needs a C++ type to hang the static members on, and no
    // instance of it is created here.
    struct Utils {};
    // The positions and handlers are bound by address, so a script assignment writes directly to
    // the C++ static. There is one slot per handler for the whole program, and setting it again
    // replaces the earlier function. AutoAimResultCount has a getter and no setter. Lambdas
    // without a return, such as the one for TryCalculateShot, give the script no value.
    Lua::LuaClass<Utils>(state, "GameShotUtils")
        .StaticField("mouseWordPositionXZ", &G::mouseWordPositionXZ)
        .StaticField("clickBallPositionXZ", &G::clickBallPositionXZ)
        .StaticField("lFuncOnSelectBallPosition", &G::lFuncOnSelectBallPosition)
        .StaticField("lFuncOnSyncCueBallBeforeShot", &G::lFuncOnSyncCueBallBeforeShot)
        .StaticField("lFuncOnSetBallPosition", &G::lFuncOnSetBallPosition)
        .StaticField("lFuncOnMoveBallPosition", &G::lFuncOnMoveBallPosition)
        .StaticField("lFuncOnWaitAndStartShot", &G::lFuncOnWaitAndStartShot)
        .StaticField("lFuncOnCueControl", &G::lFuncOnCueControl)
        .StaticField("lFuncOnForceCueControl", &G::lFuncOnForceCueControl)
        .StaticProperty("AutoAimResultCount", [] { return G::AutoAimResultCount(); })
        .StaticMethod("IsClickBall", [](bool show, float3 p) { return G::IsClickBall(show, p); })
        .StaticMethod("GetAutoAimResultPivotToIndex",
                      [](int index) {
                          // An index the results do not cover raises std::out_of_range, which is
                          // rethrown as a Lua error so that the script sees an ordinary failure
                          // with the original text.
                          try {
                              return G::GetAutoAimResultPivotToIndex(index);
                          } catch (const std::out_of_range& e) {
                              throw Lua::LuaException(e.what());
                          }
                      })
        .StaticMethod("GetMaxScoreAutoAimIndex", [] { return G::GetMaxScoreAutoAimIndex(); })
        .StaticMethod("GetBallPosition", [] { return G::GetBallPosition(); })
        .StaticMethod("GetBallRotation", [] { return G::GetBallRotation(); })
        .StaticMethod("MovingCueBall", [](float3 origin) { return G::MovingCueBall(origin); })
        .StaticMethod("CanPutBall", [](float3 p) { return G::CanPutBall(p); })
        .StaticMethod("ReactivateBallInCube", [] { return G::ReactivateBallInCube(); })
        .StaticMethod("TryCalculateShot", [](float rotY, float rotX, float2 displacement,
                                             bool isShow) { G::TryCalculateShot(rotY, rotX, displacement, isShow); })
        .StaticMethod("SetPredict",
                      [](float I, float x, float z, float phi, float cx, float cy, float deviation, bool fromServer,
                         std::int64_t seed) {
                          // Here it is std::runtime_error that is translated. That family does not
                          // include std::out_of_range, which is a logic error, so the two handlers
                          // are not interchangeable. The prefix names the call, because the
                          // message alone may not tell the script author where it came from.
                          try {
                              G::SetPredict(I, x, z, phi, cx, cy, deviation, fromServer, seed);
                          } catch (const std::runtime_error& e) {
                              throw Lua::LuaException(std::string("SetPredict: ") + e.what());
                          }
                      })
        .StaticMethod("SelectBallPosition", [](float3 p) { G::SelectBallPosition(p); })
        .StaticMethod("SetBallPosition", [](float3 p) { G::SetBallPosition(p); })
        .StaticMethod("MoveBallPosition", [](float3 p) { G::MoveBallPosition(p); })
        .StaticMethod("SyncCueBallBeforeShot", [](float3 p, Engine::float4 q) { G::SyncCueBallBeforeShot(p, q); })
        .StaticMethod("WaitAndStartShot", [] { G::WaitAndStartShot(); })
        .StaticMethod("CueControl",
                      [](float rotY, float rotX, float2 xy, float sliderZ) { G::CueControl(rotY, rotX, xy, sliderZ); })
        .StaticMethod("ForceCueControl", [](float rotY, float rotX, float2 xy,
                                            float sliderZ) { G::ForceCueControl(rotY, rotX, xy, sliderZ); })
        .StaticMethod("NameToLayer", [](std::string layer) { return G::NameToLayer(layer); });

    using P = PublicFunction;
    // Another tag type, kept separate so that these names are registered under "PublicFunction"
    // and not mixed with the shot helpers.
    struct Root {};
    // The three table-effect references are properties with both a getter and a setter: reading
    // unwraps the stored reference through Get(), and assigning replaces it. The remaining entries
    // are plain calls that forward their arguments unchanged.
    Lua::LuaClass<Root>(state, "PublicFunction")
        .StaticMethod("GetRootScale", [] { return P::GetRootScale(); })
        .StaticMethod("GetRootPosition", [] { return P::GetRootPosition(); })
        .StaticMethod("GetBallHeightPos", [] { return P::GetBallHeightPos(); })
        .StaticMethod("GetBallPhysicsPosOffset", [] { return P::GetBallPhysicsPosOffset(); })
        .StaticMethod("GetBallWorldPosByPhysicsPos", [](float3 p) { return P::GetBallWorldPosByPhysicsPos(p); })
        .StaticMethod("GetRootTransform", [] { return P::GetRootTransform(); })
        .StaticMethod("GetRootFoward", [] { return P::GetRootFoward(); })
        .StaticMethod("RootPosFromWorldPos", [](float3 v) { return P::RootPosFromWorldPos(v); })
        .StaticMethod("GetStringLengthInText",
                      [](Engine::Text* text, std::string message) { return P::GetStringLengthInText(text, message); })
        .StaticProperty(
            "TableGlow", [] { return P::TableGlow.Get(); }, [](Engine::Animation* a) { P::TableGlow = a; })
        .StaticProperty(
            "TableGlowOff", [] { return P::TableGlowOff.Get(); }, [](Engine::Animation* a) { P::TableGlowOff = a; })
        .StaticProperty(
            "GlobalVolume", [] { return P::GlobalVolume.Get(); }, [](Engine::GameObject* g) { P::GlobalVolume = g; })
        .StaticMethod("SetInHoleTableGfx",
                      [](bool enable, std::string animName) { P::SetInHoleTableGfx(enable, animName); })
        .StaticMethod("SetBloomStatus", [](bool enable, float duration) { P::SetBloomStatus(enable, duration); });

    using L = LayerHelper;
    struct Layers {};
    // All five masks go through LayerHelper's getter and setter functions instead of a field
    // address, so a script's read or write runs the same code as a C++ caller's. A new mask needs
    // both lambdas to be writable from scripts.
    Lua::LuaClass<Layers>(state, "LayerHelper")
        .StaticProperty(
            "ClothLayer", [] { return L::ClothLayer(); }, [](int mask) { L::SetClothLayer(mask); })
        .StaticProperty(
            "FirstMoveLayer", [] { return L::FirstMoveLayer(); }, [](int mask) { L::SetFirstMoveLayer(mask); })
        .StaticProperty(
            "PermittedSpaceLayer", [] { return L::PermittedSpaceLayer(); },
            [](int mask) { L::SetPermittedSpaceLayer(mask); })
        .StaticProperty(
            "InSpaceLayer", [] { return L::InSpaceLayer(); }, [](int mask) { L::SetInSpaceLayer(mask); })
        .StaticProperty(
            "DesktopLayer", [] { return L::DesktopLayer(); }, [](int mask) { L::SetDesktopLayer(mask); });
}
