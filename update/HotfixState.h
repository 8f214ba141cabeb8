/*
 * Lists the stages of a hotfix and gives each one a printable name.
 */
#pragma once

#include <string>

namespace Velmo::Resources {

enum class HotfixState : int { None = 0, ForceUpdate = 1, NeedDown = 2, DownOver = 3, Error = 4 };

inline std::string ToString(HotfixState s) {
    switch (s) {
    case HotfixState::None:
        return "None";
    case HotfixState::ForceUpdate:
        return "ForceUpdate";
    case HotfixState::NeedDown:
        return "NeedDown";
    case HotfixState::DownOver:
        return "DownOver";
    case HotfixState::Error:
        return "Error";
    }
    // A number cast to the enum without a matching enumerator, say 7, prints as "7".
    return std::to_string(static_cast<int>(s));
}

} // namespace Velmo::Resources
