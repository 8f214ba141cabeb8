#pragma once

// The resource-pack downloader. Only its stop is here so far: no pack downloads yet,
// so nothing is saved and no pack counts as downloading afterwards.

#include "update/DownloadManager.h"

namespace Velmo::Resources {

class PackHotfixManager {
public:
    inline static bool isDownloading = false;
    inline static int stopCount = 0;

    static void StopDownload() {
        if (isDownloading)
            DownloadManager::StopAllDownload();
        isDownloading = false;
        ++stopCount;
    }
    static void Reset() {
        isDownloading = false;
        stopCount = 0;
    }
};

} // namespace Velmo::Resources
