#pragma once

// The harnesses' table form of an input: entries "key=value;" laid into the table at
// the top of the stack (a key of digits is an integer key, a value "{" a nested table,
// any other value pushed by pushValue). Returns the keys in input order. Lines cuts
// an input into the harness's lines.

#include <functional>
#include <string>
#include <vector>

#include <lua.hpp>

namespace FuzzLua {

inline std::vector<std::string> SetEntries(lua_State* L, const std::string& text,
                                           const std::function<void(lua_State*, const std::string&)>& pushValue) {
    std::vector<std::string> keys;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(';', start);
        std::string entry = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        start = end == std::string::npos ? text.size() : end + 1;
        size_t eq = entry.find('=');
        std::string key = entry.substr(0, eq);
        std::string value = eq == std::string::npos ? "" : entry.substr(eq + 1);
        bool digits = !key.empty() && key.size() < 10 && key.find_first_not_of("0123456789") == std::string::npos;
        if (digits)
            lua_pushinteger(L, std::stoll(key));
        else
            lua_pushlstring(L, key.data(), key.size());
        if (value == "{")
            lua_newtable(L);
        else
            pushValue(L, value);
        lua_settable(L, -3);
        keys.push_back(key);
    }
    return keys;
}

// The first count lines of the input; the last one takes the rest (newlines included).
inline std::vector<std::string> Lines(const std::string& text, int count) {
    std::vector<std::string> lines(static_cast<size_t>(count));
    size_t start = 0;
    for (int i = 0; i < count && start <= text.size(); ++i) {
        size_t end = i + 1 < count ? text.find('\n', start) : std::string::npos;
        lines[static_cast<size_t>(i)] = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        start = end == std::string::npos ? text.size() + 1 : end + 1;
    }
    return lines;
}

} // namespace FuzzLua
