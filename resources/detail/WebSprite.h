#pragma once

// A texture callback that hands on a sprite over the whole texture (pivot at the
// centre) instead; nothing is called when no sprite can be made.

#include <functional>
#include <memory>

#include "platform/engine/Asset.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Texture2D.h"

namespace Velmo::Resources::detail {

inline Engine::Sprite* WholeSprite(Engine::Texture2D* texture) {
    if (!texture)
        return nullptr;
    return Engine::Asset::Adopt(std::make_unique<Engine::Sprite>(
        texture->name, texture, Engine::RectInt{0, 0, texture->width(), texture->height()},
        Engine::float2{0.5f, 0.5f}));
}

inline std::function<void(Engine::Texture2D*, int)> SpriteOver(std::function<void(Engine::Sprite*, int)> action) {
    return [action = std::move(action)](Engine::Texture2D* texture, int id) {
        Engine::Sprite* sprite = WholeSprite(texture);
        if (sprite && action)
            action(sprite, id);
    };
}

} // namespace Velmo::Resources::detail
