#include "rules/BallRuleHelper.h"

#include "physics/table/TableDataController.h"
#include "platform/engine/PlayerPrefs.h"

namespace Voru::Core::Rule {

namespace {

// The pocket's side flag in the first layout whose ID is the stored table id; none
// when no layout has that id or it has no such pocket.
const Physics::PocketData* CurrentTablePocket(int id) {
    const int tableId = Engine::PlayerPrefs::GetInt("TableId");
    for (const Physics::TableData& table : Physics::TableDataController::TableConfigData.TableDatas) {
        if (table.ID != tableId) {
            continue;
        }
        if (id < 0 || static_cast<size_t>(id) >= table.Pockets.size()) {
            return nullptr;
        }
        return &table.Pockets[static_cast<size_t>(id)];
    }
    return nullptr;
}

} // namespace

bool BallRuleHelper::isSidePocket(int id) {
    const Physics::PocketData* pocket = CurrentTablePocket(id);
    return pocket != nullptr && pocket->IsSidePocket == 1;
}

bool BallRuleHelper::isCornerPocket(int id) {
    const Physics::PocketData* pocket = CurrentTablePocket(id);
    return pocket != nullptr && pocket->IsSidePocket != 1;
}

} // namespace Voru::Core::Rule
