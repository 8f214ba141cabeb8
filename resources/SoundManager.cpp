/*
 * Plays the game's effects and music by clip name, on sources placed under one root object that is
 * made on first need. One-shots are left to a timed destroy, while loops and music stay in maps by
 * name, where later calls find them to resume or destroy. The last loop and the last track are
 * remembered by name, because turning a switch on restarts only the source of that name. Clips
 * pass through a cache that the preload fills ahead of time.
 */
#include "resources/SoundManager.h"

#include <exception>
#include <vector>

#include "core/Tools/PlayerPrefsManager.h"
#include "platform/engine/AssetReferences.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "resources/ResourcesManager.h"
#include "resources/detail/SoundShared.h"

using SoundDetail::SwitchOn;

namespace {

// Loaded clips stay loaded until they are removed or cleared.
const Engine::AssetReferences::Root keepClips{[](Engine::AssetReferences& refs) {
    for (const auto& [name, clip] : SoundManager::LoadedAudioClips)
        refs.Add(clip);
}};

// A copy of the names, for callers whose loop erases from the same map and would otherwise
// invalidate its iterator.
std::vector<std::string> Keys(const std::map<std::string, Engine::Ref<Engine::AudioSource>>& m) {
    std::vector<std::string> keys;
    keys.reserve(m.size());
    for (const auto& [k, v] : m)
        keys.push_back(k);
    return keys;
}

} // namespace

void SoundManager::Init() {
    Engine::GameObject* root = Engine::GameObject::Create(OBJECT_NAME);
    Engine::SceneManager::DontDestroyOnLoad(root);
    _soundObj = root;
    if (!_musicAudio)
        _musicAudio = root->AddComponent<Engine::AudioSource>();
    _lastLoopSound.clear();
    _lastBgm.clear();
}

void SoundManager::EnsureRoot() {
    if (!_soundObj)
        Init();
}

void SoundManager::ResetState() {
    _soundObj = {};
    _musicAudio = {};
    _lastLoopSound.clear();
    _lastBgm.clear();
    _loopSounds.clear();
    _bgMs.clear();
    LoadedAudioClips.clear();
    PreloadClipNames.clear();
}

Engine::AudioClip* SoundManager::LoadAudioClip(const std::string& clipName) {
    return SoundDetail::CachedClip(LoadedAudioClips, clipName, [&clipName] {
        return ResourcesManager::GetAudioClip(std::string(AudioFilePath) + clipName);
    });
}

Engine::AudioSource* SoundManager::MakeSource(const std::string& name, Engine::AudioClip* clip, float volume,
                                              bool loop) {
    return SoundDetail::MakeSource(*_soundObj.Get(), name, clip, volume, loop);
}

void SoundManager::PlaySound(const std::string& name, Engine::float3 worldPos, float volume) {
    if (!SwitchOn(SOUND_SWITCH) || name.empty())
        return;
    EnsureRoot();
    Engine::AudioClip* clip = LoadAudioClip(name);
    if (!clip)
        return;
    Engine::AudioSource* source = MakeSource(name, clip, volume, false);
    // Only one-shots are placed; loops and music stay where MakeSource puts them.
    source->transform().SetPosition(worldPos);
    source->Play();
    Engine::Object::Destroy(source->gameObject(), clip->length() + 0.1f);
}

void SoundManager::PlaySound(const std::string& name) {
    PlaySound(name, Engine::float3{}, 1.0f);
}

void SoundManager::PlayLoopSound(const std::string& name, float volume) {
    if (name.empty())
        return;
    // Has to come before _lastLoopSound is set, because making a new root clears it.
    EnsureRoot();
    auto it = _loopSounds.find(name);
    if (it != _loopSounds.end()) {
        Engine::AudioSource* source = it->second.Get();
        // A sound already playing does not become the last one. With "a" and then "b" started,
        // another call for "a" leaves "b" recorded, so switching effects off and on again resumes
        // "b".
        if (source && source->isPlaying())
            return;
        _lastLoopSound = name;
        if (source && SwitchOn(SOUND_SWITCH))
            source->Play();
        return;
    }
    Engine::AudioClip* clip = LoadAudioClip(name);
    if (!clip)
        return;
    // Recorded only once the clip has loaded, so a missing clip leaves the previous name in place.
    _lastLoopSound = name;
    if (!SwitchOn(SOUND_SWITCH))
        return;
    Engine::AudioSource* source = MakeSource(name, clip, volume, true);
    source->Play();
    _loopSounds[name] = source;
}

void SoundManager::DestroyLoopSound(const std::string& name) {
    if (name.empty())
        return;
    EnsureRoot();
    auto it = _loopSounds.find(name);
    if (it == _loopSounds.end())
        return;
    // The pointer is taken first, since the erase destroys the reference held in the map.
    Engine::AudioSource* source = it->second.Get();
    _loopSounds.erase(it);
    if (source) {
        source->Stop();
        Engine::Object::Destroy(source->gameObject());
    }
}

void SoundManager::DestroyAllLoopSound() {
    for (const std::string& name : Keys(_loopSounds))
        DestroyLoopSound(name);
}

void SoundManager::PlayBGM(const std::string& name, float volume) {
    if (name.empty())
        return;
    EnsureRoot();
    auto it = _bgMs.find(name);
    if (it != _bgMs.end()) {
        Engine::AudioSource* source = it->second.Get();
        if (source && source->isPlaying())
            return;
        _lastBgm = name;
        if (source && SwitchOn(BGM_SWITCH)) {
            // An existing track takes the new volume only when it is restarted here; one that is
            // playing keeps its own.
            source->SetVolume(volume);
            source->Play();
        }
        return;
    }
    Engine::AudioClip* clip = LoadAudioClip(name);
    if (!clip)
        return;
    _lastBgm = name;
    Engine::AudioSource* source = MakeSource(name, clip, volume, true);
    // The source is made and kept even with music off, so that SwitchBGM(true) can find it by
    // _lastBgm and start it.
    _bgMs[name] = source;
    if (SwitchOn(BGM_SWITCH))
        source->Play();
}

void SoundManager::StopBGM(const std::string& name) {
    if (name.empty())
        return;
    EnsureRoot();
    auto it = _bgMs.find(name);
    if (it == _bgMs.end())
        return;
    Engine::AudioSource* source = it->second.Get();
    _bgMs.erase(it);
    if (source) {
        source->Stop();
        Engine::Object::Destroy(source->gameObject());
    }
}

void SoundManager::DestroyAllBGM() {
    for (const std::string& name : Keys(_bgMs))
        StopBGM(name);
}

void SoundManager::SwitchSound(bool on) {
    // Init makes the source passed below, so the root comes first. An empty _lastLoopSound matches
    // no entry, as empty names are never stored.
    EnsureRoot();
    SoundDetail::Switch(on, SOUND_SWITCH, _musicAudio.Get(), _loopSounds, _lastLoopSound);
}

void SoundManager::SwitchBGM(bool on) {
    EnsureRoot();
    SoundDetail::Switch(on, BGM_SWITCH, nullptr, _bgMs, _lastBgm);
}

void SoundManager::PreloadAudioClips() {
    for (const std::string& name : PreloadClipNames)
        if (!LoadedAudioClips.count(name))
            LoadAudioClip(name);
}
