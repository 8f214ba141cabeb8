/*
 * Creates, finds, copies and switches scene objects. Create and Instantiate build an object
 * outside the scene, then hand its ownership to AttachTo and return a raw pointer. Instantiate
 * works in passes: CloneTree copies the whole tree and fills a map from originals to copies,
 * RegisterTree lets each copied component remap its references and registers it, and RefreshTree
 * comes last. Attach follows the same order for one component: set its fields, register, refresh.
 */
#include "platform/engine/GameObject.h"

#include <stdexcept>

#include "platform/engine/Debug.h"
#include "platform/engine/TypeName.h"
#include "platform/engine/detail/World.h"

namespace Engine {

using detail::ComponentAccess;

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    if (parent && HierarchyAccess::Destroyed(*parent->gameObject()))
        throw std::logic_error("GameObject.Create: parent \"" + parent->gameObject()->name() + "\" is destroyed");
    auto owned = HierarchyAccess::Make(std::move(name));
    // Taken before the move below empties the owning pointer.
    GameObject* raw = owned.get();
    detail::AttachTo(std::move(owned), parent, false);
    return raw;
}

namespace {

GameObject* FindActiveByName(GameObject* go, std::string_view name) {
    // Returning here skips the whole subtree, so an active child under an inactive parent is not
    // found.
    if (!go->activeSelf() || HierarchyAccess::Destroyed(*go))
        return nullptr;
    if (go->name() == name)
        return go;
    for (int i = 0; i < go->transform().childCount(); ++i)
        if (GameObject* hit = FindActiveByName(go->transform().GetChild(i)->gameObject(), name))
            return hit;
    return nullptr;
}

} // namespace

GameObject* GameObject::Find(std::string_view nameOrPath) {
    detail::World& w = detail::GetWorld();
    auto roots = [&](auto&& visit) -> GameObject* {
        for (auto* list : {&w.persistentRoots, &w.sceneRoots})
            for (size_t i = 0; i < list->size(); ++i)
                if (GameObject* hit = visit((*list)[i].get()))
                    return hit;
        return nullptr;
    };
    if (nameOrPath.find('/') == std::string_view::npos)
        return roots([&](GameObject* root) { return FindActiveByName(root, nameOrPath); });

    std::string_view path = nameOrPath;
    while (!path.empty() && path.front() == '/')
        path.remove_prefix(1);
    // "/UISystem/2DCanvas/Title" gives top "UISystem" and rest "2DCanvas/Title". With no slash
    // left, top is the whole path, rest is empty and the root itself is the hit.
    const size_t slash = path.find('/');
    std::string_view top = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    return roots([&](GameObject* root) -> GameObject* {
        if (root->name() != top)
            return nullptr;
        GameObject* hit = root;
        if (!rest.empty()) {
            Transform* t = root->transform().Find(rest);
            hit = t ? t->gameObject() : nullptr;
        }
        // Activity is tested on the final object and its ancestors. A null result sends the search
        // on to the next root, so a second root of the same name still gets its turn.
        return hit && hit->activeInHierarchy() ? hit : nullptr;
    });
}

