/*
 * Turns a stored object description into a live tree in two passes. The first creates each object
 * under its parent, sets its local transform, switches it off and runs the component factories.
 * The second sets the stored active flags. A failure reported in the first pass returns straight
 * up to the top, where the partial tree is destroyed and the reason logged, so the caller then
 * gets null instead of half a tree.
 */
#include "platform/engine/TemplateAsset.h"

#include "platform/engine/AssetReferences.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/JsonUtil.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Transform.h"

namespace Engine {

namespace {

// Builds node under parent; false (with the reason in error) when a component cannot be made.
bool Build(const TemplateAsset::Node& node, Transform* parent, GameObject*& made, std::string& error) {
    GameObject* go = GameObject::Create(node.name, parent);
    // Handed out before any step that can return false, so the caller can still destroy a partly
    // built object.
    made = go;
    Transform* t = &go->transform();
    t->SetLocalPosition(node.localPosition);
    t->SetLocalRotation(node.localRotation);
    t->SetLocalScale(node.localScale);
    // Components are added while inactive, so none wakes before the tree is whole.
    go->SetActive(false);
    for (const TemplateAsset::Component& c : node.components) {
        const Templates::Factory* factory = Templates::Find(c.type);
        if (!factory) {
            error = "component type \"" + c.type + "\" of \"" + node.name + "\" is not registered";
            return false;
        }
        try {
            (*factory)(*go, c);
        } catch (const std::exception& e) {
            error = "component \"" + c.type + "\" of \"" + node.name + "\": " + e.what();
            return false;
        }
    }
    for (const TemplateAsset::Node& child : node.children) {
        // The child already hangs under t, so destroying the root takes it along and its pointer
        // is not needed here.
        GameObject* ignored = nullptr;
        if (!Build(child, t, ignored, error))
            return false;
    }
    return true;
}

// Works from the leaves up: a node's own flag is set after those of its subtree, and the root's
// comes last.
void Activate(GameObject& go, const TemplateAsset::Node& node) {
    Transform& t = go.transform();
    // Stops at the shorter of the two lists, so neither index can run past its end.
    for (int i = 0; i < t.childCount() && i < static_cast<int>(node.children.size()); ++i)
        Activate(*t.GetChild(i)->gameObject(), node.children[static_cast<std::size_t>(i)]);
    go.SetActive(node.active);
}

} // namespace

Asset* TemplateAsset::Component::Referenced(const std::string& key) const {
    auto it = references.find(key);
    return it == references.end() ? nullptr : it->second.target.Get();
}

namespace {
void ReportNode(const TemplateAsset::Node& node, AssetReferences& refs) {
    for (const TemplateAsset::Component& c : node.components)
        for (const auto& [key, ref] : c.references)
            refs.Add(ref.target);
    for (const TemplateAsset::Node& child : node.children)
        ReportNode(child, refs);
}
} // namespace

void TemplateAsset::ReportReferences(AssetReferences& refs) const {
    ReportNode(root, refs);
}

GameObject* TemplateAsset::Instantiate(Transform* parent) const {
    GameObject* made = nullptr;
    std::string error;
    if (!Build(root, parent, made, error)) {
        Debug::LogError("Instantiate of template \"" + name + "\" failed: " + error);
        if (made)
            Object::DestroyImmediate(made);
        return nullptr;
    }
    Activate(*made, root);
    return made;
}

} // namespace Engine
