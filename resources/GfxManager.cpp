#include "resources/GfxManager.h"

GfxManager& GfxManager::Instance() {
    static GfxManager instance;
    return instance;
}

int GfxManager::AddGfx(Engine::GameObject* effect) {
    const int id = ++lastId_;
    effects_[id] = Engine::Ref<Engine::GameObject>(effect);
    return id;
}

void GfxManager::DestroyGfxByID(int id) {
    destroyedIds_.push_back(id);
    auto it = effects_.find(id);
    if (it == effects_.end())
        return;
    if (Engine::GameObject* go = it->second.Get())
        Engine::Object::Destroy(go);
    effects_.erase(it);
}

bool GfxManager::HasGfx(int id) const {
    auto it = effects_.find(id);
    return it != effects_.end() && it->second.Get() != nullptr;
}

void GfxManager::Clear() {
    effects_.clear();
    destroyedIds_.clear();
}
