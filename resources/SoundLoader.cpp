/*
 * Plays effects and music by clip name. A play call checks the switch, makes sure the root object
 * exists, takes the clip from the cache or loads it, and puts it on a source under the root.
 * Looping sounds and music stay in maps by name, so a later call can resume the same source, while
 * one-shots get a timed destroy and are listed so that they can be cut short. MakeSource
 * dereferences the root, so EnsureRoot has to run before it.
 */
#include "resources/SoundLoader.h"

#include <exception>
#include <stdexcept>

#include "core/CoroutineManager.h"
#include "core/Tools/PlayerPrefsManager.h"
#include "platform/engine/AssetReferences.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "resources/ResourcesManager.h"
#include "resources/detail/SoundShared.h"

namespace Velmo::Resources {

using SoundDetail::SwitchOn;
using Velmo::Core::Tools::PlayerPrefsManager;

namespace {

// Loaded clips stay loaded until they are removed or cleared.
const Engine::AssetReferences::Root keepClips{[](Engine::AssetReferences& refs) {
    // The map is walked afresh on each call, so erasing a name is enough to stop its clip being
    // reported.
    for (const auto& [name, clip] : SoundLoader::loadedAudioClips)
        refs.Add(clip);
}};

float StoredVolume(const char* key) {
    return Engine::PlayerPrefs::GetFloat(key, 1.0f);
}

// Until the typed loader serves them, clips come through the game's facade, which
// finds the same files.
Engine::AudioClip* TypedLoadAudioClip(const std::string& path) {
    return ResourcesManager::GetAudioClip(path);
}

} // namespace

void SoundLoader::Init() {
    Engine::GameObject* root = Engine::GameObject::Create(OBJECT_NAME);
    Engine::SceneManager::DontDestroyOnLoad(root);
    SoundObj = root;
    if (!EffectAudio)
        EffectAudio = root->AddComponent<Engine::AudioSource>();
    lastLoopSound.clear();
}

void SoundLoader::EnsureRoot() {
    if (!SoundObj)
        Init();
}

void SoundLoader::ResetState() {
    SoundObj = {};
    EffectAudio = {};
    lastLoopSound.clear();
    lastBGMSound.clear();
    LoopSounds.clear();
    BGMSounds.clear();
    loadedAudioClips.clear();
    preloadClipNames.clear();
    _tempAudioSources.clear();
    // Counted on, not set to 0: a preload walk still suspended compares against the number it
    // started with, and a reset could bring that number back.
    ++preloadVersion_;
}

// The cache key is the bare name and the folder is added only for the load: "click" is kept as
// "click" and read from "External/Audio/click".
Engine::AudioClip* SoundLoader::LoadAudioClip(const std::string& clipName) {
    return SoundDetail::CachedClip(loadedAudioClips, clipName,
                                   [&clipName] { return TypedLoadAudioClip(AudioFilePath + clipName); });
}

Engine::AudioSource* SoundLoader::MakeSource(const std::string& name, Engine::AudioClip* clip, float volume, bool loop,
                                             Engine::float3 pos) {
    Engine::AudioSource* source = SoundDetail::MakeSource(*SoundObj.Get(), name, clip, volume, loop);
    source->transform().SetPosition(pos);
    return source;
}

void SoundLoader::PlaySound(const std::string& name, Engine::float3 worldPos, float volume) {
    // Tested before anything is made, so a muted or empty call creates no root and loads no clip.
    if (!SwitchOn(SOUND_SWITCH) || name.empty())
        return;
    EnsureRoot();
    Engine::AudioClip* clip = LoadAudioClip(name);
    if (!clip)
        return;
    Engine::AudioSource* source = MakeSource(name, clip, volume, false, worldPos);
    source->Play();
    _tempAudioSources.emplace_back(source);
    // The extra 0.1 keeps the object until just after the clip ends: a length of 2.5 gives a delay
    // of 2.6.
    Engine::Object::Destroy(source->gameObject(), clip->length() + 0.1f);
}

void SoundLoader::PlaySound(const std::string& name) {
    PlaySound(name, Engine::float3{}, StoredVolume(SOUND_VOLUME));
}

void SoundLoader::PlayLoopSound(const std::string& name, Engine::float3 pos, float volume) {
    lastLoopSound = name;
    if (!SwitchOn(SOUND_SWITCH) || name.empty())
        return;
    EnsureRoot();
    auto it = LoopSounds.find(name);
    if (it == LoopSounds.end()) {
        Engine::AudioClip* clip = LoadAudioClip(name);
        if (!clip)
            return;
        Engine::AudioSource* source = MakeSource(name, clip, volume, true, pos);
        source->Play();
        LoopSounds[name] = source;
        return;
    }
    // volume and pos serve only a new source; an existing one resumes with what it has. An entry
    // whose source is gone gives null and plays nothing until the entry is removed.
    Engine::AudioSource* source = it->second.Get();
    if (!source || source->isPlaying())
        return;
    source->Play();
    lastLoopSound = name;
}

void SoundLoader::PlayLoopSound(const std::string& name) {
    PlayLoopSound(name, Engine::float3{}, StoredVolume(SOUND_VOLUME));
}

void SoundLoader::PlayBGM(const std::string& name, Engine::float3, float volume) {
    // Recorded before the switch is tested, so a request made while music is off still counts.
    // With sources for "a" and "b" made earlier and music off, PlayBGM("b") starts nothing, but
    // SwitchBGM(true) then starts "b" alone.
    lastBGMSound = name;
    if (!SwitchOn(BGM_SWITCH) || name.empty())
        return;
    EnsureRoot();
    auto it = BGMSounds.find(name);
    if (it == BGMSounds.end()) {
        Engine::AudioClip* clip = LoadAudioClip(name);
        if (!clip)
            return;
        Engine::AudioSource* source = MakeSource(name, clip, volume, true, Engine::float3{});
        source->Play();
        BGMSounds[name] = source;
        return;
    }
    Engine::AudioSource* source = it->second.Get();
    if (!source || source->isPlaying())
        return;
    source->Play();
    lastBGMSound = name;
}

void SoundLoader::PlayBGM(const std::string& name) {
    PlayBGM(name, Engine::float3{}, StoredVolume(BGM_VOLUME));
}

// With remove false the entry stays in the map, which lets DestroyAllIn call this while iterating.
void SoundLoader::DestroyIn(std::map<std::string, Engine::Ref<Engine::AudioSource>>& map, const std::string& name,
                            bool remove) {
    if (name.empty())
        return;
    auto it = map.find(name);
    if (it == map.end())
        return;
    Engine::AudioSource* source = it->second.Get();
    if (remove)
        map.erase(it);
    if (source) {
        source->Stop();
        Engine::Object::Destroy(source->gameObject());
    }
}

void SoundLoader::DestroyAllIn(std::map<std::string, Engine::Ref<Engine::AudioSource>>& map) {
    std::vector<std::string> names;
    // Two passes, since erasing the current entry inside this loop would invalidate its iterator:
    // the first stops and destroys the sources, the second erases by the copied names.
    for (auto& [name, ref] : map) {
        DestroyIn(map, name, false);
        names.push_back(name);
    }
    for (const std::string& name : names)
        map.erase(name);
}

void SoundLoader::DestroyLoopSound(const std::string& name, bool remove) {
    DestroyIn(LoopSounds, name, remove);
}

void SoundLoader::DestroyBGM(const std::string& name, bool remove) {
    DestroyIn(BGMSounds, name, remove);
}

void SoundLoader::DestroyAllLoopSound() {
    DestroyAllIn(LoopSounds);
}

void SoundLoader::DestroyAllBGM() {
    DestroyAllIn(BGMSounds);
}

void SoundLoader::DestroyAllLoopSoundAndBGM() {
    DestroyAllLoopSound();
    DestroyAllBGM();
}

void SoundLoader::SwitchSound(bool on) {
    EnsureRoot();
    SoundDetail::Switch(on, SOUND_SWITCH, EffectAudio.Get(), LoopSounds, lastLoopSound);
}

void SoundLoader::SwitchBGM(bool on) {
    EnsureRoot();
    SoundDetail::Switch(on, BGM_SWITCH, nullptr, BGMSounds, lastBGMSound);
}

void SoundLoader::SetBGMVolume(float volume) {
    PlayerPrefsManager::SetFloat(BGM_VOLUME, volume);
    // Stopped sources are set too, so a track resumed later starts at the new volume.
    for (auto& [name, ref] : BGMSounds)
        if (Engine::AudioSource* s = ref.Get())
            s->SetVolume(volume);
}

void SoundLoader::SetSoundVolume(float volume) {
    PlayerPrefsManager::SetFloat(SOUND_VOLUME, volume);
    for (auto& [name, ref] : LoopSounds)
        if (Engine::AudioSource* s = ref.Get())
            s->SetVolume(volume);
}

void SoundLoader::AddPreloadAudioClipsName(const std::string& name) {
    // Only a real change counts: adding a name twice leaves the version as it was, and a waiting
    // preload goes on.
    if (preloadClipNames.insert(name).second)
        ++preloadVersion_;
}

void SoundLoader::RemovePreloadAudioClipsName(const std::string& name) {
    if (preloadClipNames.erase(name) != 0)
        ++preloadVersion_;
}

void SoundLoader::ClearPreloadAudioClipsNames() {
    preloadClipNames.clear();
    ++preloadVersion_;
}

void SoundLoader::PreloadAudioClips() {
    for (const std::string& name : preloadClipNames)
        if (!loadedAudioClips.count(name))
            LoadAudioClip(name);
}

// clipName is taken by value so that the coroutine owns it: the set's own string may be erased
// while this waits for the next frame.
Engine::Routine SoundLoader::LoadAudioClipAsync(std::string clipName) {
    auto it = loadedAudioClips.find(clipName);
    if (it != loadedAudioClips.end() && it->second)
        co_return;
    // The load completes at a later frame, as an asynchronous load does.
    co_await Engine::NextFrame{};
    // A load that throws a standard exception or gives null stores nothing, and the walk goes on
    // with the next name.
    try {
        if (Engine::AudioClip* clip = TypedLoadAudioClip(AudioFilePath + clipName))
            loadedAudioClips[clipName] = clip;
    } catch (const std::exception&) {
    }
}

Engine::Routine SoundLoader::PreloadAudioClipsTask() {
    // Compared after each wait and before the iterator moves. Started at version 3, a walk that
    // finds 4 after a new name was added throws instead of taking another step.
    const std::uint64_t version = preloadVersion_;
    for (auto it = preloadClipNames.begin(); it != preloadClipNames.end(); ++it) {
        if (loadedAudioClips.count(*it))
            continue;
        co_await LoadAudioClipAsync(*it);
        // The set may have changed while this walk waited; its iterator would dangle.
        if (preloadVersion_ != version)
            throw std::runtime_error(
                "SoundLoader.PreloadAudioClipsAsync: the preload names changed during the preload; it stopped");
    }
}

void SoundLoader::PreloadAudioClipsAsync() {
    Velmo::Core::CoroutineManager::Instance()->StartCoroutine(PreloadAudioClipsTask());
}

void SoundLoader::DestroyAllTempAudioSources() {
    for (auto& ref : _tempAudioSources)
        if (Engine::AudioSource* s = ref.Get()) {
            s->Stop();
            Engine::Object::Destroy(s->gameObject());
        }
    _tempAudioSources.clear();
}

void SoundLoader::OnDestroy() {
    DestroyAllLoopSoundAndBGM();
    DestroyAllTempAudioSources();
}

} // namespace Velmo::Resources
