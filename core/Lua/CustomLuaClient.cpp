#include "core/Lua/CustomLuaClient.h"

#include "core/GameManager.h"
#include "core/Lua/DelegateFactoryCustom.h"
#include "core/Lua/LuaBinderCustom.h"
#include "core/Lua/LuaResLoaderUtils.h"
#include "platform/lua/DelegateFactory.h"
#include "platform/lua/LuaBinder.h"

void CustomLuaClient::BindCustom() {
    Lua::LuaBinder::BindAction = &LuaBinderCustom::Bind;
    Lua::LuaBinder::BindBaseAction = &LuaBinderCustom::BindBase;
    Lua::DelegateFactory::RegisterAction = &DelegateFactoryCustom::Register;
}

void CustomLuaClient::Awake() {
    BindCustom();
    Lua::LuaClient::Awake();
}

std::shared_ptr<Lua::LuaFileLoader> CustomLuaClient::InitLoader() {
    return std::make_shared<LuaResLoaderUtils>();
}

void CustomLuaClient::OnLoadFinished() {
    Lua::LuaClient::OnLoadFinished();
    auto action = [] {
        if (LoadFinishedAction)
            LoadFinishedAction();
    };
    auto* gm = Velmo::Core::GameManager::Existing();
    if (gm && gm->Initialized())
        gm->DoActionInMainThread(action);
    else
        action();
}
