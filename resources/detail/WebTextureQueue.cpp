/*
 * Answers texture requests by URL from a cache, from a download of its own, or from a download
 * already running for that URL. Dispatch checks the cache first, parks the request when the slots
 * are full, and otherwise lets Start choose between the Download and WaitForSameUrl coroutines. A
 * finished download gives back its slot and calls Next, which sends one parked request through
 * Dispatch again. Clear raises generation_, and both coroutines compare it with the value they saw
 * at their start before they call back.
 */
#include "resources/detail/WebTextureQueue.h"

#include <exception>
#include <utility>

#include "core/CoroutineManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Task.h"
#include "platform/engine/WebTexture.h"

namespace Velmo::Resources::detail {

namespace {
// A download's slot: given back once, on every exit (also when the host stops it).
struct Slot {
    // These refer to the queue's own members, so the queue must outlive its running downloads.
    int& running;
    std::unordered_map<std::string, bool>& requiring;
    const unsigned& generation;
    std::string url;
    unsigned startedIn;
    bool held = true;
    void Release() {
        if (!held)
            return;
        held = false;
        --running;
        // A clear forgot the mark; a newer download of the URL may own it now.
        if (generation == startedIn)
            requiring.erase(url);
    }
    ~Slot() { Release(); }
};
} // namespace

Engine::Texture2D* WebTextureQueue::Cached(const std::string& url) const {
    auto it = cacheUrlMap_.find(url);
    return it == cacheUrlMap_.end() ? nullptr : it->second.Get();
}

void WebTextureQueue::Dispatch(Request request) {
    if (request.cache)
        if (Engine::Texture2D* texture = Cached(request.url)) {
            if (request.action)
                request.action(texture, request.id);
            return;
        }
    if (running_ >= MaxRunning) {
        queue_.push_back(std::move(request));
        return;
    }
    Start(std::move(request));
}

void WebTextureQueue::Start(Request request) {
    auto& host = *Core::CoroutineManager::Instance();
    // A request with cache off also becomes a waiter here, and is then answered with the cached
    // texture. An empty URL that is not marked is dropped without a callback.
    if (requiring_.count(request.url))
        host.StartCoroutine(WaitForSameUrl(std::move(request)));
    else if (!request.url.empty())
        host.StartCoroutine(Download(std::move(request)));
}

void WebTextureQueue::Next() {
    if (queue_.empty())
        return;
    Request next = std::move(queue_.front());
    queue_.pop_front();
    Dispatch(std::move(next));
}

Engine::Routine WebTextureQueue::Download(Request request) {
    requiring_[request.url] = true;
    ++running_;
    const unsigned startedIn = generation_;
    Slot slot{running_, requiring_, generation_, request.url, startedIn};
    Engine::Task<Engine::WebTexture::Result> download = Engine::WebTexture::Download(request.url);
    Engine::WaitUntil answered{[download] { return download.IsCompleted(); }};
    co_await answered;
    // The slot goes back before Next: with running_ still at 10, Dispatch would only park the
    // request again at the tail.
    slot.Release();
    Next();
    Engine::WebTexture::Result result;
    try {
        result = download.Result();
    } catch (const std::exception& e) {
        result.error = e.what();
    }
    if (!result.texture) {
        if (logs_)
            Engine::Debug::LogWarning("download texture failed：" + result.error + " " + request.url);
        co_return;
    }
    auto& entry = cacheUrlMap_[request.url];
    // A texture already cached for the URL wins over this one, so later callers keep getting the
    // same object.
    if (!entry)
        entry = result.texture;
    if (startedIn == generation_ && request.action)
        request.action(entry.Get(), request.id);
}

Engine::Routine WebTextureQueue::WaitForSameUrl(Request request) {
    const unsigned startedIn = generation_;
    while (!Cached(request.url)) {
        co_await Engine::NextFrame{};
        if (startedIn != generation_)
            co_return;
    }
    if (logs_)
        Engine::Debug::Log("get texture from same url" + request.url);
    if (request.action)
        request.action(Cached(request.url), request.id);
}

void WebTextureQueue::Clear() {
    requiring_.clear();
    queue_.clear();
    // running_ is left alone: 10 downloads under way still hold 10 slots after a clear.
    ++generation_;
}

void WebTextureQueue::Reset() {
    Clear();
    cacheUrlMap_.clear();
}

} // namespace Velmo::Resources::detail
