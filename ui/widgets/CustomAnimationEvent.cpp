/*
 * Passes an animation event's name to one script function, which is looked up anew on each call
 * and released after it.
 */
#include "ui/widgets/CustomAnimationEvent.h"

#include <memory>

#include "core/Lua/LuaStateManager.h"
#include "platform/lua/LuaFunction.h"

void CustomAnimationEvent::CallLuaAnimationEvent(const std::string& funcName) {
    Voru::Game::LuaStateManager* host = Voru::Game::LuaStateManager::Current();
    if (!host || !host->HasInit)
        return;
    if (std::unique_ptr<Lua::LuaFunction> f = host->GetGameLuaFunction("CallAnimationEvent"))
        f->Call(funcName);
}
