/*
 * Adapts a script table to the UI manager's module interface, so that native code can call its
 * functions and read its fields. The Call overloads all go through Run, and the readers go to the
 * table or its "INIT_DATA" subtable. Each entry point catches LuaException itself, reports it
 * through Failed and falls back to a default; other exception types pass through.
 */
#include "ui/lua/LuaUIModuleTable.h"

#include <optional>

#include "core/Lua/LuaOpreate.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/lua/LuaException.h"
#include "platform/lua/LuaValue.h"

namespace {

// Absent reads as the default silently; present and unreadable is the reader's to log.
template <class R>
R Tolerant(const Lua::LuaTable& table, const char* key, R (*read)(const Lua::LuaTable&, std::string_view)) {
    // The nil test comes first so that an optional field left out by a module never reaches the
    // reader.
    if (table[key].IsNil())
        return R{};
    return read(table, key);
}

} // namespace

LuaUIModuleTable::LuaUIModuleTable(Lua::LuaTable table, std::string luaFilename)
    : table_(std::move(table)), file_(std::move(luaFilename)) {
    // A name the table already carries is kept; the file name only fills a gap.
    if (table_.Name().empty())
        table_.SetName(file_);
}

void LuaUIModuleTable::Failed(const char* what, const std::exception& e) const {
    Engine::Debug::LogError("[UIManager] " + file_ + "." + what + ": " + e.what());
}

// A module may leave out any entry: a missing function ends the call quietly. The lookup sits
// inside the try as well, since a metamethod can raise there before anything is called.
template <class... A>
void LuaUIModuleTable::Run(const char* name, const A&... args) {
    try {
        std::unique_ptr<Lua::LuaFunction> f = table_.GetLuaFunction(name);
        if (!f)
            return;
        f->SetName(file_ + "." + name);
        f->Call(args...);
    } catch (const Lua::LuaException& e) {
        Failed(name, e);
    }
}

void LuaUIModuleTable::Call(const char* name) {
    Run(name);
}

void LuaUIModuleTable::Call(const char* name, float value) {
    Run(name, value);
}

void LuaUIModuleTable::Call(const char* name, Engine::GameObject* object) {
    Run(name, object);
}

void LuaUIModuleTable::Call(const char* name, Engine::Transform* transform) {
    Run(name, transform);
}

Engine::GameObject* LuaUIModuleTable::GameObject() {
    try {
        lua_State* L = table_.State();
        if (!L)
            return nullptr;
        // Declared ahead of the push so that its scope covers both the pushed field and the read
        // at -1.
        Lua::LuaStackGuard guard(L);
        Lua::Detail::PushField(L, table_, "gameObject");
        return Lua::Stack<Engine::GameObject*>::To(L, -1);
    } catch (const Lua::LuaException& e) {
        Failed("gameObject", e);
        return nullptr;
    }
}

int LuaUIModuleTable::InitInt(const char* key) {
    try {
        // A module without "INIT_DATA" gives 0, the same result as a table that lacks the key.
        std::optional<Lua::LuaTable> init = LuaOpreate::getTable(table_, "INIT_DATA");
        return init ? Tolerant<int>(*init, key, &LuaOpreate::getInt) : 0;
    } catch (const Lua::LuaException& e) {
        Failed(key, e);
        return 0;
    }
}

bool LuaUIModuleTable::InitBool(const char* key) {
    try {
        std::optional<Lua::LuaTable> init = LuaOpreate::getTable(table_, "INIT_DATA");
        return init ? Tolerant<bool>(*init, key, &LuaOpreate::getBool) : false;
    } catch (const Lua::LuaException& e) {
        Failed(key, e);
        return false;
    }
}

// Reads the module table itself, not "INIT_DATA"; a module that doesn't set the field counts as
// disabled.
bool LuaUIModuleTable::IsEnabled() {
    try {
        return Tolerant<bool>(table_, "IsEnabled", &LuaOpreate::getBool);
    } catch (const Lua::LuaException& e) {
        Failed("IsEnabled", e);
        return false;
    }
}

std::string LuaUIModuleTable::SelfEnum() {
    try {
        // Goes to the reader without the Tolerant step, so an absent name is the reader's to
        // handle.
        return LuaOpreate::getString(table_, "SelfEnum");
    } catch (const Lua::LuaException& e) {
        Failed("SelfEnum", e);
        return {};
    }
}
