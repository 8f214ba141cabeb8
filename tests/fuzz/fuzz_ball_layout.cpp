// A ball layout handed over by the scripts (SyncBallsInfo, SyncBallsInfoForPredict):
// elements that are not tables, keys holding numbers, number texts, huge values, nil
// holes and tables whose metamethods raise or collect garbage while being read. Each
// layout is read whole or refused with std::invalid_argument.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <limits>
#include <string>

#include "platform/engine/Debug.h"
#include "platform/lua/LuaState.h"
#include "platform/lua/LuaTable.h"
#include "playback/PhysicsManager.h"
#include "playback/lua/PlaybackBinding.h"

namespace {

// Turns the input bytes into one Lua table on the stack, element by element, then passes it to the
// layout reader twice, once per pocketed flag. PushValue supplies both the elements that are not
// tables and the field values of those that are. The Lua state and its two metatables live across
// inputs, while the layout is built anew for each.
const char* const kKeys[] = {"ballNumber", "holeNumber", "holeRound", "holeIndex", "ballPosX", "ballPosY",
                             "ballPosZ",   "ballRotX",   "ballRotY",  "ballRotZ",  "ballRotW", "other"};

// Pushes exactly one value for any byte, nil included, because the raw sets in the caller find
// their table by its distance from the top. A remainder of 0 pushes the byte itself, so 24 gives
// the integer 24, while 11 gives nil.
void PushValue(lua_State* L, std::uint8_t b) {
    switch (b % 12) {
    case 0:
        lua_pushinteger(L, b);
        break;
    case 1:
        lua_pushinteger(L, -1);
        break;
    case 2:
        lua_pushinteger(L, static_cast<lua_Integer>(1) << 40);
        break;
    case 3:
        lua_pushnumber(L, 1.5);
        break;
    case 4:
        lua_pushnumber(L, 1e300);
        break;
    case 5:
        lua_pushnumber(L, std::numeric_limits<double>::quiet_NaN());
        break;
    case 6:
        lua_pushstring(L, "12");
        break;
    case 7:
        lua_pushstring(L, "-1x");
        break;
    case 8:
        lua_pushstring(L, "99999999999999999999");
        break;
    case 9:
        lua_pushboolean(L, 1);
        break;
    case 10:
        lua_newtable(L);
        break;
    default:
        lua_pushnil(L);
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Engine::Debug::Capture quiet;
    static Lua::LuaState state;
    lua_State* L = state.L();
    static const bool prepared = [&] {
        state.DoString("raising = { __index = function() error('no') end } "
                       "collecting = { __index = function(t, k) collectgarbage() return rawget(t, '_' .. k) end }");
        return true;
    }();
    (void)prepared;
    std::size_t i = 0;
    // Past the end each draw is 0, so a lone byte 3 gives three elements holding the integer 0.
    auto next = [&]() -> std::uint8_t { return i < size ? data[i++] : 0; };
    lua_newtable(L);
    const int elements = next() % 20;
    for (int e = 1; e <= elements; ++e) {
        const std::uint8_t kind = next();
        if (kind % 5 == 0) {
            PushValue(L, next());
        } else {
            lua_newtable(L);
            const int keys = next() % 14;
            for (int k = 0; k < keys; ++k) {
                lua_pushstring(L, kKeys[next() % (sizeof kKeys / sizeof *kKeys)]);
                PushValue(L, next());
                // A repeated key overwrites the earlier value and a nil leaves the key absent, so
                // a later read of it can reach __index.
                lua_rawset(L, -3);
            }
            // Reached only for tables: 8 takes the raising metatable, while 15 already became a
            // plain value above. Each branch pushes one value, and nil means no metatable.
            if (kind % 7 == 1)
                lua_getglobal(L, "raising");
            else if (kind % 7 == 2)
                lua_getglobal(L, "collecting");
            else
                lua_pushnil(L);
            lua_setmetatable(L, -2);
        }
        lua_rawseti(L, -2, e);
    }
    Lua::LuaTable layout(Lua::LuaRef::FromTop(L));
    for (bool pocketed : {false, true}) {
        // Caught inside the loop so that a refused first read does not skip the second.
        try {
            (void)BallVoru::Mechanics::PlaybackBinding::ReadBallsInfo(layout, pocketed);
        } catch (const std::exception&) {
        }
    }
    quiet.Clear();
    return 0;
}
