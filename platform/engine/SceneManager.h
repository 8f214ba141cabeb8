#pragma once

// Scenes: one active scene holds the top-level scene objects; objects marked with
// DontDestroyOnLoad are kept aside and survive LoadScene. A scene is built by the
// function registered under its name (none: the scene starts empty).

#include <functional>
#include <string>

#include "platform/engine/Event.h"

namespace Engine {

class GameObject;

class SceneManager {
public:
    static void RegisterScene(const std::string& name, std::function<void()> build);
    // Destroys every object of the active scene at once (OnDisable, OnDestroy), makes
    // name the active scene and runs its builder, then raises sceneLoaded.
    static void LoadScene(const std::string& name);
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
}

} // namespace Engine
