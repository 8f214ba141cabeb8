/*
 * Connects the per-mode managers with scripts in both directions. Bind installs
 * CallGetStartBallPos as the star mode's source of its starting layout, then registers three
 * managers on top of EightBallVoruGameManager. When a layout is requested, the script function is
 * called, and ReadLayout turns its table into entries of text taken field by field by FieldText.
 */
#include "match/lua/ChallengeBinding.h"

#include <memory>
#include <string>
#include <vector>

#include "core/Lua/LuaStateManager.h"
#include "match/LuckyBoomChallengeGameManager.h"
#include "match/NineBallVoruGameManager.h"
#include "match/StarChallengeGameManager.h"
#include "platform/engine/Debug.h"
#include "platform/lua/LuaClass.h"
#include "platform/lua/LuaValue.h"
#include "rules/lua/RuleBindings.h"

namespace {

using Layout = StarChallengeGameManager::Layout;

// The text of t[key]: a number or a string as it reads; anything else is no number.
std::string FieldText(lua_State* L, int table, const char* key) {
    // A missing field comes back as the text "nil" and a boolean as "boolean", so the caller
    // always gets some text to judge. The type is tested before lua_tolstring, which would turn a
    // number into a string in place.
    Lua::LuaStackGuard guard(L);
    lua_getfield(L, table, key);
    if (lua_type(L, -1) == LUA_TNUMBER) {
        return Lua::NumberToText(L, -1);
    }
    if (lua_type(L, -1) == LUA_TSTRING) {
        size_t len = 0;
        const char* s = lua_tolstring(L, -1, &len);
        return std::string(s, len);
    }
    return lua_typename(L, lua_type(L, -1));
}

// The entries of the list (raw, 1..#list): an entry that is not a table is none.
Layout ReadLayout(const Lua::LuaTable& list) {
    // Entry i of the list lands at index i - 1. A list of {x="3", y="4"}, false, {x="5", y="6"}
    // gives three entries with a blank one in the middle, so later positions do not move up.
    Layout layout;
    lua_State* L = list.State();
    if (L == nullptr) {
        return layout;
    }
    Lua::LuaStackGuard guard(L);
    list.Push(L);
    const int t = lua_gettop(L);
    const lua_Unsigned n = lua_rawlen(L, t);
    for (lua_Unsigned i = 1; i <= n; ++i) {
        lua_rawgeti(L, t, static_cast<lua_Integer>(i));
        if (lua_istable(L, -1)) {
            // An absolute index, because a relative one would point elsewhere once more values are
            // pushed.
            const int entry = lua_gettop(L);
            layout.push_back(StarChallengeGameManager::LayoutEntry{FieldText(L, entry, "x"), FieldText(L, entry, "y")});
        } else {
            layout.emplace_back();
        }
        // Popping on each turn keeps the stack flat however long the list is; Lua guarantees only
        // a small number of free slots.
        lua_pop(L, 1);
    }
    return layout;
}

// No result means no running host, no such function, a script error or a value that is not a
// table. An empty table is different: it gives an empty layout.
std::optional<Layout> CallGetStartBallPos() {
    Voru::Game::LuaStateManager* host = Voru::Game::LuaStateManager::Current();
    if (host == nullptr || !host->HasInit) {
        return std::nullopt;
    }
    std::unique_ptr<Lua::LuaFunction> f = host->GetGameLuaFunction("GameLogicManager.GetStartBallPos");
    if (!f || !*f) {
        return std::nullopt;
    }
    try {
        const Lua::LuaValue v = f->Invoke<Lua::LuaValue>();
        if (const auto* list = v.GetIf<Lua::LuaTable>()) {
            return ReadLayout(*list);
        }
        return std::nullopt;
    } catch (const Lua::LuaException& e) {
        Engine::Debug::LogError(std::string("[StarChallenge] GameLogicManager.GetStartBallPos failed: ") + e.what());
        return std::nullopt;
    }
}

} // namespace

void ChallengeBinding::Bind(Lua::LuaState& state) {
    StarChallengeGameManager::GetStartBallPos = CallGetStartBallPos;

    using N = NineBallVoruGameManager;
    Lua::LuaClass<N>(state, "NineBallVoruGameManager")
        .Base<EightBallVoruGameManager>()
        .Method("ResetBlackBall", [](N& g) { g.ResetNineBall(); })
        .Method("SetFoulNineBallMode", [](N& g, int mode) { g.SetFoulNineBallMode(mode); })
        .Method("SetSkillShotEndGame", [](N& g, bool isSkill) { g.SetSkillShotEndGame(isSkill); })
        .Method("SetSkillShotBallType", [](N& g, bool isAll, int ballId) { g.SetSkillShotBallType(isAll, ballId); })
        .Method("SetShotType", [](N& g, const Lua::LuaTable& typesInfo) {
            // The table is read before the manager is called. A std::invalid_argument from the
            // manager becomes a script error with the method's name in front.
            const auto texts = Voru::Core::Rule::RuleBindings::TableTexts(typesInfo, "SetShotType");
            try {
                g.SetShotType(texts);
            } catch (const std::invalid_argument& e) {
                throw Lua::LuaException(std::string("SetShotType: ") + e.what());
            }
        });

    using L = LuckyBoomChallengeGameManager;
    Lua::LuaClass<L>(state, "LuckyBoomChallengeGameManager")
        .Base<EightBallVoruGameManager>()
        .Method("SetLuckyBoomBall", [](L& g, int lucky, int boom) { g.SetLuckyBoomBall(lucky, boom); });

    // Adds no methods of its own; scripts use this manager through its base.
    Lua::LuaClass<StarChallengeGameManager>(state, "StarChallengeGameManager").Base<EightBallVoruGameManager>();
}