namespace {

// Builds the copy depth-first, outside any scene. If a component cannot be copied, the exception
// frees the partial tree through its owning pointers, before Instantiate has attached anything.
std::unique_ptr<GameObject> CloneTree(const GameObject& original, CloneMap& map) {
    auto copy = HierarchyAccess::Make(original.name());
    map.Add(&original, copy.get());
    copy->SetActive(original.activeSelf()); // not yet in a scene: no callbacks
    copy->layer = original.layer;
    Transform& t = copy->transform();
    const Transform& o = original.transform();
    t.SetLocalPosition(o.localPosition());
    t.SetLocalRotation(o.localRotation());
    t.SetLocalScale(o.localScale());
    for (int i = 0; i < original.ComponentCount(); ++i) {
        const Component* c = original.GetComponentAt(i);
        // The cloner is the function AddComponent stored for the concrete type; it is null when
        // that type has no copy constructor.
        auto cloner = ComponentAccess::Cloner(c);
        if (!cloner)
            throw std::logic_error("Instantiate cannot copy component " + TypeName(typeid(*c)) + " of \"" +
                                   original.name() + "\": the type has no copy constructor");
        std::unique_ptr<Component> clone = cloner(*c);
        ComponentAccess::Owner(clone.get()) = copy.get();
        // Passed on so that the copy can itself be instantiated.
        ComponentAccess::SetCloner(clone.get(), cloner);
        ComponentAccess::FrameCallbacks(clone.get()) = ComponentAccess::FrameCallbacks(c);
        map.Add(c, clone.get());
        HierarchyAccess::Components(*copy).push_back(std::move(clone));
    }
    for (int i = 0; i < o.childCount(); ++i) {
        auto child = CloneTree(*o.GetChild(i)->gameObject(), map);
        // The parent pointer and the parent's owning list describe the same link and must be set
        // together.
        HierarchyAccess::Parent(child->transform()) = &t;
        HierarchyAccess::Children(t).push_back(std::move(child));
    }
    return copy;
}

// Runs only when the map is complete, so a component may refer to an object or component anywhere
// in the tree, including one cloned after it.
void RegisterTree(GameObject* go, const CloneMap& map) {
    for (int i = 0; i < go->ComponentCount(); ++i) {
        Component* c = go->GetComponentAt(i);
        detail::Call(c, "RemapReferences", [&](Component* x) { ComponentAccess::RemapReferences(x, map); });
        detail::RegisterComponent(c);
    }
    for (int i = 0; i < go->transform().childCount(); ++i)
        RegisterTree(go->transform().GetChild(i)->gameObject(), map);
}

} // namespace

GameObject* GameObject::Instantiate(const GameObject& original, Transform* parent) {
    if (parent && HierarchyAccess::Destroyed(*parent->gameObject()))
        throw std::logic_error("Instantiate: parent \"" + parent->gameObject()->name() + "\" is destroyed");
    CloneMap map;
    auto copy = CloneTree(original, map);
    // Done after cloning, so only the top object gets the suffix; children keep their names.
    copy->SetName(original.name() + "(Clone)");
    GameObject* raw = copy.get();
    detail::AttachTo(std::move(copy), parent, false);
    RegisterTree(raw, map);
    // Must follow RegisterTree: by now every component of the copy has had its references remapped
    // and is registered.
    detail::RefreshTree(raw);
    return raw;
}

bool GameObject::activeInHierarchy() const {
    // Climbs from the object to its root; one inactive ancestor is enough for false, whatever the
    // object's own flag says.
    for (const GameObject* g = this; g; g = g->transform_.parent() ? g->transform_.parent()->gameObject() : nullptr)
        if (!g->activeSelf_)
            return false;
    return true;
}

void GameObject::SetActive(bool active) {
    // Setting the same value again causes no refresh of the tree.
    if (activeSelf_ == active)
        return;
    activeSelf_ = active;
    if (!destroyed_)
        detail::RefreshTree(this);
}

bool GameObject::IsPersistent() const {
    const GameObject* g = this;
    while (g->transform_.parent())
        g = g->transform_.parent()->gameObject();
    // Only the root's flag counts, so a child follows its root when it is moved under another one.
    return g->persistentRoot_;
}

Component* GameObject::Attach(std::unique_ptr<Component> component,
                              std::unique_ptr<Component> (*cloner)(const Component&), unsigned char frameCallbacks) {
    // Thrown before the component is stored, so the owning parameter destroys it and the object
    // stays unchanged.
    if (destroyed_)
        throw std::logic_error("AddComponent on destroyed object \"" + name_ + "\"");
    Component* raw = component.get();
    // Owner, cloner and callback flags are set before registering and refreshing, so that code
    // sees a component that already knows its object.
    ComponentAccess::Owner(raw) = this;
    detail::ComponentAccess::SetCloner(raw, cloner);
    detail::ComponentAccess::FrameCallbacks(raw) = frameCallbacks;
    components_.push_back(std::move(component));
    detail::RegisterComponent(raw);
    detail::RefreshComponent(raw);
    return raw;
}

} // namespace Engine
