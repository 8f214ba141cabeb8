/*
 * Runs Lua snippets against the bound framework tools and checks what comes back, mostly as text.
 * Every test gets a new script state with the engine binding and then the tools binding installed.
 * Single expressions go through Eval, while longer chunks leave their results in globals that the
 * test reads afterwards. Device facts, the native call log and the settings live outside the
 * script state, so the fixture resets them before and after each test.
 */
#include <gtest/gtest.h>

#include "core/Lua/FrameworkToolsBinding.h"
#include "core/Setting/VelmoSetting.h"
#include "core/VelmoCoreSetting.h"
#include "platform/engine/Debug.h"
#include "platform/lua/LuaEngineBinding.h"
#include "platform/lua/LuaState.h"
#include "platform/native/AndroidPhone.h"
#include "platform/native/CallLog.h"
#include "platform/native/Device.h"
#include "tests/platform/engine/EngineTestSupport.h"

using Velmo::Setting::VelmoSetting;

namespace {

class FrameworkScripts : public EngineTest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Native::Device::Reset();
        Native::CallLog::Clear();
        VelmoSetting::Reset();
        state = std::make_unique<Lua::LuaState>();
        Lua::LuaEngineBinding::Bind(*state);
        FrameworkToolsBinding::Bind(*state);
    }
    void TearDown() override {
        // The script state is released first, while the engine and the native side that its
        // bindings reach are still up.
        state.reset();
        VelmoSetting::Reset();
        Native::Device::Reset();
        Native::CallLog::Clear();
        EngineTest::TearDown();
    }
    // The text form of a script expression.
    std::string Eval(const std::string& expr) {
        // The expression is pasted into an assignment, so it must be a single Lua expression. A
        // nil result becomes the text "nil" through tostring; "<nil>" appears only when the global
        // itself yields no text.
        state->DoString("__r = tostring(" + expr + ")");
        return state->GetValue("__r").AsText().value_or("<nil>");
    }
    std::unique_ptr<Lua::LuaState> state;
};

} // namespace

TEST_F(FrameworkScripts, UtilsFromScripts) {
    // Some expected values follow from the input. 90061 seconds are one day (86400), one hour
    // (3600) and 61 seconds, so hour is 1. 'hi' is encoded as the UTF-16 bytes 68 00 69 00 before
    // Base64. SaveDictionary writes its keys in sorted order although the table lists b first.
    // RandRange keeps the Lua number subtype: integer bounds give an integer, fractional ones a
    // float.
    const struct {
        const char* expr;
        const char* expected;
    } rows[] = {
        {"Velmo.Core.Tools.Utils.AESEncrypt('hello', 'key', 'iv')", "D922BD5A85B77550B07146EFDECD4A69"},
        {"Velmo.Core.Tools.Utils.AESDecrypt('D922BD5A85B77550B07146EFDECD4A69', 'key', 'iv')", "hello"},
        {"Velmo.Core.Tools.Utils.GenerateMD5Bytes('abc')", "900150983cd24fb0d6963f7d28e17f72"},
        {"Velmo.Core.Tools.Utils.GetStableHashCode('abc')", "1099313834"},
        {"Velmo.Core.Tools.Utils.GetTimeFormat(90061).hour", "1"},
        {"Velmo.Core.Tools.Utils.GetTimeFormat(-1)", "nil"},
        {"Velmo.Core.Tools.Utils.StringToColor('#FF8000').r", "1.0"},
        {"Velmo.Core.Tools.Utils.UnsafeToLower('ABC')", "abc"},
        {"Velmo.Core.Tools.Utils.CustomStartsWith('GameLauncher', 'Game')", "true"},
        {"Velmo.Core.Tools.Utils.Base64Encode('unicode', 'hi')", "aABpAA=="},
        {"Velmo.Core.Tools.Utils.SaveDictionary({b = '2', a = '1'})", "a:1\nb:2\n"},
        {"Velmo.Core.Tools.Utils.dic2Map({k = 'v'}).k", "v"},
        {"Velmo.Core.Tools.Utils.dic2Map(nil)", "nil"},
        {"math.type(Velmo.Core.Tools.Utils.RandRange(1, 5))", "integer"},
        {"math.type(Velmo.Core.Tools.Utils.RandRange(1.5, 2.5))", "float"},
    };
    for (const auto& r : rows)
        EXPECT_EQ(Eval(r.expr), r.expected) << r.expr;

    // In the C++ raw string \n stays two characters, and Lua turns it into a line break. The
    // callbacks of Invoke and ReadTextFile must have run by the time DoString returns, because no
    // frame passes before their globals are read.
    state->DoString(R"(
        local d = {keep = 'old'}
        Velmo.Core.Tools.Utils.ParseDictionary('url:http://a:1\nkeep:new\n', d)
        __url, __keep = d.url, d.keep
        Velmo.Core.Tools.Utils.Invoke(function(v) __got = v end, 7)
        Velmo.Core.Tools.Utils.WriteTextFile('notes.txt', 'saved')
        Velmo.Core.Tools.Utils.ReadTextFile('notes.txt', function(t) __read = t end)
        Velmo.Core.Tools.Utils.SetCopyBuffer('clip')
    )");
    // Only the first colon separates key from value, so the later ones in the address survive.
    EXPECT_EQ(state->GetValue("__url").AsText(), "http://a:1");
    // ParseDictionary adds missing keys but does not overwrite one the table already holds.
    EXPECT_EQ(state->GetValue("__keep").AsText(), "old");
    EXPECT_EQ(state->GetValue("__got").AsText(), "7");
    EXPECT_EQ(state->GetValue("__read").AsText(), "saved");
    EXPECT_EQ(Eval("Velmo.Core.Tools.Utils.GetCopyBuffer()"), "clip");
    // Errors of native code reach the script as errors.
    EXPECT_THROW(state->DoString("Velmo.Core.Tools.Utils.StrToHexByte('zz')"), std::exception);
    EXPECT_THROW(state->DoString("Velmo.Core.Tools.Utils.GetAndroidKeyboardHeight(1)"), std::exception);
}

