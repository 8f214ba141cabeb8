#pragma once

// Textures keyed by a prefix and one character (digits drawn as pictures). One
// instance: getInstance makes it on first use; constructing another while it lives
// throws std::logic_error. Nothing fills the map yet.

#include <map>
#include <string>

#include "platform/engine/AssetReferences.h"
#include "platform/engine/Object.h"
#include "platform/engine/Texture2D.h"

class ImageTextManager {
public:
    ImageTextManager();
    ~ImageTextManager();
    ImageTextManager(const ImageTextManager&) = delete;
    ImageTextManager& operator=(const ImageTextManager&) = delete;

    static ImageTextManager& getInstance();

    // The texture under extend + textureName; std::out_of_range naming the key when there is none.
    Engine::Texture2D* getTexture(const std::string& extend, char textureName) const;
    // Releases every stored texture and empties the map.
    void clean();

    std::map<std::string, Engine::Ref<Engine::Texture2D>> textures;

private:
    // The stored textures are kept until clean.
    Engine::AssetReferences::Root keepTextures_{[this](Engine::AssetReferences& refs) {
        for (const auto& [key, texture] : textures)
            refs.Add(texture);
    }};
};
