#include "core/Lua/ScriptServicesBinding.h"
#include "game/UtilsVoruPart.h"
#include "game/lua/GameServicesBinding.h"
#include "platform/lua/LuaEngineBinding.h"
#include "platform/lua/LuaState.h"
#include "tests/game/GameTestSupport.h"
#include "ui/UIMessageBox.h"

namespace {

class GameBinding : public GameTest::Game {
protected:
    void SetUp() override {
        GameTest::Game::SetUp();
        state = std::make_unique<Lua::LuaState>();
        Lua::LuaEngineBinding::Bind(*state);
        ScriptServicesBinding::Bind(*state);
        GameServicesBinding::Bind(*state);
    }
    void TearDown() override {
        GameTest::ResetGame();
        state.reset();
        GameTest::Game::TearDown();
    }
    std::string Text(const std::string& expr) {
        state->DoString("__r = tostring(" + expr + ")");
        return state->GetValue("__r").AsText().value_or("<nil>");
    }
    std::unique_ptr<Lua::LuaState> state;
};

TEST_F(GameBinding, ScriptsDriveTheServices) {
    Engine::SceneManager::RegisterScene("Lobby", [] {});
    state->DoString(R"(
        trace = ""
        VoruHotfixManager.CommonCallback = function(s) trace = trace .. "state" .. s .. ";" end
        VoruHotfixManager.Instance:StartDownloadHotfix(true)
        SceneLoadManager.OnLevelWasLoaded = function(name) trace = trace .. "loaded " .. name .. ";" end
        SceneLoadManager.LoadSceneAsync("Lobby", 1, false)
        PromptManager.ShowMessageBox("T", "C", "OK", function() trace = trace .. "clicked;" end, true)
        local U = Velmo.Core.Tools.UtilsVoruPart
        U.WriteTextFile("s.txt", "from script", function() trace = trace .. "written;" end)
        Common.CallLuaFunction(function(a, b) trace = trace .. a .. b .. ";" end, {"x", "y"})
        md5 = U.GenerateStringMD5("abc")
        quality = U.GetTextureGraphicQuality()
        gl = U.CheckOpenGLVersion("OpenGL ES 3.0", 3.1)
    )");
    UIMessageBox::Instance()->button()->Click();
    // The switch clears both resource managers first, a few frames each.
    for (int i = 0; i < 30; ++i)
        Frames(1);
    // No content server: the silent check ends in an error, which reaches no callback.
    EXPECT_EQ(Text("trace"), "written;xy;clicked;loaded Lobby;");
    EXPECT_EQ(Text("md5"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Text("quality"), "1");
    EXPECT_EQ(Text("gl"), "false");
    EXPECT_EQ(Text("Velmo.Resources.HotfixState.DownOver"), "3");
    EXPECT_EQ(Text("VoruHotfixManager.Instance:GetHotfixProgress()"), "-1.0");
    EXPECT_EQ(Text("SceneLoadManager.GetCurrentSceneName()"), "Lobby");
}

} // namespace
