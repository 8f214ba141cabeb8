#pragma once

// Script binding of the sound manager "SoundManager" (every public member, static;
// SoundManager.New() gives a stateless instance), of the effects manager "GfxManager" (every public member; position,
// scale and rotation may be nil, a parent is a scene object or nil) and of
// "AttributeShape" (its setters and Draw; colours as {r = , g = , b = , a = }, vectors
// as {x = , y = , z = }). A native error
// (an effect that loads nothing, a ball outside the match, a missing corner) is a
// script error naming the member.

namespace Lua {
class LuaState;
}

struct SoundAndEffectsBinding {
    static void Bind(Lua::LuaState& state);
};
