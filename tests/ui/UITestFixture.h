#pragma once

// A fresh engine and script state per test with the UI manager bound to it: modules
// are script files the test writes into the state's loader. Each module written by
// AddModule appends "<name>.<entry>" to the script global `log` for every entry
// called, and keeps its "IsEnabled" in step with OnShow and OnHide.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/engine/Debug.h"
#include "platform/engine/Runtime.h"
#include "platform/lua/LuaEngineBinding.h"
#include "platform/lua/LuaState.h"
#include "tests/platform/lua/LuaTestFixture.h"
#include "ui/UIManager.h"
#include "ui/lua/UIManagerBinding.h"

namespace UITest {

class UIFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Runtime::Reset();
        UIManager::Instance().Reset();
        loader = std::make_shared<LuaTest::MemoryLoader>();
        state = std::make_unique<Lua::LuaState>();
        state->SetLoader(loader);
        Lua::LuaEngineBinding::Bind(*state);
        UIManagerBinding::Bind(*state);
        UIManager::LoadLuaFile = [this](const std::string& name) { return UIManagerBinding::LoadModule(*state, name); };
        UIManager::ReadUIEnum = nullptr;
        UIManager::Instance().Init();
        Run("log = {} ui = UIManager.Instance");
    }
    void TearDown() override {
        UIManager::Instance().Reset();
        UIManager::LoadLuaFile = nullptr;
        state.reset();
        Engine::Runtime::Reset();
    }

    // A module file "name"; extra is Lua run inside it with M the module table.
    void AddModule(const std::string& name, const std::string& extra = "",
                   const std::string& initData = "NeedUpdate = true, NeedSecondUpdate = true") {
        loader->files[name] = "local M = {SelfEnum = '" + name + "', IsEnabled = false, INIT_DATA = {" + initData +
                              "}}\n"
                              "local function note(e) log[#log + 1] = '" +
                              name +
                              ".' .. e end\n"
                              "function M.OnAwake() note('OnAwake') M.IsEnabled = true end\n"
                              "function M.OnAwakeWithGameObject(go) note('OnAwakeWithGameObject') end\n"
                              "function M.OnShow() note('OnShow') M.IsEnabled = true end\n"
                              "function M.OnHide() note('OnHide') M.IsEnabled = false end\n"
                              "function M.OnDestroy() note('OnDestroy') end\n"
                              "function M.Update(dt) note('Update') end\n"
                              "function M.UpdateBySecond(t) note('UpdateBySecond') end\n" +
                              extra + "\nreturn M";
    }

    void Run(const std::string& code) { state->DoString(code); }
    // The entries called since the last TakeLog, space-separated.
    std::string TakeLog() {
        Run("logText = table.concat(log, ' ') log = {}");
        return state->GetValue("logText").AsText().value_or("?");
    }
    std::string History() const {
        std::string out;
        for (const std::string& name : UIManager::Instance().UIModulesHistory)
            out += (out.empty() ? "" : " ") + name;
        return out;
    }

    UIManager& ui() { return UIManager::Instance(); }

    Engine::Debug::Capture capture;
    std::shared_ptr<LuaTest::MemoryLoader> loader;
    std::unique_ptr<Lua::LuaState> state;
};

} // namespace UITest
