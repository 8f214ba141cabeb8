#pragma once

// Web images by URL, shared by the game's facade and the framework's web image loader
// (each owns one queue; they share no state): textures cached by URL for the life of
// the process, at most MaxRunning downloads at once (the count follows the downloads
// really running), further requests first in, first out, each finishing download
// starting at most one. A request for a URL whose download runs waits for it; a
// download of a URL cached meanwhile answers with the cached texture. A failed
// download (error status, no image, damaged, too large) calls nothing and frees its
// slot. Downloads and waits run on the framework's task host. Main thread.

#include <deque>
#include <functional>
#include <string>
#include <unordered_map>

#include "platform/engine/AssetReferences.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Object.h"
#include "platform/engine/Texture2D.h"

namespace Velmo::Resources::detail {

class WebTextureQueue {
public:
    using Action = std::function<void(Engine::Texture2D*, int)>;
    struct Request {
        std::string url;
        Action action;
        bool cache = true;
        int id = 0;
    };
    static constexpr int MaxRunning = 10;

    // logs: the framework loader's messages ("download texture failed：", "get texture
    // from same url"); the facade is silent.
    explicit WebTextureQueue(bool logs) : logs_(logs) {}

    // Answers at once from the cache (when the request allows it), else queues or
    // starts the download.
    void Dispatch(Request request);
    // Forgets queued and waiting requests: none of them is called back; downloads
    // under way finish and fill the cache.
    void Clear();

    Engine::Texture2D* Cached(const std::string& url) const;
    int Running() const { return running_; }
    int Queued() const { return static_cast<int>(queue_.size()); }
    bool Downloading(const std::string& url) const { return requiring_.count(url) != 0; }
    // Everything forgotten, the cache too (tests).
    void Reset();

private:
    Engine::Routine Download(Request request);
    Engine::Routine WaitForSameUrl(Request request);
    void Start(Request request);
    void Next();

    bool logs_;
    std::unordered_map<std::string, Engine::Ref<Engine::Texture2D>> cacheUrlMap_;
    std::unordered_map<std::string, bool> requiring_;
    std::deque<Request> queue_;
    int running_ = 0;
    // Bumped by Clear: requests made before it are not called back.
    unsigned generation_ = 0;
    // Downloaded textures are kept for the life of the process.
    Engine::AssetReferences::Root keepCached_{[this](Engine::AssetReferences& refs) {
        for (const auto& [url, texture] : cacheUrlMap_)
            refs.Add(texture);
    }};
};

} // namespace Velmo::Resources::detail
