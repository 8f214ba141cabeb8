#include "ui/UIManager.h"

#include "core/CoroutineManager.h"
#include "core/Lua/LuaGarbage.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "resources/GfxManager.h"

UIManager& UIManager::Instance() {
    static UIManager instance;
    return instance;
}

namespace {
Engine::Routine CollectThen(std::function<void()> callback) {
    co_await Engine::NextFrame{};
    LuaGarbage::Collect();
    if (callback)
        callback();
}
} // namespace

void UIManager::destroyAllUI(std::function<void()> callback) {
    ++destroyAllCount;
    Velmo::Core::CoroutineManager::Instance()->StartCoroutine(CollectThen(std::move(callback)));
}

void UIManager::Init() {
    ++initCount;
    Engine::GameObject* root = Engine::GameObject::Find("UISystem");
    uiSystem = root;
    auto child = [root](const char* name) -> Engine::GameObject* {
        if (!root)
            return nullptr;
        Engine::Transform* t = root->transform().Find(name);
        return t ? t->gameObject() : nullptr;
    };
    canvas2D = child("2DCanvas");
    GfxManager::Canvas2D = [] {
        Engine::GameObject* canvas = UIManager::Instance().canvas2D.Get();
        return canvas ? &canvas->transform() : nullptr;
    };
    canvas3D = child("3DCanvas");
    cacheCanvas = child("CacheCanvas");
    uiCamera = child("UICamera");

    UIModuleEnum.reset();
    UIComponetEnum.reset();
    MaxModuleSaveCount = 100;
    std::optional<ScriptEnums> enums = ReadUIEnum ? ReadUIEnum() : std::nullopt;
    if (!enums)
        return;
    UIModuleEnum = std::move(enums->UIModuleEnum);
    UIComponetEnum = std::move(enums->UIComponetEnum);
    if (enums->MaxModuleSaveCount)
        MaxModuleSaveCount = *enums->MaxModuleSaveCount;
}

void UIManager::Update() {
    ++updateCount;
}

void UIManager::Reset() {
    destroyAllCount = 0;
    initCount = 0;
    updateCount = 0;
    uiSystem = canvas2D = canvas3D = cacheCanvas = uiCamera = Engine::Ref<Engine::GameObject>();
    UIModuleEnum.reset();
    UIComponetEnum.reset();
    MaxModuleSaveCount = 100;
}
