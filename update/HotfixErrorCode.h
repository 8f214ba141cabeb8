/*
 * Names the ways a hotfix step can fail and turns each code into text that matches its enumerator.
 */
#pragma once

#include <string>

namespace Velmo::Resources {

enum class HotfixErrorCode : int {
    None = 0,
    CopyFileFail = 1,
    SaveFileFail = 2,
    LoadVersionFail = 3,
    LoadFileListFail = 4,
    DownloadFail = 5
};

inline std::string ToString(HotfixErrorCode c) {
    switch (c) {
    case HotfixErrorCode::None:
        return "None";
    case HotfixErrorCode::CopyFileFail:
        return "CopyFileFail";
    case HotfixErrorCode::SaveFileFail:
        return "SaveFileFail";
    case HotfixErrorCode::LoadVersionFail:
        return "LoadVersionFail";
    case HotfixErrorCode::LoadFileListFail:
        return "LoadFileListFail";
    case HotfixErrorCode::DownloadFail:
        return "DownloadFail";
    }
    // Reached only for a value outside the enumerators: a cast from 9 comes back as "9" instead of
    // an empty string.
    return std::to_string(static_cast<int>(c));
}

} // namespace Velmo::Resources
