#include "core/Lua/ScriptServicesBinding.h"

#include <cstdint>
#include <string>

#include "core/Tools/PlayerPrefsKey.h"
#include "core/login/LoginManager.h"
#include "core/native/NativeUtils.h"
#include "core/native/NativeUtilsListener.h"
#include "core/native/NotificationHelper.h"
#include "core/native/ScreenRecord.h"
#include "core/notification/NotificationManager.h"
#include "core/texts/CGlobalDataManager.h"
#include "core/texts/CLanguageManager.h"
#include "platform/lua/LuaClass.h"
#include "platform/lua/LuaValue.h"

namespace {

using namespace Velmo::Core::NativeUtils;
using Velmo::Core::Tools::PlayerPrefsKey;
using Velmo::Notification::NotificationManager;
using S = const std::string&;

// The script functions as the scripts set them, to hand back on read.
Lua::LuaFunction& LanguageFunction() {
    static Lua::LuaFunction f;
    return f;
}
Lua::LuaFunction& GlobalDataFunction() {
    static Lua::LuaFunction f;
    return f;
}

// One protected call of a script function with text arguments; its result as text
// (nil and non-text results as ""). None when the function or its state is gone.
std::optional<std::string> CallForText(Lua::LuaFunction f, const std::string& key,
                                       const std::vector<std::string>& args) {
    if (!f.IsValid())
        return std::nullopt;
    f.BeginPCall();
    f.PushArg(key);
    for (const auto& a : args)
        f.PushArg(a);
    f.PCall();
    Lua::LuaValue v = f.CheckValue<Lua::LuaValue>();
    f.EndPCall();
    return v.AsText().value_or("");
}

// Keeps the script function for reads and installs the native lookup (none for nil).
template <class Lookup, class Call>
void Register(Lua::LuaFunction& slot, const Lua::LuaFunction& f, Lookup& lookup, Call call) {
    slot = f;
    if (f.IsValid())
        lookup = call;
    else
        lookup = nullptr;
}

} // namespace

void ScriptServicesBinding::Release() {
    LanguageFunction().Dispose();
    GlobalDataFunction().Dispose();
    CLanguageManager::GetStringByKeyLuaFunc = nullptr;
    CGlobalDataManager::GetGlobalDataByKeyLuaFunc = nullptr;
}

