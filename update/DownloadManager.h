#pragma once

// The content downloader. Only what start-up and the restarts call is here so far:
// the per-download error hook and the stop of every download (nothing downloads yet,
// so a stop only clears the flag and counts).

#include <functional>
#include <string>

namespace Velmo::Resources {

class DownloadManager {
public:
    static DownloadManager& Instance() {
        static DownloadManager instance;
        return instance;
    }

    // (path, message) of one failed download.
    std::function<void(const std::string&, const std::string&)> OnDownloadOneError;
    bool isDownloading = false;
    int stopCount = 0;

    static void StopAllDownload() {
        Instance().isDownloading = false;
        ++Instance().stopCount;
    }
    void Reset() { *this = DownloadManager{}; }
};

} // namespace Velmo::Resources
