/*
 * Binds the event logging of LogHelper and EventSDK for scripts, together with the event names and
 * the flags that choose the receiving SDKs. A script's event with a parameter passes through
 * LogValue, which picks the int, float or text form of LogEvent by the type the value holds. Flags
 * turns the script's number into the SDK selection for both forms of LogEvent.
 */
#include "services/lua/EventBinding.h"

#include <cmath>
#include <limits>
#include <string>

#include "platform/lua/LuaClass.h"
#include "platform/lua/LuaValue.h"
#include "services/EventSDK.h"
#include "services/LogHelper.h"

namespace {

using Velmo::SDK::EventSDK;
using Velmo::SDK::EventSDKType;
using S = const std::string&;

// Going through unsigned and keeping the low eight bits always gives 0 to 255, also for negative
// input: 5 stays 5, 257 becomes 1 and -1 becomes 255.
EventSDKType Flags(int sdk) {
    return static_cast<EventSDKType>(static_cast<unsigned>(sdk) & 0xffu);
}

// A script value as the event's parameter: whole numbers in the int range as ints,
// other numbers as floats, anything else as text.
void LogValue(EventSDK& e, S name, S param, const Lua::LuaValue& value, int sdk) {
    // The range test comes before the narrowing cast, which would otherwise change large values:
    // 2147483647 is sent as an int, while 2147483648 moves on to the float branch.
    if (const auto* i = value.GetIf<int64_t>();
        i && *i >= std::numeric_limits<int>::min() && *i <= std::numeric_limits<int>::max()) {
        e.LogEvent(name, param, static_cast<int>(*i), Flags(sdk));
        return;
    }
    // The Holds tests limit this branch to values that really are numbers, so a text such as "12"
    // goes on as text even if AsNumber can read it. A float has 24 significant bits, so large
    // numbers are rounded: 2147483649 is sent as 2147483648.
    if (const auto n = value.AsNumber(); n && (value.Holds<int64_t>() || value.Holds<double>())) {
        e.LogEvent(name, param, static_cast<float>(*n), Flags(sdk));
        return;
    }
    // Booleans and texts end up here. A value with no text form is sent as an empty text, so the
    // event itself is still logged.
    e.LogEvent(name, param, value.AsText().value_or(""), Flags(sdk));
}

} // namespace

