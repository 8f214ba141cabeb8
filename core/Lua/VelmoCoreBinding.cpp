#include "core/Lua/VelmoCoreBinding.h"

#include <cstdint>
#include <string>

#include "core/DebugHelper.h"
#include "core/GameLogicLooper.h"
#include "core/Timer.h"
#include "core/Tools/PlayerPrefHelper.h"
#include "core/Tools/PlayerPrefsManager.h"
#include "platform/lua/LuaClass.h"

namespace {

using Velmo::Timer;
using Velmo::Core::GameLogicLooper;
using Velmo::Core::Tools::PlayerPrefHelper;
using Velmo::Core::Tools::PlayerPrefsManager;
using Token = Engine::Event<>::Token;

// The text a log line shows for a script value: nil as nothing, tables, functions
// and objects by type and address (no __tostring: a failing one must not break a log).
std::string LogText(const Lua::LuaValue& v) {
    if (v.IsNil())
        return {};
    if (const bool* b = v.GetIf<bool>())
        return *b ? "true" : "false";
    if (auto text = v.AsText())
        return *text;
    const Lua::LuaRef* ref = std::visit(
        [](const auto& x) -> const Lua::LuaRef* {
            if constexpr (std::is_base_of_v<Lua::LuaRef, std::decay_t<decltype(x)>>)
                return &x;
            else
                return nullptr;
        },
        v.value);
    lua_State* L = ref ? ref->State() : nullptr;
    if (!L)
        return {};
    Lua::LuaStackGuard guard(L);
    ref->Push(L);
    lua_pushfstring(L, "%s: %p", luaL_typename(L, -1), lua_topointer(L, -1));
    return lua_tostring(L, -1);
}

Token Subscribe(Engine::Event<>& queue, const Lua::LuaFunction& fn) {
    return queue.Subscribe([fn] { fn.Call(); });
}

} // namespace

