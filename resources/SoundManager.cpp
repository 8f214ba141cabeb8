#include "resources/SoundManager.h"

#include "platform/engine/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace {
template <typename F>
void EachSource(F&& f) {
    Engine::GameObject* root = Engine::GameObject::Find(SoundManager::OBJECT_NAME);
    if (!root)
        return;
    Engine::Transform& t = root->transform();
    for (int i = 0; i < t.childCount(); ++i)
        if (auto* source = t.GetChild(i)->gameObject()->GetComponent<Engine::AudioSource>())
            f(*source);
}
} // namespace

void SoundManager::DestroyAllLoopSound() {
    EachSource([](Engine::AudioSource& s) {
        if (s.loop)
            s.Stop();
    });
}

void SoundManager::DestroyAllBGM() {
    EachSource([](Engine::AudioSource& s) { s.Stop(); });
}
