#pragma once

// Prefabs by resource path ("Internal/Prefabs/UIMessageBox"): the code that owns a
// prefab registers how to build it; Load builds the template once (kept inactive,
// outside every scene) and hands it out; Instantiate makes a live copy. Main thread.

#include <functional>
#include <string>

namespace Engine {

class GameObject;
class Transform;

class Prefabs {
public:
    // build fills the template's object (its name is the path's last segment).
    static void Register(const std::string& path, std::function<void(GameObject&)> build);
    static bool IsRegistered(const std::string& path);
    // The template, or null (with a warning) when no prefab has that path.
    static GameObject* Load(const std::string& path);
    // A copy of the template under parent, named as Instantiate names copies; null when unknown.
    static GameObject* Instantiate(const std::string& path, Transform* parent = nullptr);
    // Forgets the templates built so far (the registrations stay).
    static void Reset();
};

} // namespace Engine