TEST_F(FrameworkScripts, DeviceFactsGradingAndPlatformCalls) {
    // The facts are set after the bindings were installed, so the script calls have to read the
    // current values and not a copy taken at bind time.
    Native::Device::Update([](Native::DeviceFacts& f) {
        f.platform = 1;
        f.deviceModel = "iPhone9,1";
    });
    EXPECT_EQ(Eval("Velmo.Core.Tools.SystemInfoHelper.GetPlatform()"), "1");
    EXPECT_EQ(Eval("Velmo.Core.Tools.SystemInfoHelper.GetSavedIP()"), "127.0.0.1");
    EXPECT_EQ(Eval("Velmo.Core.Tools.SystemInfoHelper.CompareiOSModel('12,1', '7,3', -9)"), "-3");
    // The comparison happens inside Lua, so the test does not depend on how an enum value prints.
    EXPECT_EQ(Eval("DeviceLevelHelper.JudgeDeviceLevel() == DeviceLevel.Low"), "true");
    EXPECT_EQ(Eval("Velmo.Core.Tools.SystemInfoHelper.Test"), "false");
    state->DoString("Velmo.Core.Tools.SystemInfoHelper.Test = true");
    EXPECT_EQ(Eval("Velmo.Core.Tools.SystemInfoHelper.Test"), "true");
    // Puts the flag back to the value it had at the start of the test.
    state->DoString("Velmo.Core.Tools.SystemInfoHelper.Test = false");
    // The platform call is recorded in the call log, which is how the test can count it.
    state->DoString("AndroidPluginHelper.BackToHome()");
    EXPECT_EQ(Native::CallLog::CallsOf("BackToHome").size(), 1u);
}

TEST_F(FrameworkScripts, ServerSettingsFromScripts) {
    Engine::AppPaths::SetContentPath(VORU_CONTENT_DIR);
    Engine::Debug::Capture capture;
    // Before Init the getter answers nil and logs an error; it does not raise one in the script.
    EXPECT_EQ(Eval("Velmo.Setting.VelmoSetting.GetJsonSetting('json_VelmoCoreSetting')"), "nil");
    EXPECT_TRUE(capture.Contains(VelmoSetting::NOT_INITIALIZED_ERROR));
    VelmoSetting::Init(nullptr);
    // The setting is stored under its key as JSON text together with a type name. The script
    // getter returns that text unchanged, and the native getter below hands out an object with the
    // same field set.
    state->DoString(R"(Velmo.Setting.VelmoSetting.SetWebSettings('json_VelmoCoreSetting',
        '{"UseCustomGradle":true}', 'Velmo.Core.VelmoCoreSetting'))");
    EXPECT_EQ(Eval("Velmo.Setting.VelmoSetting.GetJsonSetting('json_VelmoCoreSetting')"),
              R"({"UseCustomGradle":true})");
    auto core = VelmoSetting::Instance()->GetObjectSetting<Velmo::Core::VelmoCoreSetting>("json_VelmoCoreSetting");
    // Stops the test here on a null result, before the next line dereferences it.
    ASSERT_TRUE(core);
    EXPECT_TRUE(core->UseCustomGradle);
}
