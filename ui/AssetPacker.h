#pragma once

// A stored list of assets that a screen looks its pictures up in by name.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Asset.h"
#include "platform/engine/Sprite.h"

class AssetPacker : public Engine::Asset {
public:
    AssetPacker() = default;
    explicit AssetPacker(std::string name_) : Engine::Asset(std::move(name_)) {}
    // Released assets read as none and are passed over.
    std::vector<Engine::Ref<Engine::Asset>> assets;

    // The first asset of that name, or none.
    Engine::Asset* GetAsset(std::string_view objName) const {
        for (const auto& ref : assets)
            if (Engine::Asset* a = ref.Get(); a && a->name == objName)
                return a;
        return nullptr;
    }
    // That asset when it is a sprite, else none.
    Engine::Sprite* GetSprite(std::string_view objName) const {
        return dynamic_cast<Engine::Sprite*>(GetAsset(objName));
    }

    std::unique_ptr<Engine::Asset> Clone() const override { return std::make_unique<AssetPacker>(*this); }
};
