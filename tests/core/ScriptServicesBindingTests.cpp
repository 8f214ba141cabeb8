/*
 * Runs short Lua scripts against the bound services and checks the effect on the C++ side, or
 * reads a Lua value back as text. Each test has its own Lua state, bound to the engine first and
 * to the services second. Scripts call C++ functions, and C++ calls functions that scripts have
 * registered for texts and native answers.
 */
#include "core/Lua/ScriptServicesBinding.h"
#include "core/Tools/PlayerPrefsManager.h"
#include "core/login/LoginManager.h"
#include "core/texts/CGlobalDataManager.h"
#include "core/texts/CLanguageManager.h"
#include "platform/engine/LocalNotifications.h"
#include "platform/lua/LuaEngineBinding.h"
#include "platform/lua/LuaState.h"
#include "platform/native/NativeMessages.h"
#include "tests/core/NativeTestSupport.h"

namespace {

using Velmo::Core::Tools::PlayerPrefsManager;

class ScriptServices : public CoreTest::Phone {
protected:
    void SetUp() override {
        CoreTest::Phone::SetUp();
        // The login data is static, so a token from an earlier test would otherwise still be
        // there.
        LoginManager::Reset();
        state = std::make_unique<Lua::LuaState>();
        Lua::LuaEngineBinding::Bind(*state);
        ScriptServicesBinding::Bind(*state);
    }
    void TearDown() override {
        // Release comes before the state goes, so that what the binding holds is let go while its
        // state still exists.
        ScriptServicesBinding::Release();
        state.reset();
        LoginManager::Reset();
        CoreTest::Phone::TearDown();
    }
    std::string Text(const std::string& expr) {
        // Goes through a global, as DoString hands back no value here. Results that are not text
        // come back as "<nil>", so booleans are wrapped in tostring by the tests.
        state->DoString("__r = " + expr);
        return state->GetValue("__r").AsText().value_or("<nil>");
    }
    std::unique_ptr<Lua::LuaState> state;
};

TEST_F(ScriptServices, ScriptTextLookupsGoThroughTheRegisteredFunctions) {
    EXPECT_EQ(CLanguageManager::GetStringByKey("title"), "");
    state->DoString(R"(
        CLanguageManager.GetStringByKeyLuaFunc = function(key, a, b) return key .. ":" .. tostring(a) .. ":" .. tostring(b) end
        CGlobalDataManager.GetGlobalDataByKeyLuaFunc = function(key) return 42 end
    )");
    // The extra texts reach the script as separate arguments after the key.
    EXPECT_EQ(CLanguageManager::GetStringByKey("title", {"x", "y"}), "title:x:y");
    // The script returns a number and the caller gets it as text.
    EXPECT_EQ(CGlobalDataManager::GetGlobalDataByKey("max"), "42");
    state->DoString("CLanguageManager.GetStringByKeyLuaFunc = function() error('boom') end");
    // An error raised in the script does not reach the C++ caller; it gets an empty text, as it
    // does when no function is set.
    EXPECT_EQ(CLanguageManager::GetStringByKey("title"), "");
    state->DoString("CLanguageManager.GetStringByKeyLuaFunc = nil");
    EXPECT_EQ(CLanguageManager::GetStringByKey("title"), "");
    // A function whose state is gone answers "".
    state.reset();
    EXPECT_EQ(CGlobalDataManager::GetGlobalDataByKey("max"), "");
}

TEST_F(ScriptServices, NativeUtilsLoginAndKeysFromScripts) {
    state->DoString(R"(
        local N = Velmo.Core.NativeUtils
        N.NativeUtils.Vibrate(30)
        N.NativeUtils.VibrateHaptic(N.HapticTypes.Selection)
        N.NativeUtils.SendEmail("a@b.c", "t", "m")
        LoginManager.SetGameToken("tok")
        LoginManager.GameTokenDisabled = true
        LoginManager.BindedEmail = "me@b.c"
        local H = N.NotificationHelper.Instance
        H:Init()
        H:RegisterNotify(7, "t", "c", 60, false)
        Velmo.Notification.NotificationManager.SendNotification("a", "b", 5, "s", "l")
    )");
    // 30 ms from the plain call and 10 ms from the selection haptic.
    EXPECT_EQ(Native::AndroidPhone::VibratedMilliseconds(), 40);
    EXPECT_EQ(Native::AndroidPhone::StartedIntents().at(0).data, "mailto: a@b.c");
    // With the token disabled, this path gets none, while the call without a path below still
    // gives "tok".
    EXPECT_EQ(LoginManager::GetGameToken("user/login"), "");
    EXPECT_EQ(LoginManager::BindedEmail, "me@b.c");
    EXPECT_EQ(Text("LoginManager.GetGameToken()"), "tok");
    EXPECT_EQ(Text("LoginManager.GetGameToken('user/login')"), "");
    EXPECT_EQ(Text("Velmo.Core.Tools.PlayerPrefsKey.FIRST_INSTALL_DATE"), "FirstInstallDate");
    EXPECT_EQ(Text("tostring(Velmo.Core.NativeUtils.NotificationHelper.Instance.Inited)"), "true");
    // Caller id 7 was sent under the first Java id, 1.
    EXPECT_EQ(PlayerPrefsManager::GetString("Velmo_Notification_Saved_ID"), "7:1");
    // Only the NotificationManager call lands here; the helper's notification goes through its
    // Java bridge.
    EXPECT_EQ(Engine::LocalNotifications::Scheduled().size(), 1u);
    EXPECT_EQ(Text("Velmo.Core.NativeUtils.NativeUtils.GetAppTrackingAuthorizationStatus()"), "3");
}

TEST_F(ScriptServices, ListenerCallbacksSetByScripts) {
    state->DoString(R"(
        local L = Velmo.Core.NativeUtils.NativeUtilsListener
        L.Init()
        got = ""
        L.AttCallback = function(s) got = got .. "att:" .. s .. ";" end
        L.NotificationEnabledCallback = function(on) got = got .. "n:" .. tostring(on) .. ";" end
    )");
    Native::NativeMessages::Send("NativeUtilsListener", "OnRequestATTPermissionFinished", "1");
    Native::NativeMessages::Send("NativeUtilsListener", "OnGetNotificationEnabled", "0");
    Frames(1);
    // The answers come in the reverse order of sending: the notification callback runs while its
    // message is delivered, the tracking callback is put off to a later step of the same frame.
    EXPECT_EQ(Text("got"), "n:false;att:1;");
    EXPECT_EQ(Text("tostring(Velmo.Core.NativeUtils.NativeUtilsListener.HasInit)"), "true");
}

} // namespace
