#pragma once

#include <optional>
#include <string>
#include <vector>

#include "physics/table/JsonVector3.h"

namespace Voru::Core::Physics {

// One pocket of a layout. The four jaw points are in the layout's own order: P2 ends
// the cushion side before the pocket and P4 starts the side after it; P1 (beside P2)
// and P3 (beside P4) span the mouth line. Points missing from the text stay empty.
struct PocketData {
    std::optional<JsonVector3> P1, P2, P3, P4;
    std::optional<JsonVector3> PocketCenter;
    std::vector<int> AdjacentEdges;
    double Radius = 0.0;
    // Degrees.
    double OpenAngle = 0.0;
    std::string ColliderName;
    double SlideRailInterval = 0.0;
    // 1 for a side (middle) pocket.
    int IsSidePocket = 0;
    std::vector<JsonVector3> PocketPoints;

    // A copy with a new, empty PocketPoints list.
    PocketData Clone() const {
        PocketData c = *this;
        c.PocketPoints.clear();
        return c;
    }
};

} // namespace Voru::Core::Physics
