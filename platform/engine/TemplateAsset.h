#pragma once

// A template as a loaded asset: an object tree (names, children, local transforms,
// active flags) whose components are named by registered type name (Templates) with
// their properties and asset references. The asset holds only this description;
// Instantiate builds a new live tree from it, each component made by its type's
// factory. Stored form: StoredAssets ("Template", ".template").

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Asset.h"
#include "platform/math/Math.h"

namespace Engine {

class GameObject;
class Transform;

class TemplateAsset : public Asset {
public:
    // An asset a component refers to: (container, asset), container "" for the
    // template's own, or a built-in resource path. target is none when it did not
    // resolve at load, or was released since.
    struct Reference {
        std::string container;
        std::string asset;
        std::string path;
        Ref<Asset> target;
    };
    struct Component {
        std::string type;
        std::string properties = "{}"; // a JSON object's text
        std::map<std::string, Reference> references;

        // The referred asset under key, or null (unknown key, unresolved or released).
        Asset* Referenced(const std::string& key) const;
    };
    struct Node {
        std::string name;
        bool active = true;
        float3 localPosition{};
        quaternion localRotation{};
        float3 localScale{1.0f, 1.0f, 1.0f};
        std::vector<Component> components;
        std::vector<Node> children;
    };

    explicit TemplateAsset(std::string name_) : Asset(std::move(name_)) {}

    Node root;

    // A new tree under parent (main thread); null, with an error log naming the
    // component, when a type is no longer registered or its factory refuses it (the
    // part built is destroyed). The copy's root is named as the template's root.
    GameObject* Instantiate(Transform* parent = nullptr) const;

    std::unique_ptr<Asset> Clone() const override {
        auto copy = std::make_unique<TemplateAsset>(name);
        copy->root = root;
        return copy;
    }
    void ReportReferences(AssetReferences& refs) const override;
};

} // namespace Engine
