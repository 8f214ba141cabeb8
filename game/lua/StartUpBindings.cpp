/*
 * Gives the script host the nine Bind functions in the order written below; nothing is bound here,
 * since each one needs the Lua state that the host passes in later.
 */
#include "game/lua/StartUpBindings.h"

#include "core/Lua/LuaBinderCustom.h"
#include "game/lua/GameLauncherBinding.h"
#include "game/lua/GameServicesBinding.h"
#include "net/lua/NetBinding.h"
#include "services/lua/AdsBinding.h"
#include "services/lua/AnalyticsBinding.h"
#include "services/lua/ConsentBinding.h"
#include "services/lua/EventBinding.h"
#include "services/lua/SignInBinding.h"
#include "ui/lua/UIManagerBinding.h"

namespace Voru::Game {

// A new binding class needs its header included above and a line here.
void RegisterStartUpBindings() {
    LuaBinderCustom::AddBinder(&UIManagerBinding::Bind);
    LuaBinderCustom::AddBinder(&GameServicesBinding::Bind);
    LuaBinderCustom::AddBinder(&GameLauncherBinding::Bind);
    LuaBinderCustom::AddBinder(&NetBinding::Bind);
    LuaBinderCustom::AddBinder(&SignInBinding::Bind);
    LuaBinderCustom::AddBinder(&AnalyticsBinding::Bind);
    LuaBinderCustom::AddBinder(&AdsBinding::Bind);
    LuaBinderCustom::AddBinder(&ConsentBinding::Bind);
    LuaBinderCustom::AddBinder(&EventBinding::Bind);
}

} // namespace Voru::Game
