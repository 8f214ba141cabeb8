#include "platform/engine/Asset.h"

#include <unordered_map>

#include "platform/engine/DataAssets.h"
#include "platform/engine/Time.h"

namespace Engine {

namespace {
// Keyed by address, so Release never reads an asset that may already be gone.
std::unordered_map<const Asset*, std::unique_ptr<Asset>>& Owned() {
    static std::unordered_map<const Asset*, std::unique_ptr<Asset>> owned;
    return owned;
}
} // namespace

void Asset::AdoptAsset(std::unique_ptr<Asset> asset) {
    const Asset* key = asset.get();
    asset->adoptedFrame_ = Time::frameCount();
    Owned()[key] = std::move(asset);
}

void Asset::Release(Asset* asset) {
    if (!asset)
        return;
    auto it = Owned().find(asset);
    if (it == Owned().end())
        return;
    // Moved out first: a destructor that releases another asset must not see a
    // half-erased map entry.
    std::unique_ptr<Asset> gone = std::move(it->second);
    Owned().erase(it);
}

void Asset::ReleaseAll() {
    while (!Owned().empty()) {
        auto all = std::move(Owned());
        Owned().clear();
        all.clear();
    }
}

int Asset::LiveCount() {
    return static_cast<int>(Owned().size());
}

bool Asset::Owns(const Asset* asset) {
    return asset && Owned().count(asset) != 0;
}

std::vector<Asset*> Asset::All() {
    std::vector<Asset*> all;
    all.reserve(Owned().size());
    for (auto& [key, asset] : Owned())
        all.push_back(asset.get());
    return all;
}

Asset* Asset::Instantiate(const Asset& source) {
    std::unique_ptr<Asset> copy = source.Clone();
    if (!copy)
        copy = DataAssets::Clone(source);
    if (!copy)
        return nullptr;
    copy->name = source.name + "(Clone)";
    return Adopt(std::move(copy));
}

} // namespace Engine
