#pragma once

// A pair of integers, as the engine's integer vector type (settings keep versions as one).

#include <tuple>

#include "platform/engine/Members.h"

namespace Engine {

struct Vector2Int {
    int x = 0;
    int y = 0;
    bool operator==(const Vector2Int&) const = default;

    static auto Members() { return std::make_tuple(Member("x", &Vector2Int::x), Member("y", &Vector2Int::y)); }
};

} // namespace Engine
