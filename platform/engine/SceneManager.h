#pragma once

// Scenes: one active scene holds the top-level scene objects; objects marked with
// DontDestroyOnLoad are kept aside and survive LoadScene. A scene is built by the
// function registered under its name (none: the scene starts empty).

#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Event.h"

namespace Engine {

class GameObject;

// A scene load in flight: progress 0.9 once the scene is ready to show (the frame
// after the request), then done with progress 1 when it is the active scene (the
// frame after that). A scene that is not registered fails at once: isDone and error
// set, nothing unloaded; so does one unregistered while its load is under way, at
// the frame it would have become active.
struct AsyncOperation {
    float progress = 0.0f;
    bool isDone = false;
    std::string error;
};

class SceneManager {
public:
    static void RegisterScene(const std::string& name, std::function<void()> build);
    // Forgets the scene (its provider is gone): later loads of it fail.
    static void UnregisterScene(const std::string& name);
    // The registered builder of the scene (it may be empty), or null when not registered.
    static const std::function<void()>* Builder(const std::string& name);
    // Destroys every object of the active scene at once (OnDisable, OnDestroy), makes
    // name the active scene and runs its builder, then raises sceneLoaded. A scene that
    // is not registered is an error log, and nothing changes.
    static void LoadScene(const std::string& name);
    // Loads over the next frames (in the task phase, before the frame's tasks).
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    static bool IsRegistered(const std::string& name);
    static const std::string& ActiveSceneName();
    // Moves a top-level object to the objects kept across scene loads; a child
    // object is refused with a warning (keep its top-level object instead).
    static void DontDestroyOnLoad(GameObject* go);
    // Number of top-level objects of the active scene and of the kept ones.
    static int RootCount();
    static int PersistentRootCount();
    static Event<const std::string&>& sceneLoaded();
};

namespace detail {
void ResetScenes();
void AdvanceSceneLoads();
} // namespace detail

} // namespace Engine
