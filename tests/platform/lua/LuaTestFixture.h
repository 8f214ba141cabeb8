#pragma once

// One fresh Lua state per test with the engine log captured. Every test ends with
// the stack top and the live registry references where they started.

#include <map>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/engine/Debug.h"
#include "platform/lua/LuaFileLoader.h"
#include "platform/lua/LuaState.h"

namespace LuaTest {

// Scripts held in memory, by module name.
class MemoryLoader : public Lua::LuaFileLoader {
public:
    std::map<std::string, std::string> files;
    std::optional<std::string> ReadFile(const std::string& name) override {
        auto it = files.find(name);
        if (it == files.end())
            return std::nullopt;
        return it->second;
    }
};

class LuaFixture : public ::testing::Test {
protected:
    void SetUp() override {
        loader = std::make_shared<MemoryLoader>();
        state = std::make_unique<Lua::LuaState>();
        state->SetLoader(loader);
        top0 = lua_gettop(state->L());
        refs0 = state->LiveReferences();
    }
    void TearDown() override {
        if (state && state->IsOpen()) {
            EXPECT_EQ(lua_gettop(state->L()), top0) << "Lua stack not balanced";
            EXPECT_EQ(state->LiveReferences(), refs0) << "registry references leaked";
        }
        Lua::LuaState::ClearExceptionCallback();
    }

    void Run(const std::string& code) { state->DoString(code); }
    lua_State* L() const { return state->L(); }

    Engine::Debug::Capture log;
    std::shared_ptr<MemoryLoader> loader;
    std::unique_ptr<Lua::LuaState> state;
    int top0 = 0;
    int refs0 = 0;
};

} // namespace LuaTest
