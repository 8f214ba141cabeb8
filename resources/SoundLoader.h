#pragma once

// The framework's sound service, a twin of the game's SoundManager with state of its
// own: root "SoundLoader", preference keys "SOUND_SWITCH" and "BGM_SWITCH" (1 on, 0
// off, absent on) and stored volumes "SOUND_VOLUME" and "BGM_VOLUME" (absent 1.0),
// the one-shot sources it made, and an asynchronous preload. Clips come from
// "External/Audio/" + name. Not registered for scripts. Main thread only.

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/AudioClip.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/math/Math.h"

namespace Velmo::Resources {

class SoundLoader {
public:
    static constexpr const char* OBJECT_NAME = "SoundLoader";
    static constexpr const char* SOUND_SWITCH = "SOUND_SWITCH";
    static constexpr const char* BGM_SWITCH = "BGM_SWITCH";
    static constexpr const char* SOUND_VOLUME = "SOUND_VOLUME";
    static constexpr const char* BGM_VOLUME = "BGM_VOLUME";

    static void PlaySound(const std::string& name, Engine::float3 worldPos, float volume);
    // At the origin, at the stored effect volume.
    static void PlaySound(const std::string& name);
    // The name is recorded as the last loop sound even when nothing plays.
    static void PlayLoopSound(const std::string& name, Engine::float3 pos, float volume);
    static void PlayLoopSound(const std::string& name);
    // Music plays at the origin whatever pos says.
    static void PlayBGM(const std::string& name, Engine::float3 pos, float volume);
    static void PlayBGM(const std::string& name);
    static void DestroyLoopSound(const std::string& name, bool remove);
    static void DestroyBGM(const std::string& name, bool remove);
    static void DestroyAllLoopSound();
    static void DestroyAllBGM();
    static void DestroyAllLoopSoundAndBGM();
    // As the game's: true while the switch is already on turns it off.
    static void SwitchBGM(bool on);
    static void SwitchSound(bool on);

    static void AddPreloadAudioClipsName(const std::string& name);
    static void RemovePreloadAudioClipsName(const std::string& name);
    static void ClearPreloadAudioClipsNames();
    static void PreloadAudioClips();
    // Starts the asynchronous preload on the framework's task host and returns: one
    // clip at a time, each arriving at a later frame. Changing the preload names while
    // it waits ends it with an error in the task (written to the engine log).
    static void PreloadAudioClipsAsync();
    static void ClearAllLoadedAudioClips() { loadedAudioClips.clear(); }
    static void RemoveLoadedAudioClip(const std::string& name) { loadedAudioClips.erase(name); }

    // Stored, then set on the music (or looping-effect) sources; one-shots keep theirs.
    static void SetBGMVolume(float volume);
    static void SetSoundVolume(float volume);

    // Destroys the loop sounds and music, then every one-shot source made.
    static void OnDestroy();

    // State, for tests.
    static inline Engine::Ref<Engine::GameObject> SoundObj;
    static inline std::string lastLoopSound;
    static inline std::string lastBGMSound;
    static inline Engine::Ref<Engine::AudioSource> EffectAudio;
    static inline std::map<std::string, Engine::Ref<Engine::AudioSource>> LoopSounds;
    static inline std::map<std::string, Engine::Ref<Engine::AudioSource>> BGMSounds;
    static inline const std::string AudioFilePath = "External/Audio/";
    static inline std::map<std::string, Engine::Ref<Engine::AudioClip>> loadedAudioClips;
    static inline std::set<std::string> preloadClipNames;
    // Every one-shot source made, in order; entries of finished ones stay until
    // DestroyAllTempAudioSources.
    static inline std::vector<Engine::Ref<Engine::AudioSource>> _tempAudioSources;

    static void ResetState();

private:
    static void Init();
    static void EnsureRoot();
    static Engine::AudioClip* LoadAudioClip(const std::string& clipName);
    static Engine::Routine PreloadAudioClipsTask();
    static Engine::Routine LoadAudioClipAsync(std::string clipName);
    static void DestroyAllTempAudioSources();
    static void DestroyIn(std::map<std::string, Engine::Ref<Engine::AudioSource>>& map, const std::string& name,
                          bool remove);
    static void DestroyAllIn(std::map<std::string, Engine::Ref<Engine::AudioSource>>& map);
    static Engine::AudioSource* MakeSource(const std::string& name, Engine::AudioClip* clip, float volume, bool loop,
                                           Engine::float3 pos);

    // Counts changes of preloadClipNames, so a suspended preload walk sees one.
    static inline std::uint64_t preloadVersion_ = 0;
};

} // namespace Velmo::Resources