void VelmoCoreBinding::Bind(Lua::LuaState& state) {
    Lua::LuaClass<GameLogicLooper>(state, "Velmo.Core.GameLogicLooper")
        .Field("SpeedMode", &GameLogicLooper::SpeedMode)
        .Field("Enable", &GameLogicLooper::Enable)
        .Field("EnableSplitFrame", &GameLogicLooper::EnableSplitFrame)
        .Field("Fps1", &GameLogicLooper::Fps1)
        .Field("Fps10", &GameLogicLooper::Fps10)
        .Property("FrameCount", [](GameLogicLooper& l) { return static_cast<std::int64_t>(l.FrameCount); })
        .Property("DeltaTime", [](GameLogicLooper& l) { return l.DeltaTime(); })
        .Method("Update", [](GameLogicLooper& l) { l.Update(); })
        .Method("ForceUpdate", [](GameLogicLooper& l) { l.ForceUpdate(); })
        .Method("AddPreUpdateQueue",
                [](GameLogicLooper& l, const Lua::LuaFunction& fn) {
                    return static_cast<std::int64_t>(Subscribe(l.PreUpdateQueue, fn));
                })
        .Method("RemovePreUpdateQueue",
                [](GameLogicLooper& l, std::int64_t token) {
                    return l.PreUpdateQueue.Unsubscribe(static_cast<Token>(token));
                })
        .Method("AddAfterUpdateQueue",
                [](GameLogicLooper& l, const Lua::LuaFunction& fn) {
                    return static_cast<std::int64_t>(Subscribe(l.AfterUpdateQueue, fn));
                })
        .Method("RemoveAfterUpdateQueue", [](GameLogicLooper& l, std::int64_t token) {
            return l.AfterUpdateQueue.Unsubscribe(static_cast<Token>(token));
        });

    Lua::LuaClass<Timer>(state, "Velmo.Timer")
        .Constructor<>()
        .Constructor<float>()
        .Method("Start", [](Timer& t) { t.Start(); })
        .Method("Start", [](Timer& t, float startTime) { t.Start(startTime); })
        .Method("Stop", &Timer::Stop)
        .Method("ReStart", &Timer::ReStart)
        .Property("Time", &Timer::Time)
        .Property("RealTime", &Timer::RealTime)
        .Property("Stopped", &Timer::Stopped);

    struct DebugHelperClass {};
    Lua::LuaClass<DebugHelperClass>(state, "DebugHelper")
        .StaticMethod("Log", [](const Lua::LuaValue& v) { DebugHelper::Log(LogText(v)); })
        .StaticMethod("LogWarning", [](const Lua::LuaValue& v) { DebugHelper::LogWarning(LogText(v)); })
        .StaticMethod("LogError", [](const Lua::LuaValue& v) { DebugHelper::LogError(LogText(v)); })
        .Constant("LOG_DEF", std::string(DebugHelper::LOG_DEF))
        .Constant("LOG_TIME", std::string(DebugHelper::LOG_TIME));

    using S = const std::string&;
    Lua::LuaClass<PlayerPrefsManager>(state, "Velmo.Core.Tools.PlayerPrefsManager")
        .StaticMethod("SetInt", [](S key, int v) { PlayerPrefsManager::SetInt(key, v); })
        .StaticMethod("GetInt", [](S key) { return PlayerPrefsManager::GetInt(key); })
        .StaticMethod("GetInt", [](S key, int d) { return PlayerPrefsManager::GetInt(key, d); })
        .StaticMethod("SetFloat", [](S key, float v) { PlayerPrefsManager::SetFloat(key, v); })
        .StaticMethod("GetFloat", [](S key) { return PlayerPrefsManager::GetFloat(key); })
        .StaticMethod("GetFloat", [](S key, float d) { return PlayerPrefsManager::GetFloat(key, d); })
        .StaticMethod("SetString", [](S key, S v) { PlayerPrefsManager::SetString(key, v); })
        .StaticMethod("GetString", [](S key) { return PlayerPrefsManager::GetString(key); })
        .StaticMethod("GetString", [](S key, S d) { return PlayerPrefsManager::GetString(key, d); })
        .StaticMethod("HasKey", [](S key) { return PlayerPrefsManager::HasKey(key); })
        .StaticMethod("Clear", [](S key) { PlayerPrefsManager::Clear(key); })
        .StaticMethod("ClearAll", [] { PlayerPrefsManager::ClearAll(); })
        .StaticMethod("Save", [] { return PlayerPrefsManager::Save(); })
        .StaticMethod("SetUserInt", [](S key, int v) { PlayerPrefsManager::SetUserInt(key, v); })
        .StaticMethod("GetUserInt", [](S key, int d) { return PlayerPrefsManager::GetUserInt(key, d); })
        .StaticMethod("SetUserFloat", [](S key, float v) { PlayerPrefsManager::SetUserFloat(key, v); })
        .StaticMethod("GetUserFloat", [](S key, float d) { return PlayerPrefsManager::GetUserFloat(key, d); })
        .StaticMethod("SetUserString", [](S key, S v) { PlayerPrefsManager::SetUserString(key, v); })
        .StaticMethod("GetUserString", [](S key, S d) { return PlayerPrefsManager::GetUserString(key, d); });

    Lua::LuaClass<PlayerPrefHelper>(state, "Velmo.Core.Tools.PlayerPrefHelper")
        .Constant("GameToken", std::string(PlayerPrefHelper::GameToken))
        .Constant("CountryCode", std::string(PlayerPrefHelper::CountryCode))
        .Constant("CountryName", std::string(PlayerPrefHelper::CountryName))
        .Constant("CityName", std::string(PlayerPrefHelper::CityName))
        .Constant("CurrentIP", std::string(PlayerPrefHelper::CurrentIP))
        .Constant("Subdivision", std::string(PlayerPrefHelper::Subdivision))
        .Constant("HotfixVersion", std::string(PlayerPrefHelper::HotfixVersion))
        .Constant("UserID", std::string(PlayerPrefHelper::UserID))
        .Constant("UserIDInt", std::string(PlayerPrefHelper::UserIDInt))
        .Constant("UserName", std::string(PlayerPrefHelper::UserName))
        .Constant("USER_BINDER", std::string(PlayerPrefHelper::USER_BINDER))
        .Constant("AppsFlyerID", std::string(PlayerPrefHelper::AppsFlyerID))
        .Constant("MediaSource", std::string(PlayerPrefHelper::MediaSource))
        .Constant("FCMToken", std::string(PlayerPrefHelper::FCMToken))
        .Constant("FBToken", std::string(PlayerPrefHelper::FBToken))
        .Constant("FBLimitedToken", std::string(PlayerPrefHelper::FBLimitedToken))
        .Constant("DevideCode", std::string(PlayerPrefHelper::DevideCode))
        .Constant("SoundSwitch", std::string(PlayerPrefHelper::SoundSwitch))
        .Constant("BGMSwitch", std::string(PlayerPrefHelper::BGMSwitch))
        .Constant("SoundVolume", std::string(PlayerPrefHelper::SoundVolume))
        .Constant("BGMVolume", std::string(PlayerPrefHelper::BGMVolume))
        .Constant("VibrationSwitch", std::string(PlayerPrefHelper::VibrationSwitch))
        .Constant("ATT_STATUS", std::string(PlayerPrefHelper::ATT_STATUS));
}
