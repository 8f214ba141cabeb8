#pragma once

// A delayed action of the logic loop: due at logic frame TriggerTime; Count is its
// posting sequence number, which orders actions due at the same frame.

#include <cstdint>
#include <functional>

namespace Velmo::Core {

struct ActionItem {
    std::int64_t TriggerTime = 0;
    std::int64_t Count = 0;
    std::function<void()> Action;

    // True when a runs before b.
    static bool Compare(const ActionItem& a, const ActionItem& b) {
        if (a.TriggerTime == b.TriggerTime)
            return a.Count < b.Count;
        return a.TriggerTime < b.TriggerTime;
    }
};

} // namespace Velmo::Core
