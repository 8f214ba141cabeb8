#pragma once

// What keeps the engine's assets in use, for Resources::UnloadUnusedAssets. The roots
// are the live scene objects' components (Component::ReportAssets), and what code
// above the engine holds on purpose: its keeping caches and its script states, each a
// Root it registers. From the roots the references between assets are followed
// (Asset::ReportReferences): a material's textures, a sprite's texture, a template's
// references. Every asset the engine owns that none of this reaches is released, so
// every Ref and script handle to it reads as none; cycles between unreached assets
// keep nothing.
//
// An asset made in this frame or the one before is kept even when nothing reaches it
// yet: a load's result may still be on its way to its caller (a task's value, a
// routine resuming next frame) as a plain pointer.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/engine/Object.h"

namespace Engine {

class Asset;
class Material;

class AssetReferences {
public:
    using Provider = std::function<void(AssetReferences&)>;

    // Registered for its lifetime: the provider reports what its owner holds on each
    // pass. Registering or leaving during a pass is safe.
    class Root {
    public:
        explicit Root(Provider provider);
        ~Root();
        Root(const Root&) = delete;
        Root& operator=(const Root&) = delete;

    private:
        std::uint64_t id_;
    };

    // The asset is in use (and what it refers to). A null, foreign or released
    // pointer is ignored (only compared, never read).
    void Add(const Asset* asset);
    // The object with that id, when it is a live asset; any other id is ignored.
    void Add(std::int64_t instanceId);
    template <typename T>
    void Add(const Ref<T>& ref) {
        Add(ref.InstanceID());
    }
    // A material in use: its textures, and the material asset it belongs to, if any.
    void Add(const Material& material);
    void Add(const std::shared_ptr<Material>& material);

    // One pass: marks from every root and releases the assets not reached. Returns
    // how many were released.
    static int ReleaseUnused();

private:
    AssetReferences() = default;

    std::unordered_set<const Asset*> reached_;
    std::vector<const Asset*> pending_;
    std::unordered_map<const Material*, const Asset*> materialAssets_;
};

} // namespace Engine
