#include "game/lua/StartUpBindings.h"

#include "core/Lua/LuaBinderCustom.h"
#include "game/lua/GameLauncherBinding.h"
#include "game/lua/GameServicesBinding.h"
#include "ui/lua/UIManagerBinding.h"

namespace Voru::Game {

void RegisterStartUpBindings() {
    LuaBinderCustom::AddBinder(&UIManagerBinding::Bind);
    LuaBinderCustom::AddBinder(&GameServicesBinding::Bind);
    LuaBinderCustom::AddBinder(&GameLauncherBinding::Bind);
}

} // namespace Voru::Game
