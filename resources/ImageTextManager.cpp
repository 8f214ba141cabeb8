/*
 * Maintains the single instance pointer and the texture lookup. The constructor claims gInstance
 * and the destructor gives it up, so getInstance accepts an instance made elsewhere and creates
 * its own only when none is alive.
 */
#include "resources/ImageTextManager.h"

#include <memory>
#include <stdexcept>

#include "platform/engine/Asset.h"

namespace {
ImageTextManager* gInstance = nullptr;
} // namespace

ImageTextManager::ImageTextManager() {
    if (gInstance)
        throw std::logic_error("ImageTextManager: there is one already; use getInstance()");
    gInstance = this;
}

ImageTextManager::~ImageTextManager() {
    if (gInstance == this)
        gInstance = nullptr;
}

ImageTextManager& ImageTextManager::getInstance() {
    static std::unique_ptr<ImageTextManager> owned;
    if (!gInstance)
        owned = std::make_unique<ImageTextManager>();
    return *gInstance;
}

Engine::Texture2D* ImageTextManager::getTexture(const std::string& extend, char textureName) const {
    // "num_" and '7' give the key "num_7".
    const std::string key = extend + textureName;
    auto it = textures.find(key);
    if (it == textures.end())
        throw std::out_of_range("ImageTextManager: no texture \"" + key + "\"");
    return it->second.Get();
}

void ImageTextManager::clean() {
    // Release comes first, since clear would drop the references needed for it.
    for (auto& [key, texture] : textures)
        Engine::Asset::Release(texture.Get());
    textures.clear();
}
