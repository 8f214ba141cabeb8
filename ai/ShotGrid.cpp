/*
 * Spreads one aim over several powers and tip offsets and hands the combinations to the player's
 * UpdateSolve. Submit sizes the grid once at its start, so the counts stay fixed over the frames
 * it spans.
 */
#include "ai/ShotGrid.h"

#include <algorithm>

#include "ai/AIBase.h"
#include "rules/EightBallGameState.h"
#include "rules/PlayModeController.h"

namespace Voru::Core::AI {

ShotGrid::Counts ShotGrid::VariantCounts(const AIBase& data) {
    const int n = static_cast<int>(data.targetList.size());
    Counts g;
    if (data._currentTableManager != nullptr && data.TableState().playersHasBallType) {
        // The fewer targets left, the finer the grid: with a power accuracy of 5, seven targets
        // give min(4, 10) = 4 levels and two give min(14, 10) = 10. From nine targets on the count
        // is zero or less and Submit's loop does not run.
        g.spins = data.AI_SpinAccuracy < 4 || n < 5 ? data.AI_SpinAccuracy : 4;
        g.powers = std::min(18 - 2 * n, 2 * data.AI_PowerAccuracy);
    } else {
        g.spins = std::min(data.AI_SpinAccuracy, 4);
        g.powers = std::min(2 * data.AI_PowerAccuracy, 2);
    }
    return g;
}

// A member, not a free or static routine: clang 14 cannot build those under the
// fuzz build's coverage instrumentation.
Engine::Routine ShotGrid::Submit(float s, Engine::float3 cuePivot, int holeId, Physics::BallListener* ball,
                                 bool withSpin) {
    const Counts g = VariantCounts(data);
    const bool pause = Rule::PlayModeController::playMode != Rule::PlayMode::TwoAiBattle;
    // A preference of 3 is neutral; 5 adds 0.4 to the prior and 1 takes 0.4 off.
    const float spinPrior = s + static_cast<float>(data.AI_SpinPreference - 3) * 0.2f;
    for (int i = 1; i <= g.powers; ++i) {
        const float power = data.AI_MaxPower / static_cast<float>(g.powers) * static_cast<float>(i);
        if (withSpin) {
            for (int k = 0; k < g.spins; ++k) {
                data.UpdateSolve(spinPrior, power, data.GetDisplacement(k), 0.0f, cuePivot, holeId, ball);
                if (pause) {
                    co_await Engine::EndOfFrame{};
                }
            }
        }
        data.UpdateSolve(s, power, Engine::float2{}, 0.0f, cuePivot, holeId, ball);
        if (pause) {
            co_await Engine::EndOfFrame{};
        }
    }
}

} // namespace Voru::Core::AI
