/*
 * Registers the layout types and the placement tools under their script names. The value types
 * expose constructors and fields through member pointers, while the two tool classes expose only
 * statics. Functions whose parameters are references or views are wrapped in lambdas that take
 * owned values.
 */
#include "match/map/lua/MapBinding.h"

#include <string>
#include <vector>

#include "match/map/MapConfigure.h"
#include "match/map/MapEditorUtils.h"
#include "match/map/MapResourceManager.h"
#include "platform/lua/LuaClass.h"

void MapBinding::Bind(Lua::LuaState& state) {
    Lua::LuaClass<MapVector3>(state, "MapVector3")
        .Constructor<float, float, float>()
        .Field("x", &MapVector3::x)
        .Field("y", &MapVector3::y)
        .Field("z", &MapVector3::z);
    Lua::LuaClass<MapQuaternion>(state, "MapQuaternion")
        .Constructor<float, float, float, float>()
        .Field("x", &MapQuaternion::x)
        .Field("y", &MapQuaternion::y)
        .Field("z", &MapQuaternion::z)
        .Field("w", &MapQuaternion::w);
    Lua::LuaClass<MapBallInfo>(state, "MapBallInfo")
        .Constructor<>()
        .Field("ID", &MapBallInfo::ID)
        .Field("Pos", &MapBallInfo::Pos)
        .Field("Rot", &MapBallInfo::Rot)
        .Field("InPocket", &MapBallInfo::InPocket)
        .Field("Type", &MapBallInfo::Type)
        .Field("Number", &MapBallInfo::Number);
    Lua::LuaClass<MapConfigure>(state, "MapConfigure")
        .Base<Engine::Object>()
        .Constructor<>()
        .Field("ID", &MapConfigure::ID)
        .Field("IsSolid", &MapConfigure::IsSolid)
        .Field("BallInfos", &MapConfigure::BallInfos);

    // An empty local type serves as the tag for the script class, as everything registered under
    // it is static and no instance is needed.
    struct Resources {};
    Lua::LuaClass<Resources>(state, "MapResourceManager")
        .StaticField("path", &MapResourceManager::path)
        .StaticMethod("CreateMapAsset", &MapResourceManager::CreateMapAsset);

    using U = MapEditorUtils;
    struct Utils {};
    // SetBallsPostionFromConfig takes a span, which owns nothing; the lambda's vector parameter
    // holds the entries until the call returns. The rack itself and ClampCircleInSpace are not
    // registered, so scripts reach the balls only through the functions named here.
    Lua::LuaClass<Utils>(state, "MapEditorUtils")
        .StaticField("PermittedArea", &U::PermittedArea)
        .StaticMethod("InitData", &U::InitData)
        .StaticMethod("InitScene", [](int ballCount, int common, std::string ground,
                                      std::string table) { U::InitScene(ballCount, common, ground, table); })
        .StaticMethod("GenerateRamdomBallEulerRotArray", &U::GenerateRamdomBallEulerRotArray)
        .StaticMethod("SetBallsPostionFromConfig",
                      [](std::vector<MapBallInfo> info) { U::SetBallsPostionFromConfig(info); })
        .StaticMethod("CheckBallPos", &U::CheckBallPos)
        .StaticMethod("FixBallPos", &U::FixBallPos);
}
