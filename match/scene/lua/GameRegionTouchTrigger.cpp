/*
 * Passes enabling and disabling on to the script table; an invalid luaTable gets neither.
 */
#include "match/scene/lua/GameRegionTouchTrigger.h"

void GameRegionTouchTrigger::OnEnable() {
    if (luaTable.IsValid())
        luaTable.Call("OnEnable", gameObject());
}

void GameRegionTouchTrigger::OnDisable() {
    if (luaTable.IsValid())
        luaTable.Call("OnDisable", gameObject());
}
