#pragma once

namespace Voru::Core::Physics {
class TableDataController;
}
namespace Voru::Core::Rule {
class BaseGameLogic;
}

namespace PhysicsPrediction {

class IPredictionPlayback;

// What a simulator reads of the match manager: the live rule object it copies before
// every shot, the playback component holding the live balls and the built table. The
// match managers implement it; any of the three may be missing (null) while a match is
// being set up or outside a match.
class IPredictionMatchManager {
public:
    virtual ~IPredictionMatchManager() = default;

    virtual Voru::Core::Rule::BaseGameLogic* GetGameLogic() = 0;
    virtual IPredictionPlayback* GetPhysicsManager() = 0;
    virtual Voru::Core::Physics::TableDataController* GetTableDataController() = 0;
};

} // namespace PhysicsPrediction
