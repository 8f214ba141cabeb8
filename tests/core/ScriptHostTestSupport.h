#pragma once

// A registry whose script host runs from a temporary content folder: "LuaInitFiles.txt"
// names "Main", and Main.lua starts an empty trace the test scripts append to.
// StartHost brings the host up in one frame.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/Lua/CustomLuaClient.h"
#include "core/Lua/LuaBinderCustom.h"
#include "core/Lua/LuaResLoaderUtils.h"
#include "core/Lua/LuaStateManager.h"
#include "tests/core/GameManagerTestSupport.h"

namespace CoreTest {

class ScriptHost : public Registry {
protected:
    void SetUp() override {
        Registry::SetUp();
        LuaResLoaderUtils::Init(LuaResLoaderUtils::DEFAULT_INIT_LIST);
        scripts = temp.path() / "content" / "Lua";
        std::filesystem::create_directories(scripts);
        WriteScript("LuaInitFiles.txt", "Main\n");
        WriteScript("Main.lua", "trace = ''\n");
    }
    void TearDown() override {
        CustomLuaClient::LoadFinishedAction = nullptr;
        LuaBinderCustom::ClearBinders();
        Registry::TearDown();
    }
    void WriteScript(const std::string& name, const std::string& text) { std::ofstream(scripts / name) << text; }
    Lua::LuaState& StartHost() {
        host = gm->AddManager<Voru::Game::LuaStateManager>();
        Frames(1);
        EXPECT_TRUE(host->HasInit) << host->LuaClient()->LoadError();
        return *host->LuaState;
    }
    std::string Trace() const { return host->LuaState->GetValue("trace").AsText().value_or("?"); }

    std::filesystem::path scripts;
    Voru::Game::LuaStateManager* host = nullptr;
};

} // namespace CoreTest
