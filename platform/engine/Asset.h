#pragma once

// Base of the loaded assets (textures, sprites, audio clips, materials, ...). An
// asset is an engine object: it has an instance id, a Ref to it turns null once it
// is released, and the engine owns it until then. Assets have no callbacks, so
// releasing one (Object::Destroy, Release) takes effect at once. Assets nothing uses
// any more are released by Resources::UnloadUnusedAssets (AssetReferences).

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Object.h"

namespace Engine {

class AssetReferences;

class Asset : public Object {
public:
    std::string name;

    // Hands the asset to the engine, which owns it from now on. Main thread.
    template <typename T>
    static T* Adopt(std::unique_ptr<T> asset) {
        T* raw = asset.get();
        if (raw)
            AdoptAsset(std::unique_ptr<Asset>(asset.release()));
        return raw;
    }
    // Frees the asset: every Ref to it reads as none from now on. An asset the
    // engine does not own (already released, or null) is ignored; the pointer is
    // only compared, never read.
    static void Release(Asset* asset);
    // Frees every asset (engine reset).
    static void ReleaseAll();
    // Assets the engine owns now.
    static int LiveCount();
    // Whether the engine owns this asset (the pointer is only compared).
    static bool Owns(const Asset* asset);
    // Every asset the engine owns, in no particular order.
    static std::vector<Asset*> All();
    // The frame in which the engine took it (Time::frameCount).
    int adoptedFrame() const { return adoptedFrame_; }

    // A new asset copied from source, named source's name + "(Clone)" and owned by
    // the engine; null for a kind that has no copies. Data assets are copied by their
    // registered type (DataAssets).
    static Asset* Instantiate(const Asset& source);
    template <typename T>
    static T* Instantiate(const T& source) {
        return dynamic_cast<T*>(Instantiate(static_cast<const Asset&>(source)));
    }

    // A copy of this asset, not yet owned by the engine; null when the kind has none.
    virtual std::unique_ptr<Asset> Clone() const { return nullptr; }

    // Reports the assets this one refers to (kept while this one is).
    virtual void ReportReferences(AssetReferences& /*refs*/) const {}

protected:
    Asset() = default;
    explicit Asset(std::string name_) : name(std::move(name_)) {}

private:
    static void AdoptAsset(std::unique_ptr<Asset> asset);

    int adoptedFrame_ = 0;
};

} // namespace Engine
