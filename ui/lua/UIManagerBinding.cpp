#include "ui/lua/UIManagerBinding.h"

#include <cmath>
#include <limits>
#include <memory>

#include "core/Lua/LuaStateManager.h"
#include "platform/engine/Debug.h"
#include "platform/lua/LuaException.h"
#include "platform/lua/LuaState.h"
#include "platform/lua/LuaValue.h"

namespace {

// A raw walk: no metamethods run, so a script table cannot fail or loop here.
std::optional<UIManager::EnumTable> TextTable(const Lua::LuaTable* t) {
    if (!t)
        return std::nullopt;
    UIManager::EnumTable out;
    lua_State* L = t->State();
    if (!L)
        return out;
    Lua::LuaStackGuard guard(L);
    t->Push(L);
    lua_pushnil(L);
    while (lua_next(L, -2) != 0) {
        // Copies: a text conversion in place would change the key lua_next walks on.
        std::optional<std::string> key = Lua::Stack<Lua::LuaValue>::Check(L, -2).AsText();
        std::optional<std::string> value = Lua::Stack<Lua::LuaValue>::Check(L, -1).AsText();
        if (key && value)
            out[*key] = *value;
        lua_pop(L, 1);
    }
    return out;
}

std::optional<UIManager::ScriptEnums> ReadUIEnum() {
    Voru::Game::LuaStateManager* host = Voru::Game::LuaStateManager::Current();
    Lua::LuaState* state = host ? host->LiveState() : nullptr;
    if (!state)
        return std::nullopt;
    try {
        std::unique_ptr<Lua::LuaTable> uiEnum = state->DoFile("UIEnum");
        if (!uiEnum)
            return std::nullopt;
        return UIManagerBinding::ReadEnums(*uiEnum);
    } catch (const Lua::LuaException& e) {
        Engine::Debug::LogError(std::string("[UIManager] UIEnum: ") + e.what());
        return std::nullopt;
    }
}

} // namespace

UIManager::ScriptEnums UIManagerBinding::ReadEnums(const Lua::LuaTable& uiEnum) {
    UIManager::ScriptEnums enums;
    enums.UIModuleEnum = TextTable(uiEnum.GetTable("UIModuleEnum").get());
    enums.UIComponetEnum = TextTable(uiEnum.GetTable("UIComponetEnum").get());
    if (std::optional<double> n = uiEnum["MAX_MODULE_SAVE_COUNT"].AsNumber(); n && !std::isnan(*n)) {
        const double lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
        enums.MaxModuleSaveCount = static_cast<int>(std::trunc(*n < lo ? lo : (*n > hi ? hi : *n)));
    }
    return enums;
}

void UIManagerBinding::Bind(Lua::LuaState&) {
    UIManager::ReadUIEnum = &ReadUIEnum;
}
