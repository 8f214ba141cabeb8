#pragma once

// The framework's images by URL: every request is answered from the texture cache when
// it can be (before the call returns); a request for a URL being downloaded waits for
// that download; at most 10 downloads run at once. Each request gets an id counted up
// from 0, handed to its callback with the texture (or a sprite over the whole of it).
// An empty URL is an error "no url" and uses no id; a failed download is a warning
// "download texture failed：<error> <url>" and calls nothing. Main thread.

#include <functional>
#include <string>

#include "platform/engine/Sprite.h"
#include "platform/engine/Texture2D.h"
#include "resources/detail/WebTextureQueue.h"

namespace Velmo::Resources {

class WebImagerLoader {
public:
    using TextureAction = std::function<void(Engine::Texture2D*, int)>;
    using SpriteAction = std::function<void(Engine::Sprite*, int)>;
    static constexpr int MAX_DOWNLOAD_COUNT = detail::WebTextureQueue::MaxRunning;

    static int LoadWebTexture(const std::string& url, TextureAction action);
    static int LoadWebSprite(const std::string& url, SpriteAction action);

    static detail::WebTextureQueue& Queue();
    // The next id and the cache forgotten (tests).
    static void ResetState();

private:
    inline static int id = 0;
};

} // namespace Velmo::Resources
