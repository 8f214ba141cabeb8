#pragma once

// A scene object: a name, an active flag, a transform (which holds the children)
// and an ordered list of components. Scene objects are owned by their scene (or,
// for children, by their parent's transform); code outside keeps raw pointers only
// as long as it knows the object lives, or a Ref<GameObject>.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

namespace Engine {

// The component templates below need Component only where they are instantiated, with a
// component type whose header brings it in; Component.h includes this header, not the reverse.
class Component;
namespace detail {
template <typename T>
struct FrameCallbacks;
}

class GameObject final : public Object {
public:
    // A new, active object at the top of the active scene, or under parent.
    static GameObject* Create(std::string name, Transform* parent = nullptr);

    // The first active object with that name (scene objects kept across loads are
    // searched first, then the active scene, each tree depth-first in sibling order).
    // A name containing '/' is a path from a top-level object: "UISystem/2DCanvas".
    static GameObject* Find(std::string_view nameOrPath);

    // A deep copy of original (children, transforms, components in order, active
    // flags) under parent, or at the top of the active scene. The copy's top object
    // is named original's name + "(Clone)". Components are copied with their copy
    // constructors; a component type that cannot be copied makes it throw
    // std::logic_error. The copy's components get Awake and OnEnable once the
    // whole tree is built.
    static GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);

    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    // True when the object's top-level ancestor is kept across scene loads.
    bool IsPersistent() const;
    // Editor visibility flags as the game sets them (1: not in the hierarchy, 2: not in
    // the inspector); kept, not used headless.
    int hideFlags() const { return hideFlags_; }
    void SetHideFlags(int flags) { hideFlags_ = flags; }
    // The scene layer (0..31; see LayerMask), copied by Instantiate.
    int layer = 0;

    template <typename T, typename... Args>
    T* AddComponent(Args&&... args);

    // The first component of type T (or derived from it), in the order added.
    template <typename T>
    T* GetComponent() const;
    template <typename T>
    std::vector<T*> GetComponents() const;
    // Searches this object, then its descendants depth-first.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    // Every T of this object and its descendants, depth-first; inactive objects (and
    // everything under them) only with includeInactive.
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    int ComponentCount() const { return static_cast<int>(components_.size()); }
    Component* GetComponentAt(int index) const { return components_[static_cast<size_t>(index)].get(); }

private:
    friend struct HierarchyAccess;
    friend class Component;
    explicit GameObject(std::string name);

    Component* Attach(std::unique_ptr<Component> component, std::unique_ptr<Component> (*cloner)(const Component&),
                      unsigned char frameCallbacks);

    std::string name_;
    Transform transform_{this};
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    int hideFlags_ = 0;
    bool persistentRoot_ = false;
    bool pendingDestroy_ = false;
    bool destroyed_ = false;
};

template <typename T, typename... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a type derived from Engine::Component");
    std::unique_ptr<Component> (*cloner)(const Component&) = nullptr;
    if constexpr (std::is_copy_constructible_v<T>)
        cloner = [](const Component& c) -> std::unique_ptr<Component> {
            return std::make_unique<T>(static_cast<const T&>(c));
        };
    return static_cast<T*>(
        Attach(std::make_unique<T>(std::forward<Args>(args)...), cloner, detail::FrameCallbacks<T>::value));
}

template <typename T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()))
            return t;
    return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()))
            out.push_back(t);
    return out;
}

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy())
        return nullptr;
    if (T* t = GetComponent<T>())
        return t;
    for (int i = 0; i < transform_.childCount(); ++i)
        if (T* t = transform_.GetChild(i)->gameObject()->GetComponentInChildren<T>(includeInactive))
            return t;
    return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    struct Walk {
        static void Run(const GameObject& g, bool inactive, std::vector<T*>& into) {
            if (!inactive && !g.activeSelf())
                return;
            for (const auto& c : g.components_)
                if (auto* t = dynamic_cast<T*>(c.get()))
                    into.push_back(t);
            for (int i = 0; i < g.transform_.childCount(); ++i)
                Run(*g.transform_.GetChild(i)->gameObject(), inactive, into);
        }
    };
    if (includeInactive || activeInHierarchy())
        Walk::Run(*this, includeInactive, out);
    return out;
}

} // namespace Engine
