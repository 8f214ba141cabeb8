#pragma once

namespace Lua {
class LuaState;
} // namespace Lua

namespace Voru::Core::Rule {

// Script exposure of the four rule sets under their dotted names
// ("Voru.Core.Rule.EightBallGameLogic", ...), each reading as a BaseGameLogic too.
// A rule object handed to the scripts as its base takes the class of its rule set.
// Register after RuleBindings::Register.
struct RuleSetBindings {
    static void Register(Lua::LuaState& state);
};

} // namespace Voru::Core::Rule
