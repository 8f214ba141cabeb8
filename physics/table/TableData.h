#pragma once

#include <optional>
#include <string>
#include <vector>

#include "physics/table/BoundaryCornerData.h"
#include "physics/table/JsonVector3.h"
#include "physics/table/PocketData.h"

namespace Voru::Core::Physics {

// One table layout as read from the layout text. Members missing from the text keep
// these defaults (0, empty, no point).
struct TableData {
    int ID = 0;
    std::string Desc;
    std::string GroundMaterialName;
    std::string TablePrefabName;
    std::optional<JsonVector3> RootPos;
    int PocketCount = 0;
    // Table order; pocket i and pocket i+1 (wrapping) bound cushion side i.
    std::vector<PocketData> Pockets;
    // Grouped by side id in ascending order.
    std::vector<BoundaryCornerData> BoundaryCorners;
    std::optional<JsonVector3> FootSpot, HeadSpot, MarkSpot;
    std::optional<JsonVector3> TableSize;
    std::vector<JsonVector3> PermittedArea;
    std::vector<JsonVector3> FirstMoveArea;
    std::vector<JsonVector3> TableArea;
    // Vertex of FirstMoveArea at which the head-string edge starts.
    int FirstMoveFixIndex = 0;
    int NeedCalculateArea = 0;
    int NeedCheckSafeArea = 0;

    TableData() = default;
    // A deep copy of source (pockets through PocketData::Clone); null gives an empty layout.
    explicit TableData(const TableData* source) {
        if (source == nullptr) {
            return;
        }
        *this = *source;
        for (PocketData& p : Pockets) {
            p = p.Clone();
        }
    }
};

} // namespace Voru::Core::Physics
