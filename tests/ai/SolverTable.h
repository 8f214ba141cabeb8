#pragma once

// What the solver and player tests share: a player of any per-mode class over an
// AiTable, running one solver's task or a whole decision on the stepped engine clock,
// and the candidates the score log shows.

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ai/AiLogicSolverBase.h"
#include "physics/BallListener.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/LogBuffers.h"
#include "rules/BaseGameLogic.h"
#include "scenes/AiTable.h"

namespace Voru::Test {

// The opponent's table of the tests, on the built-in content; its evaluation
// simulator counts full, two-ball and bounce runs.
class CountingTable : public App::AiTable {
public:
    using BallListener = Core::Physics::BallListener;
    CountingTable() : AiTable(VORU_CONTENT_DIR) {}
    App::RecordingEvaluator* counter() { return ai.get(); }

    // A player of class T (opponent id 1, assistant id 0) over this table, initialised.
    template <class T>
    std::unique_ptr<T> Make(const Core::AI::AIParamModel& row, bool autoAim = false) {
        auto p = std::make_unique<T>(scene.Game().TableDataController_.get(), nullptr, ai.get(), manager.get(),
                                     scene.Game().GameLogic.get(), Engine::float3{}, &listener);
        p->PlayerId = autoAim ? 0 : 1;
        p->Init(autoAim, row);
        return p;
    }

    // The player as a search leaves it before its solvers run: targets and pockets
    // refreshed, the bed polygon built, the cue ball at cue, no best shot.
    static void ReadyForSearch(Core::AI::AIBase& p, Engine::float3 cue) {
        p.RefreshTargetList();
        p.InitTableEdges();
        p.WhiteBallPos = cue;
        p.maxAISolve.Clear();
    }
    // A ball of the live table by id.
    BallListener* Live(int id) { return manager->ballsListener[static_cast<size_t>(id)].get(); }

    // A whole decision of the opponent, allowed at once and fired; false when no shot
    // was handed over.
    bool Decide(Core::AI::AIBase& p, int maxFrames = 20000) {
        scene.Game().GameLogic->TurnId = 1; // the opponent's turn
        const int before = listener.aiShots;
        p.CalculateAI();
        RunFrames(
            [&] {
                if (listener.aiShots > before) {
                    return true;
                }
                if (p.ReadyForShot && !p.IsAITurn) {
                    p.StartAIShot();
                }
                p.Update();
                return false;
            },
            maxFrames);
        return listener.aiShots > before;
    }

    // Runs the task to its end; the frames it took.
    int Run(Engine::Routine routine) {
        const Engine::Coroutine c = listener.StartTask(std::move(routine));
        return RunFrames([c] { return !Engine::Coroutines::IsRunning(c); });
    }
};

// One submitted candidate as the "AIScore" log shows it (AIBase::EnableScoreLog).
struct Line {
    float prior, force, tipX, tipY, aimZ, aimX;
    int ballId, pocketId;
};

inline std::vector<Line> ScoreLines() {
    std::vector<Line> lines;
    std::istringstream in(Engine::LogBuffers::Get("AIScore"));
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("[AIScore] score ", 0) != 0) {
            continue;
        }
        std::istringstream f(line);
        std::string w;
        Line l{};
        float phi = 0.0f;
        f >> w >> w >> l.prior >> w >> l.force >> w >> l.tipX >> w >> l.tipY >> w >> phi >> w >> l.aimZ >> w >>
            l.aimX >> w >> l.ballId >> w >> l.pocketId;
        lines.push_back(l);
    }
    return lines;
}

} // namespace Voru::Test
