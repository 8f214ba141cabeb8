/*
 * Numbers each image request and passes it to one shared queue; a sprite request is a texture
 * request whose callback is wrapped.
 */
#include "resources/WebImagerLoader.h"

#include <memory>

#include "platform/engine/Asset.h"
#include "platform/engine/Debug.h"
#include "resources/detail/WebSprite.h"

namespace Velmo::Resources {

detail::WebTextureQueue& WebImagerLoader::Queue() {
    static detail::WebTextureQueue queue(true);
    return queue;
}

int WebImagerLoader::LoadWebTexture(const std::string& url, TextureAction action) {
    if (url.empty()) {
        Engine::Debug::LogError("no url");
        return id;
    }
    // Taken before the dispatch, which may run the callback at once: if that callback makes a
    // request during number 4, it gets 5.
    const int given = id++;
    Queue().Dispatch({url, std::move(action), true, given});
    return given;
}

int WebImagerLoader::LoadWebSprite(const std::string& url, SpriteAction action) {
    return LoadWebTexture(url, detail::SpriteOver(std::move(action)));
}

void WebImagerLoader::ResetState() {
    Queue().Reset();
    id = 0;
}

} // namespace Velmo::Resources
