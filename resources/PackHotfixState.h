#pragma once

#include <string>

namespace Velmo::Resources {

// What a check or download of a content pack (or of one asset of a pack) reports.
enum class PackHotfixState : int {
    None = 0,         // nothing to fetch
    IsChecking = 1,   // a check or download of this pack or asset is already running
    NeedDownload = 2, // files must be fetched
    DownloadOver = 3, // the download ended and the lists are loaded
    Error = 4,        // the pack's file list or manifest cannot be fetched
};

inline std::string ToString(PackHotfixState s) {
    switch (s) {
    case PackHotfixState::None:
        return "None";
    case PackHotfixState::IsChecking:
        return "IsChecking";
    case PackHotfixState::NeedDownload:
        return "NeedDownload";
    case PackHotfixState::DownloadOver:
        return "DownloadOver";
    case PackHotfixState::Error:
        return "Error";
    }
    return std::to_string(static_cast<int>(s));
}

} // namespace Velmo::Resources
