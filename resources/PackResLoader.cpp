/*
 * Checks one asset of a content pack, has it downloaded if needed, then loads it for the caller.
 * CheckPackFine asks the pack manager and OnCheckState takes the answer; a request that must wait
 * joins a queue shared by the loaders, whose head TryDequeue checks again, one at a time, with
 * OnHeadState taking that answer. Answers can come late, so the callbacks keep an instance id and
 * a request number instead of a pointer and compare them before use.
 */
#include "resources/PackResLoader.h"

#include <algorithm>
#include <exception>

#include "platform/engine/Debug.h"
#include "resources/IPackHotfixManager.h"
#include "resources/loader/AssetsBundleLoaderBridge.h"

namespace Velmo::Resources {

namespace {

IPackHotfixManager& Packs() {
    return IPackHotfixManager::Current();
}

} // namespace

// The queue holds plain pointers, so a loader must be out of it before its memory goes.
PackResLoader::~PackResLoader() {
    Remove(this);
}

// The hash is cut to an int, so two names can share an id.
int PackResLoader::MakeCheckID(int packID, const std::string& fineName) {
    return packID ^ static_cast<int>(std::hash<std::string>{}(fineName));
}

// A loader that has passed through Leave counts as gone even while the object can still be found.
PackResLoader* PackResLoader::Live(std::int64_t loaderId) {
    auto* loader = dynamic_cast<PackResLoader*>(Engine::Object::FindByInstanceID(loaderId));
    return loader && !loader->gone_ ? loader : nullptr;
}

void PackResLoader::Remove(PackResLoader* loader) {
    auto& q = s_RequestQueue;
    q.erase(std::remove(q.begin(), q.end(), loader), q.end());
}

// A loader has one request at a time: a new one takes it out of the queue and outdates the old
// number. The callback must be callable; if the asset exists and no update is asked for, it runs
// before this method returns.
void PackResLoader::CheckPackFine(int packID, const std::string& finePath, CheckCallback callback, bool needUpdate) {
    if (gone_)
        return;
    Remove(this);
    PackFinePath = finePath;
    PackID = packID;
    PackFineName = AssetsBundleLoaderBridge::GetABName(finePath);
    CheckID = MakeCheckID(packID, PackFineName);
    // Equal paths give equal check ids: the serial tells a newer request from an older one.
    const std::uint64_t request = ++request_;
    if (!needUpdate && Packs().CheckPackFineExist(packID, PackFineName)) {
        callback(CheckID);
        return;
    }
    // Set before the call, so that an answer arriving inside it is not overwritten.
    IsChecking = true;
    const std::int64_t self = GetInstanceID();
    const int checkId = CheckID;
    Packs().CheckPackFine(
        packID, PackFineName,
        [self, request, checkId, callback](PackHotfixState state) {
            PackResLoader* loader = Live(self);
            if (!loader) {
                // Others may be waiting, so the queue moves on even when this loader is gone.
                TryDequeue();
                return;
            }
            loader->OnCheckState(request, checkId, callback, state);
        },
        false);
}

void PackResLoader::OnCheckState(std::uint64_t request, int checkId, const CheckCallback& callback,
                                 PackHotfixState state) {
    IsChecking = false;
    if (request != request_) {
        TryDequeue();
        return;
    }
    switch (state) {
    case PackHotfixState::None: {
        // The copy stays valid even if the answer function that holds the original is released
        // during the call. No member is used afterwards, as the callback may destroy this loader.
        const CheckCallback cb = callback;
        cb(checkId);
        TryDequeue();
        break;
    }
    case PackHotfixState::NeedDownload:
        if (!Packs().IsDownloading()) {
            const std::int64_t self = GetInstanceID();
            Packs().StartDownloadFine(
                PackID, PackFineName,
                [self, request, checkId, callback](PackHotfixState s) {
                    PackResLoader* loader = Live(self);
                    if (s == PackHotfixState::DownloadOver && loader && loader->request_ == request)
                        callback(checkId);
                },
                false);
        } else {
            TryEnqueue(this, callback);
        }
        break;
    case PackHotfixState::IsChecking:
        TryEnqueue(this, callback);
        break;
    case PackHotfixState::DownloadOver:
    case PackHotfixState::Error:
        break;
    }
}

void PackResLoader::TryEnqueue(PackResLoader* loader, CheckCallback callback) {
    if (!loader || loader->gone_)
        return;
    loader->PackCallback = std::move(callback);
    // Removing first keeps a loader in the queue at most once; a repeated call sends it to the
    // back.
    Remove(loader);
    s_RequestQueue.push_back(loader);
}

void PackResLoader::TryDequeue() {
    if (s_headChecking || s_RequestQueue.empty() || s_RequestQueue.front()->IsChecking)
        return;
    PackResLoader* head = s_RequestQueue.front();
    // The head stays queued during its check, and this flag holds back a second one.
    s_headChecking = true;
    const std::uint64_t turn = ++s_headTurn;
    const std::int64_t self = head->GetInstanceID();
    const std::uint64_t request = head->request_;
    const int checkId = head->CheckID;
    Packs().CheckPackFine(
        head->PackID, head->PackFineName,
        [self, request, checkId, turn](PackHotfixState state) { OnHeadState(self, request, checkId, turn, state); },
        false);
}

void PackResLoader::OnHeadState(std::int64_t loaderId, std::uint64_t request, int checkId, std::uint64_t turn,
                                PackHotfixState state) {
    if (turn != s_headTurn || !s_headChecking)
        return; // an answer from before Clear
    // Reset first, because TryDequeue returns at once while it is set.
    s_headChecking = false;
    PackResLoader* head = Live(loaderId);
    const auto& q = s_RequestQueue;
    if (!head || head->request_ != request || std::find(q.begin(), q.end(), head) == q.end()) {
        TryDequeue();
        return;
    }
    switch (state) {
    case PackHotfixState::None: {
        // The loader leaves the queue and gives up its callback before the call, since the
        // callback may start a new request on it and store another.
        Remove(head);
        const CheckCallback cb = std::move(head->PackCallback);
        head->PackCallback = nullptr;
        if (cb)
            cb(checkId);
        TryDequeue();
        break;
    }
    case PackHotfixState::Error:
        Remove(head);
        head->PackCallback = nullptr;
        TryDequeue();
        break;
    case PackHotfixState::NeedDownload:
        // The head keeps its place until the download is over. If another download is running, it
        // waits for a later TryDequeue.
        if (!Packs().IsDownloading()) {
            Packs().StartDownloadFine(
                head->PackID, head->PackFineName,
                [loaderId, request, checkId](PackHotfixState s) {
                    PackResLoader* loader = Live(loaderId);
                    const auto& queue = s_RequestQueue;
                    // A head served by another check in the meantime is no longer queued, so its
                    // callback does not run twice.
                    if (s != PackHotfixState::DownloadOver || !loader || loader->request_ != request ||
                        std::find(queue.begin(), queue.end(), loader) == queue.end())
                        return;
                    Remove(loader);
                    const CheckCallback cb = std::move(loader->PackCallback);
                    loader->PackCallback = nullptr;
                    if (cb)
                        cb(checkId);
                },
                false);
        }
        break;
    case PackHotfixState::IsChecking:
    case PackHotfixState::DownloadOver:
        break;
    }
}

void PackResLoader::Clear() {
    s_RequestQueue = {};
    s_headChecking = false;
    // With a check of turn 5 open, this makes the turn 6 and the next check 7, so the answer to 5
    // is ignored.
    ++s_headTurn;
}

void PackResLoader::OnDestroy() {
    Leave();
}

void PackResLoader::Leave() {
    // From here on Live gives null for this loader and CheckPackFine does nothing.
    gone_ = true;
    PackCallback = nullptr;
    Remove(this);
}

// The callback gets null when LoadFromContainers is unset, throws a std::exception or returns
// something that is not a T. It is not called when the check ends in an error, or when the loader
// has left or turned to an asset with another check id.
template <typename T>
void PackResLoader::Load(int packID, const std::string& finePath, LoadCallback<T> callback, bool needUpdate,
                         bool instantiate) {
    const std::int64_t self = GetInstanceID();
    CheckPackFine(
        packID, finePath,
        [self, finePath, callback, instantiate](int checkId) {
            PackResLoader* loader = Live(self);
            if (!loader || checkId != loader->CheckID)
                return;
            T* asset = nullptr;
            if (LoadFromContainers) {
                try {
                    asset = dynamic_cast<T*>(LoadFromContainers(finePath, instantiate));
                } catch (const std::exception& e) {
                    Engine::Debug::LogWarning("[PackResLoader] " + finePath + ": " + e.what());
                }
            }
            // Outside the try, so an exception from the callback is not taken for a failed load.
            if (callback)
                callback(finePath, asset);
        },
        needUpdate);
}

void PackResLoader::LoadTexture2D(int packID, const std::string& finePath, LoadCallback<Engine::Texture2D> callback,
                                  bool needUpdate) {
    Load(packID, finePath, std::move(callback), needUpdate, false);
}

void PackResLoader::LoadGameObject(int packID, const std::string& finePath, LoadCallback<Engine::GameObject> callback,
                                   bool needUpdate) {
    Load(packID, finePath, std::move(callback), needUpdate, true);
}

// With Engine::Object as T, the cast in Load lets every kind of asset through.
void PackResLoader::LoadOriginalAsset(int packID, const std::string& finePath, LoadCallback<Engine::Object> callback,
                                      bool needUpdate) {
    Load(packID, finePath, std::move(callback), needUpdate, false);
}

void PackResLoader::LoadInstantiateAsset(int packID, const std::string& finePath, LoadCallback<Engine::Object> callback,
                                         bool needUpdate) {
    Load(packID, finePath, std::move(callback), needUpdate, true);
}

} // namespace Velmo::Resources
