#pragma once

// The content downloader: a queue of files fetched over HTTP into the writable content
// folder through at most KMaxDowningCount parallel slots. A failed file goes back to
// the end of the queue and is tried again, without limit, until the batch is stopped;
// the owner hears of every file (onOne) and of the end of the queue (onAll). Single
// fetches (DownloadOne) go to a file or into memory with retries a game-time delay
// apart. Every fetch is a task of the framework's task host, advanced by the frame
// loop: main thread only.
//
// Files already on disk are fetched again whole (no ranges), and containers are kept
// in the form they were built in (no recompression). A source that is a folder path
// rather than a URL (the app's built-in content) is copied from, on a worker, with
// the same retries and checksum rules.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/engine/Coroutine.h"
#include "update/DownloadPair.h"

namespace Velmo::Resources {

class DownloadManager {
public:
    static constexpr int KMaxDowningCount = 30;
    // The largest file copied from a local source.
    static constexpr std::size_t kMaxLocalCopyBytes = std::size_t{1} << 30;
    // (pair, error): error empty on success.
    using OneCallback = std::function<void(const DownloadPair&, const std::string&)>;
    using AllCallback = std::function<void()>;
    // (data, error): on success the fetched bytes (null when they went to a file) and an
    // empty error; on failure null and the error.
    using FetchCallback = std::function<void(const std::string* data, const std::string& error)>;

    static DownloadManager& Instance();

    // (path, message) of one failed download.
    std::function<void(const std::string&, const std::string&)> OnDownloadOneError;
    // Copied from the settings before a batch.
    inline static bool ReCompressLZ4OnDownloadAb = false;
    inline static bool CheckMD5OnDownloadAb = false;

    int MaxDowningCount = 0;
    std::string _srcRootPath;
    std::string _destRootPath;
    bool isDownloading = false;
    // Stops so far (tests and diagnostics).
    int stopCount = 0;

    void SetRootPath(std::string src, std::string dest);
    // Runs the queue through min(maxCount, 30) slots (at least one); an empty queue
    // calls onAll at once.
    void StartDownload(std::deque<DownloadPair> queue, OneCallback onOne, AllCallback onAll, int maxCount);
    // Stops every fetch started through this downloader; no callback of theirs runs.
    static void StopAllDownload();

    bool CheckEmpty() const { return _downloadingPipleMask == _downloadingPipleMaskInit; }
    // The lowest free slot (taken), or -1.
    int FindEmptyIndex();
    void ReleaseIndex(int index);
    std::size_t Queued() const { return _needDownloadQueue.size(); }

    // Fetches url (a random "?v=" query defeats caches) with tries attempts in all,
    // retryDelay seconds of game time apart, into savePath (empty: into memory). With
    // MD5 checking on, a file whose checksum differs is deleted and fetched again while
    // tries last; the last one is accepted. Started on the task host and stopped with
    // StopAllDownload.
    Engine::Coroutine DownloadOne(std::string url, FetchCallback callback, int tries, float retryDelay,
                                  std::string savePath, float fileSize, bool isAb, std::string md5);
    // The same as a routine for a caller's own task (not stopped by StopAllDownload).
    Engine::Routine Fetch(std::string url, FetchCallback callback, int tries, float retryDelay, std::string savePath,
                          float fileSize, bool isAb, std::string md5);

    // The request time-out for a file of size KiB: 0.15 s per KiB within [5, 180].
    static int GetTimeByFileSize(float size);
    // Manifests by the checksum of their unpacked text, other files by their bytes.
    static bool CheckMD5AtPath(const std::string& path, const std::string& md5);

    void Reset();

private:
    void UpdateDownload();
    void Raise(const std::string& path, const std::string& error);

    std::deque<DownloadPair> _needDownloadQueue;
    OneCallback _onDownloadOne;
    AllCallback _onDownloadAll;
    std::vector<Engine::Coroutine> _downloadingCos;
    std::uint32_t _downloadingPipleMask = 0;
    std::uint32_t _downloadingPipleMaskInit = 0;
    std::unordered_set<std::uint64_t> started_;
    // Bumped by every stop, so a callback of a stopped batch finds it gone.
    unsigned generation_ = 0;
};

} // namespace Velmo::Resources
