#pragma once

// Builds the simulator's table from one layout: pockets, cushion sides and corners,
// the placement polygons and the safe area.

#include <string_view>
#include <vector>

#include "physics/table/BoardListener.h"
#include "physics/table/CornerListener.h"
#include "physics/table/PhysicsSafeArea.h"
#include "physics/table/PocketListener.h"
#include "physics/table/TableConfig.h"
#include "platform/math/Math.h"

namespace Voru::Core::Physics {

class TableDataController {
public:
    using float3 = Engine::float3;

    // The parsed layouts, shared by every controller.
    static inline TableConfig TableConfigData;
    // Height of the scene light.
    static inline float LightPosY = 4.0f;
    // Parses the text and replaces TableConfigData; a bad text throws TableConfigError
    // and leaves TableConfigData as it was.
    static void TableConfigStr(std::string_view text);

    std::vector<PocketListener> PocketListeners;
    std::vector<BoardListener> BoardListeners;
    std::vector<CornerListener> CornerListeners;
    float3 FootSpot;
    float3 HeadSpot;
    // (HeadSpot.x, 0, 0).
    float3 HeadSpotLine;
    std::vector<float3> PermittedArea;
    // Behind the head string, its head-string edge moved in by one ball radius.
    std::vector<float3> FirstMoveArea;
    std::vector<float3> TableArea;
    // The playing surface with the pocket mouths: balls outside it have left the table.
    std::vector<float3> PhysicsTableArea;
    // Named as its type; spell the type ::Voru::Core::Physics::PhysicsSafeArea inside this class.
    ::Voru::Core::Physics::PhysicsSafeArea PhysicsSafeArea;
    bool needCalculateArea = false;
    bool needCheckSafeArea = false;

    // Builds the geometry of tableData. Pockets 1 and 4 take the side-pocket width
    // factor and feature distance, the others the corner ones. A layout that cannot
    // be built (no pockets, a pocket without its four points or centre, a missing
    // spot, a degenerate head string, values beyond float range) throws
    // TableConfigError naming the member and leaves the controller unchanged.
    void InitTable(const TableData& tableData, float sideF, float cornerF, float sideDist, float cornerDist);

    // The pocket's centre, radius or opening angle; zero with the error
    // "Pocket center hasn't initialized" for a pocket that does not exist.
    float3 GetPocketCenter(int pocketId) const;
    float GetPocketRadius(int pocketId) const;
    float GetPocketOpenAngle(int pocketId) const;
};

} // namespace Voru::Core::Physics