void EventBinding::Bind(Lua::LuaState& state) {
    using L = LogHelper;
    // Kept in a named variable because the event-name macro below adds its constants to the same
    // class after this chain has ended.
    Lua::LuaClass<L> log(state, "LogHelper");
    // Names bound twice are told apart by their arguments, and their lambdas each select one C++
    // overload, which a plain method address could not do.
    log.StaticField("EnableFacebookLog", &L::EnableFacebookLog)
        .StaticField("EnableFirebaseLog", &L::EnableFirebaseLog)
        .StaticField("EnableAppsflyerLog", &L::EnableAppsflyerLog)
        .StaticMethod("SetUserId", &L::SetUserId)
        .StaticMethod("FirebaseSetUserProperty", &L::FirebaseSetUserProperty)
        .StaticMethod("LogStringEvent", &L::LogStringEvent)
        .StaticMethod("LogKeyValueDic", &L::LogKeyValueDic)
        .StaticMethod("LogFabricEvent", &L::LogFabricEvent)
        .StaticMethod("LogFirebaseEvent", [](S name, S param, S value) { L::LogFirebaseEvent(name, param, value); })
        .StaticMethod("LogFirebaseEvent", [](S value) { L::LogFirebaseEvent(value); })
        .StaticMethod("LogFirebaseValueEvent", &L::LogFirebaseValueEvent)
        .StaticMethod("LogFacebookEvent", [](S name) { L::LogFacebookEvent(name); })
        .StaticMethod("LogFacebookEvent", [](S key, float num) { L::LogFacebookEvent(key, num); })
        .StaticMethod("LogFacebookUnlockEvent", &L::LogFacebookUnlockEvent)
        .StaticMethod("LogAppsflyerEvent", [](S name) { L::LogAppsflyerEvent(name); })
        .StaticMethod("LogAppsflyerEvent",
                      [](S name, std::vector<std::string> keys, std::vector<std::string> values) {
                          L::LogAppsflyerEvent(name, keys, values);
                      })
        .StaticMethod("LogFixLogOnBigQuery", &L::LogFixLogOnBigQuery);
// One identifier supplies both the script's name for the constant and the LogHelper member it
// reads, so the spelling must match that member exactly, as in REMATCH_FAILD. Renaming a member
// therefore renames the constant for scripts too. The macro brings its own semicolon, so its uses
// have none.
#define VORU_EVENT_NAME(n) log.Constant(#n, std::string(L::n));
    VORU_EVENT_NAME(DISCONNECTION)
    VORU_EVENT_NAME(USER_DATA_MISSING)
    VORU_EVENT_NAME(PLAYER_JOIN_ROOM_MULTIPLE)
    VORU_EVENT_NAME(ROOM_IS_FULL)
    VORU_EVENT_NAME(READ_AI_DATA_ERROR)
    VORU_EVENT_NAME(CLIENT_EXIT_GAME_OVER)
    VORU_EVENT_NAME(CLIENT_EXIT_GAME_NOT_INIT)
    VORU_EVENT_NAME(SOMEONE_NOT_JOIN_ROOM)
    VORU_EVENT_NAME(REMATCH_FAILD)
    VORU_EVENT_NAME(POST_GAME_RESULT_FAILD)
    VORU_EVENT_NAME(POST_GAME_RESULT_AND_CLOSE_ROOM)
    VORU_EVENT_NAME(RECONNECT_BUT_GAME_IS_OVER)
    VORU_EVENT_NAME(DRAW_GET_SCENE_ERROR)
    VORU_EVENT_NAME(DRAW_GET_AI_ERROR)
    VORU_EVENT_NAME(WEB_LOGIN_FAILD)
    VORU_EVENT_NAME(HOT_UPDATE_FAILD)
    VORU_EVENT_NAME(JOIN_ROOM)
    VORU_EVENT_NAME(USE_DIAMONDS)
    VORU_EVENT_NAME(REWARD_VIDEO)
    VORU_EVENT_NAME(REWARD_REQUEST)
    VORU_EVENT_NAME(REWARD_SHOW)
    VORU_EVENT_NAME(REWARD_FINISH)
    VORU_EVENT_NAME(CHOOSE_BALL_IN_GAME)
    VORU_EVENT_NAME(BI_PLAYERID)
    VORU_EVENT_NAME(GAME_RESULT_WIN_OR_LOSE)
    VORU_EVENT_NAME(PLAY_WITH_AI)
    VORU_EVENT_NAME(AI_WIN)
    VORU_EVENT_NAME(PLAYER_WIN)
    VORU_EVENT_NAME(GAME_COUNT)
    VORU_EVENT_NAME(PLAY_WITH_PLAYER)
    VORU_EVENT_NAME(TOUR)
    VORU_EVENT_NAME(TOUR_RESULT)
    VORU_EVENT_NAME(SCENE_FILE_ERROR)
#undef VORU_EVENT_NAME

    struct EventSDKTypeTable {};
    // Firebase, Facebook and AppsFlyer are single bits that scripts add up: 1 + 4 = 5 selects
    // Firebase and AppsFlyer. All of these values fit within the mask in Flags and pass through it
    // unchanged.
    Lua::LuaClass<EventSDKTypeTable>(state, "Velmo.SDK.EventSDKType")
        .Constant("None", 0)
        .Constant("Firebase", 1)
        .Constant("Facebook", 2)
        .Constant("AppsFlyer", 4)
        .Constant("All", 15);

    using E = EventSDK;
    // Init is a static because Instance is nil until it has run. LogEvent takes either a name and
    // flags, or a name, parameter, value and flags. The link and attribution texts are read
    // through getters that return a copy of the current value, so a script that keeps one does not
    // see later updates and has to read the property again.
    Lua::LuaClass<E>(state, "Velmo.SDK.EventSDK")
        .StaticProperty("Instance", [] { return E::Instance(); })
        .StaticMethod("Init", &E::Init)
        .Method("LogEvent", [](E& e, S name, int sdk) { e.LogEvent(name, Flags(sdk)); })
        .Method("LogEvent",
                [](E& e, S name, S param, Lua::LuaValue value, int sdk) { LogValue(e, name, param, value, sdk); })
        .Method("LogFirebaseValueEvent", &E::LogFirebaseValueEvent)
        .Method("SetUserID", &E::SetUserID)
        .Method("generateAppsFlyerLink", &E::generateAppsFlyerLink)
        .Method("InitAppsFlyerSdkNoStart", &E::InitAppsFlyerSdkNoStart)
        .Method("StartAppsflyerSdk", &E::StartAppsflyerSdk)
        .StaticMethod("SetFacebookEventGDPRConsent", &E::SetFacebookEventGDPRConsent)
        .StaticMethod("GetFacebookEventGDPRConsent", &E::GetFacebookEventGDPRConsent)
        .StaticMethod("SetForceFacebookLogEvent", &E::SetForceFacebookLogEvent)
        .StaticMethod("GetForceFacebookLogEvent", &E::GetForceFacebookLogEvent)
        .StaticMethod("SetAppsflyerGDPRConsent", [](bool enable) { E::SetAppsflyerGDPRConsent(enable); })
        .StaticMethod("SetAppsflyerGDPRConsent",
                      [](bool gdpr, bool dataUse, bool ads) { E::SetAppsflyerGDPRConsent(gdpr, dataUse, ads); })
        .StaticProperty("MyInviteLink", [] { return E::MyInviteLink; })
        .StaticProperty("MyDeepLinkId", [] { return E::MyDeepLinkId; })
        .StaticProperty("ConversionData", [] { return E::ConversionData; })
        .StaticProperty("AttributionData", [] { return E::AttributionData; })
        .StaticProperty("DeepLinkData", [] { return E::DeepLinkData; })
        .StaticProperty("MyFacebookDeepLinkId", [] { return E::MyFacebookDeepLinkId; })
        .StaticProperty("MediaSource", [] { return E::MediaSource; })
        .StaticProperty("Campaign", [] { return E::Campaign; });
}
