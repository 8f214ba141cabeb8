#pragma once

// The per-frame script update. While EnableInterUpdate is on, each Update calls
// the global script function "Update" with the frame time and the unscaled frame
// time (seconds). A missing function is skipped; a script error goes to the
// state's exception callback and the next frame calls again.

#include <memory>

#include "platform/lua/detail/StateHandle.h"

namespace Lua {

class LuaState;

class LuaLooper {
public:
    static constexpr const char* kUpdateFunction = "Update";

    explicit LuaLooper(LuaState& state);

    bool EnableInterUpdate = false;

    void Update(float deltaTime, float unscaledDeltaTime);

private:
    std::weak_ptr<Detail::StateHandle> state_;
};

} // namespace Lua
