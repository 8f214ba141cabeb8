#pragma once

// The game's sound service, driven by the scripts and the match scene: one-shot
// effects (each on a short-lived object that destroys itself), looping effects and
// music tracks (each kept on its own object by clip name, to resume, stop or
// destroy), by clip name from "Assets/External/Audio/". Every sound object is a child
// "clipObj_" + name of the root "SoundManager", which survives scene loads.
//
// Two switches in the preference store, "soundswitch" (effects) and "bgmswitch"
// (music): 1 on, 0 off, absent on. A switch call with true while the switch is
// already on turns it off (the scripts' toggles call it so).
//
// Clips are cached by name; a cached clip released elsewhere is loaded again. A clip
// that is missing or does not decode makes a play call do nothing. Main thread only.

#include <map>
#include <set>
#include <string>

#include "platform/engine/AudioClip.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/math/Math.h"

class SoundManager {
public:
    static constexpr const char* OBJECT_NAME = "SoundManager";
    static constexpr const char* AudioFilePath = "External/Audio/";
    static constexpr const char* SOUND_SWITCH = "soundswitch";
    static constexpr const char* BGM_SWITCH = "bgmswitch";

    static void PlaySound(const std::string& name, Engine::float3 worldPos, float volume);
    // At the origin, volume 1.
    static void PlaySound(const std::string& name);
    static void PlayLoopSound(const std::string& name, float volume);
    static void DestroyLoopSound(const std::string& name);
    static void DestroyAllLoopSound();
    // Starting one track does not stop another.
    static void PlayBGM(const std::string& name, float volume);
    static void StopBGM(const std::string& name);
    static void DestroyAllBGM();
    static void SwitchSound(bool on);
    static void SwitchBGM(bool on);

    static void AddPreloadAudioClipsName(const std::string& name) { PreloadClipNames.insert(name); }
    static void RemovePreloadAudioClipsName(const std::string& name) { PreloadClipNames.erase(name); }
    static void ClearPreloadAudioClipsNames() { PreloadClipNames.clear(); }
    // Loads, at once, every preload name not cached yet.
    static void PreloadAudioClips();
    static void ClearAllLoadedAudioClips() { LoadedAudioClips.clear(); }
    static void RemoveLoadedAudioClip(const std::string& name) { LoadedAudioClips.erase(name); }

    // State, for the scripts' binding and tests.
    static inline Engine::Ref<Engine::GameObject> _soundObj;
    static inline std::string _lastLoopSound;
    // A source on the root that is never given a clip; SwitchSound plays and stops it.
    static inline Engine::Ref<Engine::AudioSource> _musicAudio;
    static inline std::map<std::string, Engine::Ref<Engine::AudioSource>> _loopSounds;
    static inline std::map<std::string, Engine::Ref<Engine::AudioClip>> LoadedAudioClips;
    static inline std::set<std::string> PreloadClipNames;
    static inline std::string _lastBgm;
    static inline std::map<std::string, Engine::Ref<Engine::AudioSource>> _bgMs;

    // Forgets every piece of state (tests; the objects go with the engine's reset).
    static void ResetState();

private:
    static void Init();
    static void EnsureRoot();
    static Engine::AudioClip* LoadAudioClip(const std::string& clipName);
    static Engine::AudioSource* MakeSource(const std::string& name, Engine::AudioClip* clip, float volume, bool loop);
};