void ScriptServicesBinding::Bind(Lua::LuaState& state) {
    Lua::LuaClass<NativeUtils>(state, "Velmo.Core.NativeUtils.NativeUtils")
        .StaticMethod("Vibrate", [](std::int64_t ms) { NativeUtils::Vibrate(ms); })
        .StaticMethod("VibrateHaptic", [](int type) { NativeUtils::Vibrate(static_cast<HapticTypes>(type)); })
        .StaticMethod("GetDefaultLanguage", &NativeUtils::GetDefaultLanguage)
        .StaticMethod("SendEmail", [](S a, S t, S m) { NativeUtils::SendEmail(a, t, m); })
        .StaticMethod("GetDeviceIdfa", &NativeUtils::GetDeviceIdfa)
        .StaticMethod("GetDeviceIdfv", &NativeUtils::GetDeviceIdfv)
        .StaticMethod("GetAie", &NativeUtils::GetAie)
        .StaticMethod("GetGoogleAdvertisingIdAsync",
                      [](std::function<void(bool, std::string)> cb) {
                          NativeUtils::GetGoogleAdvertisingIdAsync([cb](bool on, const std::string& id) {
                              if (cb)
                                  cb(on, id);
                          });
                      })
        .StaticMethod("SaveDeviceCode", [](S code) { NativeUtils::SaveDeviceCode(code); })
        .StaticMethod("GetDeviceCode", &NativeUtils::GetDeviceCode)
        .StaticMethod("RequestAppTrackingAuthorization", &NativeUtils::RequestAppTrackingAuthorization)
        .StaticMethod("GetAppTrackingAuthorizationStatus", &NativeUtils::GetAppTrackingAuthorizationStatus)
        .StaticMethod("GetCountryCode", &NativeUtils::GetCountryCode)
        .StaticMethod("CheckIsDarkMode", &NativeUtils::CheckIsDarkMode)
        .StaticMethod("CheckNotificationPermission",
                      [](std::function<void(bool)> cb) { NativeUtils::CheckNotificationPermission(cb); })
        .StaticMethod("GetLastRespondedFCMSendTime", &NativeUtils::GetLastRespondedFCMSendTime)
        .StaticMethod("OpenURL", [](S url) { NativeUtils::OpenURL(url); });

    struct HapticTypesTable {};
    Lua::LuaClass<HapticTypesTable>(state, "Velmo.Core.NativeUtils.HapticTypes")
        .Constant("Selection", 0)
        .Constant("Success", 1)
        .Constant("Warning", 2)
        .Constant("Failure", 3)
        .Constant("LightImpact", 4)
        .Constant("MediumImpact", 5)
        .Constant("HeavyImpact", 6);

    Lua::LuaClass<NativeUtilsListener>(state, "Velmo.Core.NativeUtils.NativeUtilsListener")
        .Base<Engine::Component>()
        .StaticMethod("Init", &NativeUtilsListener::Init)
        .StaticProperty("HasInit", &NativeUtilsListener::HasInit)
        .StaticProperty(
            "AttCallback", [] { return NativeUtilsListener::AttCallback(); },
            [](std::function<void(std::string)> cb) {
                if (!cb) {
                    NativeUtilsListener::SetAttCallback(nullptr);
                    return;
                }
                NativeUtilsListener::SetAttCallback([cb](const std::string& s) { cb(s); });
            })
        .StaticProperty("NotificationEnabledCallback", &NativeUtilsListener::NotificationEnabledCallback,
                        [](std::function<void(bool)> cb) { NativeUtilsListener::SetNotificationEnabledCallback(cb); })
        .Method("OnRequestATTPermissionFinished",
                [](NativeUtilsListener& l, S status) { l.OnRequestATTPermissionFinished(status); })
        .Method("OnGetNotificationEnabled", [](NativeUtilsListener& l, S r) { l.OnGetNotificationEnabled(r); });

    Lua::LuaClass<ScreenRecord>(state, "Velmo.Core.NativeUtils.ScreenRecord")
        .StaticMethod("Init", &ScreenRecord::Init)
        .StaticMethod("IsAvailable", &ScreenRecord::IsAvailable)
        .StaticMethod("Start", &ScreenRecord::Start)
        .StaticMethod("Stop", &ScreenRecord::Stop)
        .StaticMethod("SetSaveFileNamePrefix", [](S p) { ScreenRecord::SetSaveFileNamePrefix(p); })
        .StaticMethod("SetScreenRecordSaveTips",
                      [](S t, S c, S d, S s) { ScreenRecord::SetScreenRecordSaveTips(t, c, d, s); })
        .StaticMethod("SetScreenRecordShareTitle", [](S t) { ScreenRecord::SetScreenRecordShareTitle(t); });

    Lua::LuaClass<NotificationHelper>(state, "Velmo.Core.NativeUtils.NotificationHelper")
        .StaticProperty("Instance", [] { return &NotificationHelper::Instance(); })
        .Constant("TOP_ID", NotificationHelper::TOP_ID)
        .Constant("SAVED_ID", NotificationHelper::SAVED_ID)
        .Property("Inited", [](NotificationHelper&) { return NotificationHelper::Inited(); })
        .Method("Init", [](NotificationHelper&) { NotificationHelper::Init(); })
        .Method("RegisterNotify",
                [](NotificationHelper&, int id, S title, S content, int delay, bool daily) {
                    NotificationHelper::RegisterNotify(id, title, content, delay, daily);
                })
        .Method("ClearNotifys", [](NotificationHelper&, int id) { NotificationHelper::ClearNotifys(id); })
        .Method("ClearAllNotifications", [](NotificationHelper&) { NotificationHelper::ClearAllNotifications(); })
        .Method("PackageInstalled",
                [](NotificationHelper&, S name) { return NotificationHelper::PackageInstalled(name); });

    Lua::LuaClass<NotificationManager>(state, "Velmo.Notification.NotificationManager")
        .StaticMethod("Init", &NotificationManager::Init)
        .StaticMethod("ClearAll", &NotificationManager::ClearAll)
        .StaticMethod("SendNotification", [](S title, S message, int seconds, S small, S big) {
            NotificationManager::SendNotification(title, message, seconds, small, big);
        });

    Lua::LuaClass<LoginManager>(state, "LoginManager")
        .StaticField("PrefKey_GameToken", &LoginManager::PrefKey_GameToken)
        .StaticField("game_token", &LoginManager::game_token)
        .StaticField("GameTokenDisabled", &LoginManager::GameTokenDisabled)
        .StaticField("HasGuest", &LoginManager::HasGuest)
        .StaticField("BindedFacebook", &LoginManager::BindedFacebook)
        .StaticField("BindedEmail", &LoginManager::BindedEmail)
        .StaticField("BindedApple", &LoginManager::BindedApple)
        .StaticField("BindedGoogle", &LoginManager::BindedGoogle)
        .StaticField("LoginEmailName", &LoginManager::LoginEmailName)
        .StaticField("LoginEmailVerifyCode", &LoginManager::LoginEmailVerifyCode)
        .StaticField("IsLogin", &LoginManager::IsLogin)
        .StaticMethod("GetGameToken", [] { return LoginManager::GetGameToken(); })
        .StaticMethod("GetGameToken", [](S method) { return LoginManager::GetGameToken(method); })
        .StaticMethod("SetGameToken", [](S token) { LoginManager::SetGameToken(token); })
        .StaticMethod("GetFireBaseToken", &LoginManager::GetFireBaseToken)
        .StaticMethod("UsePlayIO", &LoginManager::UsePlayIO);

    Lua::LuaClass<PlayerPrefsKey>(state, "Velmo.Core.Tools.PlayerPrefsKey")
        .Constant("B_IN_GAME", PlayerPrefsKey::B_IN_GAME)
        .Constant("LAST_IN_ROOM_TIME", PlayerPrefsKey::LAST_IN_ROOM_TIME)
        .Constant("COUNTRY", PlayerPrefsKey::COUNTRY)
        .Constant("LANGUAGE", PlayerPrefsKey::LANGUAGE)
        .Constant("USER_CLASSIFY", PlayerPrefsKey::USER_CLASSIFY)
        .Constant("USER_ID", PlayerPrefsKey::USER_ID)
        .Constant("SOUND_SWITCH", PlayerPrefsKey::SOUND_SWITCH)
        .Constant("BGM_SWITCH", PlayerPrefsKey::BGM_SWITCH)
        .Constant("BAN_CHAT", PlayerPrefsKey::BAN_CHAT)
        .Constant("NEW_BEE", PlayerPrefsKey::NEW_BEE)
        .Constant("FIREBASE_TOKEN", PlayerPrefsKey::FIREBASE_TOKEN)
        .Constant("FIREBASE_TOKEN_UPLOADED", PlayerPrefsKey::FIREBASE_TOKEN_UPLOADED)
        .Constant("USE_PLAYER_IO", PlayerPrefsKey::USE_PLAYER_IO)
        .Constant("CAMPAIGN", PlayerPrefsKey::CAMPAIGN)
        .Constant("USER_LEVEL", PlayerPrefsKey::USER_LEVEL)
        .Constant("DEVICE_CODE", PlayerPrefsKey::DEVICE_CODE)
        .Constant("NEW_DEVICE", PlayerPrefsKey::NEW_DEVICE)
        .Constant("DEVICE_LOGIN_FB", PlayerPrefsKey::DEVICE_LOGIN_FB)
        .Constant("FB_USER_ID", PlayerPrefsKey::FB_USER_ID)
        .Constant("NEED_RECALL_COIN", PlayerPrefsKey::NEED_RECALL_COIN)
        .Constant("FB_TIP_POPUP_TIME", PlayerPrefsKey::FB_TIP_POPUP_TIME)
        .Constant("USER_GAME_LEVEL", PlayerPrefsKey::USER_GAME_LEVEL)
        .Constant("INVITED_FRIENDS_LIST", PlayerPrefsKey::INVITED_FRIENDS_LIST)
        .Constant("CLEAR_ALL_LOCAL_DATA", PlayerPrefsKey::CLEAR_ALL_LOCAL_DATA)
        .Constant("ADJUST_FRAME_TIMES", PlayerPrefsKey::ADJUST_FRAME_TIMES)
        .Constant("ADJUST_FRAME_LAST_VALUE", PlayerPrefsKey::ADJUST_FRAME_LAST_VALUE)
        .Constant("FIRST_INSTALL_DATE", PlayerPrefsKey::FIRST_INSTALL_DATE)
        .Constant("MAIL_DATA", PlayerPrefsKey::MAIL_DATA)
        .Constant("CAMPAIGN_ID", PlayerPrefsKey::CAMPAIGN_ID);

    Lua::LuaClass<CLanguageManager>(state, "CLanguageManager")
        .StaticProperty(
            "GetStringByKeyLuaFunc", [] { return LanguageFunction(); },
            [](const Lua::LuaFunction& f) {
                Register(LanguageFunction(), f, CLanguageManager::GetStringByKeyLuaFunc,
                         [](S key, const std::vector<std::string>& args) {
                             return CallForText(LanguageFunction(), key, args);
                         });
            });
    Lua::LuaClass<CGlobalDataManager>(state, "CGlobalDataManager")
        .StaticProperty(
            "GetGlobalDataByKeyLuaFunc", [] { return GlobalDataFunction(); },
            [](const Lua::LuaFunction& f) {
                Register(GlobalDataFunction(), f, CGlobalDataManager::GetGlobalDataByKeyLuaFunc,
                         [](S key) { return CallForText(GlobalDataFunction(), key, {}); });
            });
}
