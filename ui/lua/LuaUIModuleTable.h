#pragma once

// A module table of the scripts behind the UI manager. The table is held weakly to
// its state: once the state has closed every call does nothing and every read gives
// its default. Script errors raised by a module's functions or by its fields'
// metamethods are logged with the file and entry name, never thrown.

#include <string>

#include "platform/lua/LuaTable.h"
#include "ui/IUIModuleTable.h"

class LuaUIModuleTable : public IUIModuleTable {
public:
    LuaUIModuleTable(Lua::LuaTable table, std::string luaFilename);

    const Lua::LuaTable& Table() const { return table_; }

    void Call(const char* name) override;
    void Call(const char* name, float value) override;
    void Call(const char* name, Engine::GameObject* object) override;
    void Call(const char* name, Engine::Transform* transform) override;

    Engine::GameObject* GameObject() override;
    int InitInt(const char* key) override;
    bool InitBool(const char* key) override;
    bool IsEnabled() override;
    std::string SelfEnum() override;

private:
    template <class... A>
    void Run(const char* name, const A&... args);
    void Failed(const char* what, const std::exception& e) const;

    Lua::LuaTable table_;
    std::string file_;
};
