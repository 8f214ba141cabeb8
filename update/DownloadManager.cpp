/*
 * Works through a queue of files with a limited number of slots, each running one fetch coroutine.
 * UpdateDownload is the pump: StartDownload calls it first, and each finished fetch calls it again
 * through onDone. Fetch makes the tries, saves the file and reports through its callback, while
 * DownloadOne starts it and records it in started_ so that StopAllDownload can reach it. Callbacks
 * carry the generation they were made in and do nothing once a stop has raised it.
 */
#include "update/DownloadManager.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <memory>
#include <random>

#include "core/CoroutineManager.h"
#include "core/Tools/Digest.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Files.h"
#include "platform/engine/WebRequest.h"
#include "platform/engine/Workers.h"
#include "resources/PackManifestUtil.h"
#include "resources/PathConst.h"

namespace Velmo::Resources {

namespace {

std::string CacheBreaker() {
    // The random query makes each request's address differ, so that a cache on the way does not
    // answer with an older file. It is drawn again for each try.
    static std::mt19937 generator{std::random_device{}()};
    return "?v=" + std::to_string(std::uniform_real_distribution<double>(0.0, 1.0)(generator));
}

bool EndsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// The app's built-in content is named by a folder path, not a URL: its files are
// copied by the downloader like fetched ones (the installer's queue).
bool IsLocalSource(const std::string& url) {
    return url.find("://") == std::string::npos;
}

// Reads src (whole) on a worker, into dest or into the shared text.
struct LocalCopy {
    // The worker owns the other fields until this is true; the coroutine reads them only
    // afterwards.
    std::atomic<bool> done{false};
    std::string text;
    std::string error;
    bool writeFailed = false;
};

std::shared_ptr<LocalCopy> StartLocalCopy(const std::string& src, const std::string& dest) {
    // Shared by the worker and the coroutine, so the worker can still finish writing into it when
    // the coroutine has been stopped.
    auto copy = std::make_shared<LocalCopy>();
    Engine::Workers::Run([copy, src, dest] {
        try {
            std::string bytes = Engine::Files::ReadGuarded(src, DownloadManager::kMaxLocalCopyBytes);
            if (dest.empty())
                copy->text = std::move(bytes);
            else if (!Engine::Files::TryWriteAtomic(dest, bytes, &copy->error))
                copy->writeFailed = true;
        } catch (const std::exception& e) {
            copy->error = e.what();
        }
        // Set after success and after a caught exception alike, or the coroutine would wait for
        // ever. The release order pairs with the acquire load in Fetch and makes text, error and
        // writeFailed visible there.
        copy->done.store(true, std::memory_order_release);
    });
    return copy;
}

} // namespace

DownloadManager& DownloadManager::Instance() {
    static DownloadManager instance;
    return instance;
}

// The roots are joined to each pair's Value by plain concatenation when its fetch starts, so any
// separator must already be in one of the two parts.
void DownloadManager::SetRootPath(std::string src, std::string dest) {
    _srcRootPath = std::move(src);
    _destRootPath = std::move(dest);
}

int DownloadManager::GetTimeByFileSize(float size) {
    // The result is used as a timeout in seconds: size 10 gives 5, size 100 gives 15 and size 2000
    // gives 180.
    return static_cast<int>(std::clamp(size * 0.15f, 5.0f, 180.0f));
}

// Manifests are compared by the digest PackManifestUtil reports, other files by the digest of the
// file. The comparison is exact, including letter case, and a file that cannot be read counts as a
// mismatch.
bool DownloadManager::CheckMD5AtPath(const std::string& path, const std::string& md5) {
    try {
        const std::string name = std::filesystem::path(path).filename().string();
        const std::string actual = PathConst::CheckIsManifest(name) ? AssetBuilder::PackManifestUtil::GetMD5(path)
                                                                    : Core::Tools::Digest::Md5HexFile(path);
        return actual == md5;
    } catch (const std::exception&) {
        return false;
    }
}

void DownloadManager::Raise(const std::string& path, const std::string& error) {
    if (OnDownloadOneError)
        OnDownloadOneError(path, error);
}

void DownloadManager::StartDownload(std::deque<DownloadPair> queue, OneCallback onOne, AllCallback onAll,
                                    int maxCount) {
    _needDownloadQueue = std::move(queue);
    _onDownloadOne = std::move(onOne);
    _onDownloadAll = std::move(onAll);
    isDownloading = true;
    MaxDowningCount = std::clamp(maxCount, 1, KMaxDowningCount);
    // A set bit is a free slot. Three slots give 0b111; taking slot 0 leaves 0b110, and releasing
    // it sets the bit again.
    _downloadingPipleMaskInit = (1u << MaxDowningCount) - 1u;
    _downloadingPipleMask = _downloadingPipleMaskInit;
    _downloadingCos.assign(static_cast<std::size_t>(MaxDowningCount), Engine::Coroutine{});
    UpdateDownload();
}

int DownloadManager::FindEmptyIndex() {
    for (int i = 0; i < MaxDowningCount; ++i)
        if (_downloadingPipleMask & (1u << i)) {
            _downloadingPipleMask &= ~(1u << i);
            return i;
        }
    return -1;
}

void DownloadManager::ReleaseIndex(int index) {
    if (index < 0 || index >= MaxDowningCount)
        return;
    _downloadingPipleMask |= 1u << index;
    // The handle is dropped with the slot, so it does not outlast its fetch in the table.
    _downloadingCos[static_cast<std::size_t>(index)] = {};
}

void DownloadManager::UpdateDownload() {
    if (!isDownloading)
        return;
    if (_needDownloadQueue.empty()) {
        if (CheckEmpty()) {
            // Cleared before the callback, which may start a new batch; clearing it afterwards
            // would halt that batch. The callback is copied because StartDownload replaces the
            // member.
            isDownloading = false;
            if (auto all = _onDownloadAll)
                all();
        }
        return;
    }
    const unsigned generation = generation_;
    // A fetch may end inside DownloadOne and its callback may stop everything, so the generation
    // is tested again on each round.
    while (!_needDownloadQueue.empty() && generation == generation_) {
        const int slot = FindEmptyIndex();
        // The remaining pairs wait here until a finished fetch frees its slot and calls this
        // method again.
        if (slot < 0)
            return;
        DownloadPair pair = std::move(_needDownloadQueue.front());
        _needDownloadQueue.pop_front();
        auto onDone = [this, slot, pair, generation](const std::string*, const std::string& error) {
            if (generation != generation_)
                return;
            // Freed before the callbacks and the next UpdateDownload, which can then use the slot
            // at once.
            ReleaseIndex(slot);
            // A failed pair goes to the back of the queue, so the others get their turn first and
            // the batch does not end while it is waiting. The one-file callback hears of each
            // failed round.
            if (!error.empty())
                _needDownloadQueue.push_back(pair);
            if (auto one = _onDownloadOne)
                one(pair, error);
            // The callback just called may have stopped the downloads.
            if (generation == generation_)
                UpdateDownload();
        };
        // Each round gives a pair three tries, one second apart.
        const Engine::Coroutine handle = DownloadOne(_srcRootPath + pair.Value, onDone, 3, 1.0f,
                                                     _destRootPath + pair.Value, pair.Size, pair.isUAb, pair.MD5);
        // A fetch may end before it is given its handle: its slot is free again then.
        if (generation == generation_ && !(_downloadingPipleMask & (1u << slot)))
            _downloadingCos[static_cast<std::size_t>(slot)] = handle;
    }
}

Engine::Coroutine DownloadManager::DownloadOne(std::string url, FetchCallback callback, int tries, float retryDelay,
                                               std::string savePath, float fileSize, bool isAb, std::string md5) {
    // The id is known only once started; a fetch that ends before forgets nothing.
    auto id = std::make_shared<std::uint64_t>(0);
    auto ended = std::make_shared<bool>(false);
    // Takes everything as parameters, which are kept in the coroutine's frame. Captures would live
    // in this local closure, which is gone once DownloadOne returns.
    auto tracked = [](DownloadManager* self, Engine::Routine fetch, std::shared_ptr<std::uint64_t> id,
                      std::shared_ptr<bool> ended) -> Engine::Routine {
        co_await std::move(fetch);
        *ended = true;
        if (*id)
            self->started_.erase(*id);
    };
    Engine::Routine fetch = Fetch(std::move(url), std::move(callback), tries, retryDelay, std::move(savePath), fileSize,
                                  isAb, std::move(md5));
    const Engine::Coroutine handle =
        Core::CoroutineManager::Instance()->StartCoroutine(tracked(this, std::move(fetch), id, ended));
    // A fetch that has already ended must not be recorded, since nothing would take its id out of
    // started_ again.
    if (!*ended) {
        *id = handle.id;
        started_.insert(handle.id);
    }
    return handle;
}

Engine::Routine DownloadManager::Fetch(std::string url, FetchCallback callback, int tries, float retryDelay,
                                       std::string savePath, float fileSize, bool isAb, std::string md5) {
    (void)isAb; // containers stay in the form they were built in
    const bool local = IsLocalSource(url);
    // Each pass is one attempt with a new request or copy. The loop is left only by co_return,
    // after the callback, if there is one, has been called.
    while (true) {
        std::string error;
        std::shared_ptr<Engine::WebRequest> request;
        std::shared_ptr<LocalCopy> copy;
        if (local) {
            copy = StartLocalCopy(url, savePath);
            // Named: GCC 12 destroys a closure written inside co_await twice.
            Engine::WaitUntil copied{[copy] { return copy->done.load(std::memory_order_acquire); }};
            co_await copied;
            // The source was read but the target could not be written, so this ends without using
            // the remaining tries. A failed read goes on to the retry code below.
            if (copy->writeFailed) {
                Raise(savePath, copy->error);
                if (callback)
                    callback(nullptr, copy->error);
                co_return;
            }
            error = copy->error;
        } else {
            request = Engine::WebRequest::Get(url + CacheBreaker());
            request->timeoutSeconds = static_cast<float>(GetTimeByFileSize(fileSize));
            request->Send();
            co_await request->Done();
            if (request->result() != Engine::WebRequest::Result::Success) {
                error = request->error().empty() ? "download failed" : request->error();
            } else if (!savePath.empty()) {
                std::string why;
                if (!Engine::Files::TryWriteAtomic(savePath, request->text(), &why)) {
                    // The file cannot be written: no retry helps.
                    Raise(savePath, why);
                    if (callback)
                        callback(nullptr, why);
                    co_return;
                }
            }
        }
        if (error.empty()) {
            // The digest is taken from the saved file, so text fetched into memory is not
            // compared.
            if (CheckMD5OnDownloadAb && !md5.empty() && !savePath.empty() && tries > 0 &&
                !CheckMD5AtPath(savePath, md5)) {
                Raise(url, "download md5 not same");
                std::error_code ec;
                // The mismatching file is removed before the wait. The error_code form does not
                // throw if the removal fails.
                std::filesystem::remove(savePath, ec);
                --tries;
                co_await Engine::WaitForSeconds{retryDelay};
                continue;
            }
            // A saved file is reported with a null text. Otherwise the pointer leads into the
            // request or copy held by this coroutine, so a handler that needs the text later must
            // copy it.
            if (callback)
                callback(savePath.empty() ? (local ? &copy->text : &request->text()) : nullptr, "");
            co_return;
        }
        // Starting from 3, this allows three attempts with two waits between them; a start value
        // of 1 or less still makes one attempt.
        --tries;
        if (tries > 0) {
            co_await Engine::WaitForSeconds{retryDelay};
            continue;
        }
        // A failure to fetch this file is not raised as an error event, but the callback still
        // receives it.
        if (!EndsWith(url, "TempVersion.csv"))
            Raise(url, error);
        if (callback)
            callback(nullptr, error);
        co_return;
    }
}

void DownloadManager::StopAllDownload() {
    DownloadManager& d = Instance();
    // Raised first, so that a queue callback from the stopped run returns before it touches the
    // slots or the queue.
    ++d.generation_;
    auto* host = Core::CoroutineManager::Instance();
    // Covers each recorded fetch, including any started through DownloadOne outside the queue.
    for (std::uint64_t id : d.started_)
        host->StopCoroutine(Engine::Coroutine{id});
    d.started_.clear();
    d._downloadingCos.assign(d._downloadingCos.size(), Engine::Coroutine{});
    d._downloadingPipleMask = d._downloadingPipleMaskInit;
    d._needDownloadQueue.clear();
    // The batch ends here without its completion callback.
    d.isDownloading = false;
    ++d.stopCount;
}

void DownloadManager::Reset() {
    StopAllDownload();
    const unsigned generation = generation_;
    *this = DownloadManager{};
    // The assignment overwrites the counter as well. It continues from the old number, so that
    // callbacks made before the reset do not match again.
    generation_ = generation + 1;
}

} // namespace Velmo::Resources
