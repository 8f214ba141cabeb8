#include "platform/engine/AssetReferences.h"

#include <map>

#include "platform/engine/Asset.h"
#include "platform/engine/Material.h"
#include "platform/engine/MaterialAsset.h"
#include "platform/engine/Time.h"
#include "platform/engine/detail/World.h"

namespace Engine {

namespace {

// Ordered by registration, so a pass asks the roots in a fixed order. Never destroyed:
// roots held by statics leave at exit, in any order.
std::map<std::uint64_t, AssetReferences::Provider>& Roots() {
    static auto* roots = new std::map<std::uint64_t, AssetReferences::Provider>;
    return *roots;
}
std::uint64_t gNextRoot = 0;

} // namespace

AssetReferences::Root::Root(Provider provider) : id_(++gNextRoot) {
    Roots().emplace(id_, std::move(provider));
}

AssetReferences::Root::~Root() {
    Roots().erase(id_);
}

void AssetReferences::Add(const Asset* asset) {
    if (!asset || reached_.count(asset) || !Asset::Owns(asset))
        return;
    reached_.insert(asset);
    pending_.push_back(asset);
}

void AssetReferences::Add(std::int64_t instanceId) {
    if (instanceId == 0)
        return;
    Add(dynamic_cast<const Asset*>(Object::FindByInstanceID(instanceId)));
}

void AssetReferences::Add(const Material& material) {
    for (const auto& [property, texture] : material.textures())
        Add(texture.texture);
    if (auto it = materialAssets_.find(&material); it != materialAssets_.end())
        Add(it->second);
}

void AssetReferences::Add(const std::shared_ptr<Material>& material) {
    if (material)
        Add(*material);
}

int AssetReferences::ReleaseUnused() {
    AssetReferences refs;
    const std::vector<Asset*> all = Asset::All();
    const int frame = Time::frameCount();
    for (Asset* a : all) {
        if (const auto* m = dynamic_cast<const MaterialAsset*>(a))
            refs.materialAssets_.emplace(m->material.get(), m);
        // Possibly still travelling to its caller as a plain pointer.
        if (a->adoptedFrame() >= frame - 1)
            refs.Add(a);
    }

    // Components of live objects; one being destroyed keeps nothing.
    for (const Component* c : detail::GetWorld().components) {
        if (!c || detail::ComponentAccess::Destroyed(c) ||
            detail::ComponentAccess::PendingDestroy(const_cast<Component*>(c)))
            continue;
        detail::ComponentAccess::ReportAssets(c, refs);
    }
    // A provider may register or leave roots (a script collection closing a state).
    std::vector<std::uint64_t> ids;
    for (const auto& [id, provider] : Roots())
        ids.push_back(id);
    for (std::uint64_t id : ids) {
        auto it = Roots().find(id);
        if (it == Roots().end())
            continue;
        const Provider provider = it->second;
        provider(refs);
    }

    while (!refs.pending_.empty()) {
        const Asset* a = refs.pending_.back();
        refs.pending_.pop_back();
        // A later root may have released it (a script collection's finalizer).
        if (Asset::Owns(a))
            a->ReportReferences(refs);
    }

    int released = 0;
    for (Asset* a : Asset::All()) {
        // Reached, or made during the pass (a root that loads).
        if (refs.reached_.count(a) || a->adoptedFrame() >= frame - 1)
            continue;
        Asset::Release(a);
        ++released;
    }
    return released;
}

} // namespace Engine
