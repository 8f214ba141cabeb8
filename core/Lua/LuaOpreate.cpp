/*
 * Reads script table entries in two stages: EntryText turns the entry into text, then a parser
 * turns that text into a number, a boolean or an enumeration value. The text-key and integer-key
 * overloads share the templates in the anonymous namespace. Scalar reads fall back to a default
 * value, enumeration reads throw, and table and object reads skip the text stage.
 */
#include "core/Lua/LuaOpreate.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"

namespace {

std::string KeyText(std::string_view k) {
    return std::string(k);
}
std::string KeyText(std::int64_t k) {
    return std::to_string(k);
}

// The entry as text (numbers by the tolerant rule, booleans "True"/"False" as the
// managed side prints them); none when the read itself failed.
template <class K>
std::optional<std::string> EntryText(const Lua::LuaTable& table, K key) {
    // Catching here lets callers tell a failed read (none) from a nil entry (empty text).
    try {
        Lua::LuaValue v = table[key];
        if (v.IsNil())
            return std::string();
        // The capitalised words still parse as booleans, because ParseBool ignores case.
        if (const bool* b = v.GetIf<bool>())
            return std::string(*b ? "True" : "False");
        if (auto t = v.AsText())
            return *t;
        return std::string("table"); // tables and objects print by kind, never parse
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

template <class K>
void FetchFailed(const Lua::LuaTable& table, K key) {
    Engine::Debug::LogError("获取数据失败 table:" + LuaOpreate::TableName(table) + " key:" + KeyText(key));
}

template <class K>
void ParseFailed(const Lua::LuaTable& table, K key, const std::string& text) {
    Engine::Debug::LogError("解析数据失败 table:" + LuaOpreate::TableName(table) + " key:" + KeyText(key) +
                            " value:" + text);
}

// The casts matter: isspace is undefined for negative values, which a plain char can hold for
// bytes above 127.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return s;
}

// from_chars accepts neither leading blanks nor a '+', so both are removed first. The rest must be
// used up entirely: " +12 " gives 12, while "12.5", "12a" and a value beyond int give none.
std::optional<int> ParseInt(std::string_view s) {
    s = Trim(s);
    if (!s.empty() && s.front() == '+')
        s.remove_prefix(1);
    int v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size() || s.empty())
        return std::nullopt;
    return v;
}

// Follows the same steps as ParseInt but allows a fraction and an exponent: "1.5e2" gives 150.
// from_chars ignores the locale, so the decimal separator is a point everywhere.
std::optional<float> ParseFloat(std::string_view s) {
    s = Trim(s);
    if (!s.empty() && s.front() == '+')
        s.remove_prefix(1);
    float v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size() || s.empty())
        return std::nullopt;
    return v;
}

// Accepts just the two words, in any letter case; "1" and "yes" give none.
std::optional<bool> ParseBool(std::string_view s) {
    std::string t(Trim(s));
    std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (t == "true")
        return true;
    if (t == "false")
        return false;
    return std::nullopt;
}

// Common path of getInt, getFloat and getBool. A nil entry arrives as empty text and is logged as
// a fetch failure. Text made only of blanks is not empty, so it reaches the parser and is logged
// as a parse failure instead.
template <class T, class K, class Parse>
T Read(const Lua::LuaTable& table, K key, Parse parse) {
    auto text = EntryText(table, key);
    if (!text)
        return T{};
    if (text->empty()) {
        FetchFailed(table, key);
        return T{};
    }
    auto v = parse(*text);
    if (!v) {
        ParseFailed(table, key, *text);
        return T{};
    }
    return *v;
}

