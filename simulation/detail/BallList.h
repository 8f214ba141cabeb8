#pragma once

// Edits of a simulator's not-in-hole ball list, shared by the simulators' script
// entries. Internal to physics/.

#include <algorithm>
#include <vector>

#include "physics/BallListener.h"

namespace Voru::Core::Physics::detail {

// Removes the first listed ball with that id; nothing when absent.
inline void RemoveBallById(std::vector<BallListener*>& list, int id) {
    auto it = std::find_if(list.begin(), list.end(), [id](const BallListener* b) { return b->ID == id; });
    if (it != list.end()) {
        list.erase(it);
    }
}

// Removes list entry i; nothing when out of range.
inline void RemoveBallAt(std::vector<BallListener*>& list, int i) {
    if (i >= 0 && static_cast<size_t>(i) < list.size()) {
        list.erase(list.begin() + i);
    }
}

} // namespace Voru::Core::Physics::detail
