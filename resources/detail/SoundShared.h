#pragma once

// What both sound services share in form. The preference switch (each with its own keys and
// sources): on while off stores 1, starts the extra source and the sources named
// `last`; any other call stores 0 and stops the extra source and every source. So a
// call with true while the switch is already on switches off.

#include <exception>
#include <functional>
#include <map>
#include <string>

#include "core/Tools/PlayerPrefsManager.h"
#include "platform/engine/AudioClip.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

namespace SoundDetail {

using Sources = std::map<std::string, Engine::Ref<Engine::AudioSource>>;

inline bool SwitchOn(const char* key) {
    return Velmo::Core::Tools::PlayerPrefsManager::GetInt(key, 1) != 0;
}

inline void Switch(bool on, const char* key, Engine::AudioSource* extra, const Sources& sources,
                   const std::string& last) {
    using Velmo::Core::Tools::PlayerPrefsManager;
    if (on && !SwitchOn(key)) {
        PlayerPrefsManager::SetInt(key, 1);
        if (extra)
            extra->Play();
        for (const auto& [name, ref] : sources)
            if (name == last)
                if (Engine::AudioSource* s = ref.Get())
                    s->Play();
        return;
    }
    PlayerPrefsManager::SetInt(key, 0);
    if (extra)
        extra->Stop();
    for (const auto& [name, ref] : sources)
        if (Engine::AudioSource* s = ref.Get())
            s->Stop();
}

// The cached clip of that name when it is alive, else the one load gives (stored, also
// over an entry whose clip was released); any error gives none.
inline Engine::AudioClip* CachedClip(std::map<std::string, Engine::Ref<Engine::AudioClip>>& cache,
                                     const std::string& name, const std::function<Engine::AudioClip*()>& load) {
    auto it = cache.find(name);
    if (it != cache.end())
        if (Engine::AudioClip* live = it->second.Get())
            return live;
    try {
        Engine::AudioClip* clip = load();
        if (clip)
            cache[name] = clip;
        return clip;
    } catch (const std::exception&) {
        return nullptr;
    }
}

// A sound object "clipObj_" + name under root with a source of the clip (not started).
inline Engine::AudioSource* MakeSource(Engine::GameObject& root, const std::string& name, Engine::AudioClip* clip,
                                       float volume, bool loop) {
    Engine::GameObject* go = Engine::GameObject::Create("clipObj_" + name, &root.transform());
    auto* source = go->AddComponent<Engine::AudioSource>();
    source->SetClip(clip);
    source->loop = loop;
    source->SetVolume(volume);
    return source;
}

} // namespace SoundDetail
