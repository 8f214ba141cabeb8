#pragma once

// Any Lua value read into C++: nil, boolean, integer, float, text, table, function,
// or another value (userdata, thread) kept as a plain reference.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "platform/lua/LuaFunction.h"
#include "platform/lua/LuaTable.h"

namespace Lua {

struct LuaValue {
    using Variant = std::variant<std::monostate, bool, int64_t, double, std::string, LuaTable, LuaFunction, LuaRef>;
    Variant value;

    bool IsNil() const { return std::holds_alternative<std::monostate>(value); }
    template <class T>
    bool Holds() const {
        return std::holds_alternative<T>(value);
    }
    template <class T>
    const T* GetIf() const {
        return std::get_if<T>(&value);
    }
    // Tolerant readers: integers also from integral floats and numeric text.
    std::optional<int64_t> AsInteger() const;
    std::optional<double> AsNumber() const;
    // Text of strings and numbers under the number rule (5.0 gives "5").
    std::optional<std::string> AsText() const;
};

} // namespace Lua
