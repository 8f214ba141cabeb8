/*
 * Publishes the shot-log service and its record types to a Lua state. Bind works from the inside
 * out: the vector and rotation parts come first, then the ball record built from them, then the
 * shot record and the list record, and last the service itself. Record fields point straight at
 * the C++ members, while some service calls go through small lambdas that fix the argument types a
 * script has to supply.
 */
#include "match/lua/PhyLogHelperBinding.h"

#include <string>
#include <vector>

#include "match/PhyLogHelper.h"
#include "platform/lua/LuaClass.h"

void PhyLogHelperBinding::Bind(Lua::LuaState& state) {
    using B = PhyLogBallInfo;
    Lua::LuaClass<B::Vector3>(state, "PhyLogBallInfo.Vector3")
        .Constructor<>()
        .Field("x", &B::Vector3::x)
        .Field("y", &B::Vector3::y)
        .Field("z", &B::Vector3::z);
    Lua::LuaClass<B::Quaternion::Value>(state, "PhyLogBallInfo.QuaternionValue")
        .Constructor<>()
        .Field("x", &B::Quaternion::Value::x)
        .Field("y", &B::Quaternion::Value::y)
        .Field("z", &B::Quaternion::Value::z)
        .Field("w", &B::Quaternion::Value::w);
    // The components sit one level down, reached as value.x to value.w, so the Value type above is
    // bound before this one.
    Lua::LuaClass<B::Quaternion>(state, "PhyLogBallInfo.Quaternion")
        .Constructor<>()
        .Field("value", &B::Quaternion::value);
    Lua::LuaClass<B>(state, "PhyLogBallInfo")
        .Constructor<>()
        .Field("ID", &B::ID)
        .Field("pos", &B::pos)
        .Field("rot", &B::rot);

    using I = PhyLogInfo;
    Lua::LuaClass<I::Vector2>(state, "PhyLogInfo.Vector2")
        .Constructor<>()
        .Field("x", &I::Vector2::x)
        .Field("y", &I::Vector2::y);
    Lua::LuaClass<I>(state, "PhyLogInfo")
        .Constructor<>()
        .Field("ballList", &I::ballList)
        .Field("I", &I::I)
        .Field("x", &I::x)
        .Field("z", &I::z)
        .Field("phi", &I::phi)
        .Field("deviation", &I::deviation)
        .Field("cue", &I::cue)
        .Field("time", &I::time)
        .Field("randSeed", &I::randSeed)
        .Field("physicsStaticParams", &I::physicsStaticParams);
    Lua::LuaClass<PhyLogListInfo>(state, "PhyLogListInfo")
        .Constructor<>()
        .Field("time", &PhyLogListInfo::time)
        .Field("data", &PhyLogListInfo::data);

    using H = PhyLogHelper;
    // An empty type to hang the static entries on: no constructor or instance field is bound for
    // it, so scripts use PhyLogHelper as a set of functions and values.
    struct Helper {};
    // The list lambdas deduce a value return type, so each read gives the script a new copy and
    // edits to it do not reach the C++ lists. LogShotData takes the cue pair before the deviation,
    // the reverse of the field order in PhyLogInfo above.
    Lua::LuaClass<Helper>(state, "PhyLogHelper")
        .StaticField("Enabled", &H::Enabled)
        .StaticProperty("replayList", [] { return H::replayList; })
        .StaticProperty("replayPathList", [] { return H::replayPathList; })
        .StaticMethod("CreateNewLog", &H::CreateNewLog)
        .StaticMethod("LogShotData",
                      [](std::vector<Voru::Core::Physics::BallListener*> balls, float tI, float tx, float tz,
                         float tphi, Engine::float2 tcue, float tdeviation,
                         std::int64_t trand) { H::LogShotData(balls, tI, tx, tz, tphi, tcue, tdeviation, trand); })
        .StaticMethod("GetLogData", &H::GetLogData)
        .StaticMethod("LoadLogData", [](std::string name) { H::LoadLogData(name); })
        .StaticMethod("GetOneShotLogData", &H::GetOneShotLogData)
        .StaticMethod("ResetPosForAI", [](std::string file, std::string date) { H::ResetPosForAI(file, date); })
        .StaticMethod("ShotForLogData", [](std::string file, std::string date) { H::ShotForLogData(file, date); })
        .StaticMethod("DeleteAllReplay", &H::DeleteAllReplay)
        .StaticMethod("ShotReplayFromLua", &H::ShotReplayFromLua)
        .StaticMethod("DeleteFile", [](std::string name) { H::DeleteFile(name); });
}