// A missing entry, an entry of another type and a throwing read all end in none, without a log.
template <class K>
std::optional<Lua::LuaTable> TableEntry(const Lua::LuaTable& table, K key) {
    try {
        Lua::LuaValue v = table[key];
        if (const Lua::LuaTable* t = v.GetIf<Lua::LuaTable>())
            return *t;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

// A throwing read gives an empty LuaValue, so callers cannot tell it from a nil entry.
template <class K>
Lua::LuaValue ObjectEntry(const Lua::LuaTable& table, K key) {
    try {
        return table[key];
    } catch (const std::exception&) {
        return {};
    }
}

// A failed read and a nil entry both become "", which ParseInt refuses, so they end in the
// exception too. The number is not checked against any member list.
template <class K>
int EnumValue(const Lua::LuaTable& table, K key) {
    std::string text = EntryText(table, key).value_or("");
    auto v = ParseInt(text);
    if (!v)
        throw LuaOpreate::EnumParseError("Input string was not in a correct format: \"" + text + "\"");
    return *v;
}

// Names are tried first, with exact letter case, and the first match wins. A number is the
// fallback, even one no member has. With the single member {"Red", 1}, " Red " gives 1, "7" gives
// 7 and "red" throws.
template <class K>
int EnumByName(const Lua::LuaTable& table, K key, const LuaOpreate::EnumMembers& members) {
    std::string text(Trim(EntryText(table, key).value_or("")));
    for (const auto& [name, value] : members)
        if (name == text)
            return value;
    if (auto v = ParseInt(text))
        return *v;
    throw LuaOpreate::EnumParseError("Requested value '" + text + "' was not found.");
}

} // namespace

std::string LuaOpreate::TableName(const Lua::LuaTable& table) {
    if (!table.Name().empty())
        return table.Name();
    lua_State* L = table.State();
    if (!L)
        return "table";
    Lua::LuaStackGuard guard(L);
    // lua_topointer reads from the stack, so the table is pushed first, under the guard taken
    // above.
    table.Push(L);
    char text[48];
    std::snprintf(text, sizeof text, "table: %p", lua_topointer(L, -1));
    return text;
}

int LuaOpreate::getInt(const Lua::LuaTable& t, std::string_view k) {
    return Read<int>(t, k, ParseInt);
}
int LuaOpreate::getInt(const Lua::LuaTable& t, std::int64_t k) {
    return Read<int>(t, k, ParseInt);
}
float LuaOpreate::getFloat(const Lua::LuaTable& t, std::string_view k) {
    return Read<float>(t, k, ParseFloat);
}
float LuaOpreate::getFloat(const Lua::LuaTable& t, std::int64_t k) {
    return Read<float>(t, k, ParseFloat);
}
bool LuaOpreate::getBool(const Lua::LuaTable& t, std::string_view k) {
    return Read<bool>(t, k, ParseBool);
}
bool LuaOpreate::getBool(const Lua::LuaTable& t, std::int64_t k) {
    return Read<bool>(t, k, ParseBool);
}

std::string LuaOpreate::getString(const Lua::LuaTable& t, std::string_view k) {
    // Other kinds come back as EntryText prints them: true gives "True" and a nested table gives
    // "table".
    return EntryText(t, k).value_or("");
}

std::string LuaOpreate::getString(const Lua::LuaTable& t, std::int64_t k) {
    // A failed read also becomes "" here and is therefore logged, whereas Read stays silent in
    // that case.
    std::string text = EntryText(t, k).value_or("");
    if (text.empty())
        FetchFailed(t, k);
    return text;
}

std::optional<Lua::LuaTable> LuaOpreate::getTable(const Lua::LuaTable& t, std::string_view k) {
    return TableEntry(t, k);
}
std::optional<Lua::LuaTable> LuaOpreate::getTable(const Lua::LuaTable& t, std::int64_t k) {
    return TableEntry(t, k);
}
Lua::LuaValue LuaOpreate::getObject(const Lua::LuaTable& t, std::string_view k) {
    return ObjectEntry(t, k);
}
Lua::LuaValue LuaOpreate::getObject(const Lua::LuaTable& t, std::int64_t k) {
    return ObjectEntry(t, k);
}
int LuaOpreate::getEnum(const Lua::LuaTable& t, std::string_view k) {
    return EnumValue(t, k);
}
int LuaOpreate::getEnum(const Lua::LuaTable& t, std::int64_t k) {
    return EnumValue(t, k);
}
int LuaOpreate::getEnumByString(const Lua::LuaTable& t, std::string_view k, const EnumMembers& m) {
    return EnumByName(t, k, m);
}
int LuaOpreate::getEnumByString(const Lua::LuaTable& t, std::int64_t k, const EnumMembers& m) {
    return EnumByName(t, k, m);
}

// A null object makes this and the two setters below do nothing.
void LuaOpreate::SetObjPosition(Engine::GameObject* o, float x, float y, float z) {
    if (o)
        o->transform().SetPosition({x, y, z});
}
void LuaOpreate::SetObjLocalPosition(Engine::GameObject* o, float x, float y, float z) {
    if (o)
        o->transform().SetLocalPosition({x, y, z});
}
void LuaOpreate::SetObjLocalScale(Engine::GameObject* o, float x, float y, float z) {
    if (o)
        o->transform().SetLocalScale({x, y, z});
}
