#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Lua {
class LuaState;
class LuaTable;
} // namespace Lua

namespace Voru::Core::Rule {

// Script exposure of the rule records, the play-mode flags, the rule constants and
// the base rule object, under their dotted names ("Voru.Core.Rule.BaseGameLogic").
struct RuleBindings {
    static void Register(Lua::LuaState& state);

    // The texts of a script table's elements 1..#t, for the operations that take a
    // table of integers (SetFourPocket, the rule sets' SetShotType): nil and empty
    // strings give an empty text (skipped by the parser), numbers their integer text,
    // other strings themselves. Any other value raises a LuaException naming operation.
    static std::vector<std::string> TableTexts(const Lua::LuaTable& table, std::string_view operation);
};

} // namespace Voru::Core::Rule
