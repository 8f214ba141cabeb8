#pragma once

// Typed reads of a script table's entry table[key] (text or integer keys), with the
// failures logged as the scripts' authors expect them:
//   getInt / getFloat / getBool   an entry that cannot be read gives the default (0,
//       0, false) silently; an empty one logs "获取数据失败 table:<table> key:<key>"; one
//       that does not parse logs "解析数据失败 table:<table> key:<key> value:<text>";
//   getString                     the text or ""; the integer-key form logs the first
//       message for an empty entry;
//   getTable / getObject          the entry (a table for getTable), else null;
//   getEnum / getEnumByString     the entry as an enumeration value or member name;
//       a bad entry fails (EnumParseError).
// Errors are logged at error level through the script runtime's logger, which here
// is the engine log.

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/lua/LuaTable.h"
#include "platform/lua/LuaValue.h"
#include "platform/math/Math.h"

namespace Engine {
class GameObject;
}

class LuaOpreate {
public:
    class EnumParseError : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };
    // An enumeration as its members (name, value), for the enumeration reads.
    using EnumMembers = std::vector<std::pair<std::string, int>>;

    static int getInt(const Lua::LuaTable& table, std::string_view key);
    static int getInt(const Lua::LuaTable& table, std::int64_t key);
    static float getFloat(const Lua::LuaTable& table, std::string_view key);
    static float getFloat(const Lua::LuaTable& table, std::int64_t key);
    static bool getBool(const Lua::LuaTable& table, std::string_view key);
    static bool getBool(const Lua::LuaTable& table, std::int64_t key);
    static std::string getString(const Lua::LuaTable& table, std::string_view key);
    static std::string getString(const Lua::LuaTable& table, std::int64_t key);
    static std::optional<Lua::LuaTable> getTable(const Lua::LuaTable& table, std::string_view key);
    static std::optional<Lua::LuaTable> getTable(const Lua::LuaTable& table, std::int64_t key);
    static Lua::LuaValue getObject(const Lua::LuaTable& table, std::string_view key);
    static Lua::LuaValue getObject(const Lua::LuaTable& table, std::int64_t key);
    static int getEnum(const Lua::LuaTable& table, std::string_view key);
    static int getEnum(const Lua::LuaTable& table, std::int64_t key);
    static int getEnumByString(const Lua::LuaTable& table, std::string_view key, const EnumMembers& members);
    static int getEnumByString(const Lua::LuaTable& table, std::int64_t key, const EnumMembers& members);

    static void SetObjPosition(Engine::GameObject* object, float x, float y, float z);
    static void SetObjLocalPosition(Engine::GameObject* object, float x, float y, float z);
    static void SetObjLocalScale(Engine::GameObject* object, float x, float y, float z);

    // The table's name in messages: its registry name, else its address.
    static std::string TableName(const Lua::LuaTable& table);
};
