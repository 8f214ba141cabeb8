#pragma once

#include <optional>

#include "physics/table/JsonVector3.h"

namespace Voru::Core::Physics {

// An intermediate cushion outline point of side BoundaryId.
struct BoundaryCornerData {
    int BoundaryId = 0;
    std::optional<JsonVector3> Point;

    BoundaryCornerData Clone() const { return *this; }
};

} // namespace Voru::Core::Physics
