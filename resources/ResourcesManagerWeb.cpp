// The facade's web images.

#include "resources/ResourcesManager.h"
#include "resources/detail/WebSprite.h"
#include "resources/detail/WebTextureQueue.h"

namespace {
Velmo::Resources::detail::WebTextureQueue& Queue() {
    static Velmo::Resources::detail::WebTextureQueue queue(false);
    return queue;
}
} // namespace

int ResourcesManager::LoadWebTexture(const std::string& url, TextureAction action, bool cache) {
    // The id is taken before Dispatch because a cached URL is answered inside that call; a request
    // made from the action then gets the next number.
    const int given = id++;
    Queue().Dispatch({url, std::move(action), cache, given});
    return given;
}

// uid is not compared with the counter, so it may equal an id that LoadWebTexture gave out.
int ResourcesManager::LoadWebTextureById(int uid, const std::string& url, TextureAction action, bool cache) {
    Queue().Dispatch({url, std::move(action), cache, uid});
    return uid;
}

int ResourcesManager::LoadWebSprite(const std::string& url, SpriteAction action, bool cache) {
    // The sprite action is wrapped as a texture action, so sprites share the queue and the id
    // counter with textures.
    return LoadWebTexture(url, Velmo::Resources::detail::SpriteOver(std::move(action)), cache);
}

void ResourcesManager::ClearWebTextureReq() {
    Queue().Clear();
}

int ResourcesManager::WebDownloadsRunning() {
    return Queue().Running();
}

int ResourcesManager::WebRequestsQueued() {
    return Queue().Queued();
}

void ResourcesManager::ResetState() {
    Queue().Reset();
    localDataList.clear();
    _isUnloading = false;
    id = 0;
}
