#pragma once

// Script binding of the table layouts: MapVector3, MapQuaternion, MapBallInfo and
// MapConfigure (fields, creation, equality), MapResourceManager (path,
// CreateMapAsset) and the placement tools MapEditorUtils.

namespace Lua {
class LuaState;
}

struct MapBinding {
    static void Bind(Lua::LuaState& state);
};
