/*
 * Replaces the pocket list with one of the table's own pockets, or leaves it empty without table
 * data or for an index out of range.
 */
#include "ai/TutorialEightBallAI.h"

#include "physics/table/PocketListener.h"
#include "physics/table/TableDataController.h"

namespace Voru::Core::AI {

void TutorialEightBallAI::SetTargetPockets(int pocketId) {
    targetPocketListners.clear();
    if (_tableData != nullptr && pocketId >= 0 && static_cast<size_t>(pocketId) < _tableData->PocketListeners.size()) {
        targetPocketListners.push_back(&_tableData->PocketListeners[static_cast<size_t>(pocketId)]);
    }
}

} // namespace Voru::Core::AI
