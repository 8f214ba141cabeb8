#include "ui/UIManager.h"

#include "core/CoroutineManager.h"
#include "core/Lua/LuaGarbage.h"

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
