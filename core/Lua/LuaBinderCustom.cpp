/*
 * Registers native classes with a script state by running a fixed sequence of binding tables, then
 * the binders collected in one process-wide list. A binder added after Bind has run reaches only
 * states bound later.
 */
#include "core/Lua/LuaBinderCustom.h"

#include <vector>

#include "core/Lua/FrameworkToolsBinding.h"
#include "core/Lua/LuaInjectorBinding.h"
#include "core/Lua/ScriptServicesBinding.h"
#include "core/Lua/ScriptSupportBinding.h"
#include "core/Lua/TempLuaEnvoy.h"
#include "core/Lua/VelmoCoreBinding.h"
#include "platform/lua/LuaClass.h"
#include "platform/lua/LuaEngineBinding.h"

namespace {
// The function-local static is constructed on first use, so AddBinder also works during another
// source file's static initialisation.
std::vector<LuaBinderCustom::Binder>& Binders() {
    static std::vector<LuaBinderCustom::Binder> binders;
    return binders;
}
} // namespace

void LuaBinderCustom::BindBase(Lua::LuaState& state) {
    Lua::LuaEngineBinding::Bind(state);
}

void LuaBinderCustom::Bind(Lua::LuaState& state) {
    LuaInjectorBinding::Bind(state);
    VelmoCoreBinding::Bind(state);
    ScriptServicesBinding::Bind(state);
    FrameworkToolsBinding::Bind(state);
    ScriptSupportBinding::Bind(state);
    Lua::LuaClass<TempLuaEnvoy>(state, "TempLuaEnvoy")
        .Base<Engine::Component>()
        .StaticField("DEBUG_1", &TempLuaEnvoy::DEBUG_1);
    // A binder must not call AddBinder or ClearBinders, as this loop walks the live list.
    for (const Binder& binder : Binders())
        binder(state);
}

void LuaBinderCustom::AddBinder(Binder binder) {
    Binders().push_back(std::move(binder));
}
void LuaBinderCustom::ClearBinders() {
    Binders().clear();
}
