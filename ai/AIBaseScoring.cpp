// Scoring of candidate shots by simulation on the evaluation simulator.

#include <algorithm>
#include <cmath>
#include <string>

#include "ai/AIBase.h"
#include "ai/GameDebugUtils.h"
#include "ai/detail/EvaluationMemo.h"
#include "ai/detail/LogText.h"
#include "physics/BallListener.h"
#include "physics/Physics.h"
#include "physics/PhysicsStaticParams.h"
#include "physics/record/PredictionEvent.h"
#include "physics/table/TableDataController.h"
#include "platform/engine/Debug.h"
#include "rules/BallRuleHelper.h"
#include "rules/BaseGameLogic.h"
#include "rules/PlayModeController.h"
#include "simulation/PhysicsPredictionAI.h"
#include "simulation/PhysicsPredictionBase.h"

namespace Voru::Core::AI {

using Logger::GameDebugUtils;
using Rule::BallStateData;
using Rule::PlayModeController;
using Rule::ShotType;
using P = Physics::PhysicsStaticParams;
using detail::Bool;
using detail::Num;

namespace {

// Rates candidate shots by playing them on the evaluation simulator and turning the resulting rule
// state into a number. UpdateSolve calls preScoreCalculate, which takes a kept outcome or fills a
// new one through SimulateForScore, and ScoreEvaluation then adds the points. The foul, mission
// and shot-type helpers read whatever state the last simulation left, so they must run before the
// next one. A kept outcome also puts the random generator where the simulation had left it, so
// later draws do not depend on reuse. RestoreLastEvaluation rebuilds the simulator state that such
// a replay skipped.
Physics::Physics& Phy() {
    return Physics::Physics::Instance();
}

// The special-shot flags in the order they are drawn, with the matching acceptance
// percentage of the player.
template <class F>
void ForEachSpecialFlag(const BallStateData& s, const AIBase& ai, F&& f) {
    // Callers draw a random number for the flags reported here, so reordering these tests would
    // pair the draws with different percentages.
    if (s.ComboShot) {
        f(ai.ComboScoreProbability);
    }
    if (s.KickShot) {
        f(ai.KickScoreProbability);
    }
    if (s.BankShot) {
        f(ai.BankScoreProbability);
    }
    if (s.KissShot) {
        f(ai.KissScoreProbability);
    }
    if (s.CaromShot) {
        f(ai.CaromScoreProbability);
    }
}

std::string Ids(const std::vector<Physics::BallListener*>& list) {
    std::string s;
    for (const auto* b : list) {
        s += std::to_string(b->ID);
        s += ", ";
    }
    return s;
}

} // namespace

// Plays a full shot and leaves the simulator in its end state, which the scoring helpers then
// read. Without a simulator the list is empty and both counts stay as the caller set them.
std::vector<Physics::BallListener*> AIBase::EvaluateAI(float force, float tipX, float tipY, float elevation,
                                                       float ballPivotX, float ballPivotZ, int& myballInholeCount,
                                                       int& eneBallInholeCount) {
    if (_physicsPredictionManager == nullptr) {
        return {};
    }
    // From here on the simulator really holds this shot, so RestoreLastEvaluation has nothing to
    // rebuild.
    lastReplayed_ = Replayed::None;
    // The simulator takes the tip offset in table units, as the fired shot gets it.
    const float R = P::BallRadius;
    return _physicsPredictionManager->EvaluateAI(PlayerId, WhiteBallPos, force, R * tipX, R * tipY, elevation,
                                                 float2{ballPivotX, ballPivotZ}, 0.0f, myballInholeCount,
                                                 eneBallInholeCount, true, Phy().randSeedAfterShot, false);
}

// Answers from a kept cue-ball path when it can and simulates otherwise. Both ways give the
// crossing result and leave the generator at the matching position.
bool AIBase::EvaluateWhiteBallBounce(bool isLeftOrRight, float crossLine, float& result, float force, float2 cue) {
    if (_physicsPredictionManager == nullptr) {
        return false;
    }
    lastReplayed_ = Replayed::None;
    // Only the evaluation simulator keeps paths; another one simulates every bounce.
    auto* keeper = ReuseEvaluations && evaluations_->Active()
                       ? dynamic_cast<PhysicsPrediction::PhysicsPredictionAI*>(_physicsPredictionManager)
                       : nullptr;
    if (keeper == nullptr) {
        return SimulateBounce(isLeftOrRight, crossLine, result, force, cue, nullptr);
    }
    detail::EvaluationMemo& memo = *evaluations_;
    // crossLine is not part of the key: one kept path can answer for several lines, as long as it
    // knows the requested one.
    const auto key = detail::EvaluationMemo::BounceKey::Of(PlayerId, WhiteBallPos, isLeftOrRight, force, cue,
                                                           Phy().randSeedAfterShot);
    if (const auto* kept = memo.FindBounce(key)) {
        const auto answer = kept->Find(crossLine);
        if (answer.known) {
            result = answer.result;
            // Moves the generator to where it belongs after this bounce, so that draws made later
            // in the search come out the same as with a simulation.
            Phy().randNow = answer.randAfter;
            lastReplayed_ = Replayed::Bounce;
            // The simulator still holds some earlier shot at this point. Remembering the question
            // lets RestoreLastEvaluation play it for real once the search is over.
            lastAnsweredBounce_ = {isLeftOrRight, crossLine, force, cue};
            return answer.crossed;
        }
    }
    // Reached when no path is kept for this key or the kept one cannot answer for crossLine; the
    // new path is then stored under the same key.
    const bool crossed = SimulateBounce(isLeftOrRight, crossLine, result, force, cue, &memo.scratch);
    memo.KeepBounce(key, memo.scratch);
    return crossed;
}

// Runs the bounce without touching lastReplayed_, so callers reset that themselves. The simulator
// pointer must not be null here.
bool AIBase::SimulateBounce(bool isLeftOrRight, float crossLine, float& result, float force, float2 cue,
                            PhysicsPrediction::WhiteBallBouncePath* keep) {
    auto* keeper = dynamic_cast<PhysicsPrediction::PhysicsPredictionAI*>(_physicsPredictionManager);
    if (keeper != nullptr) {
        keeper->wbbKeepPath = keep;
    }
    const bool crossed = _physicsPredictionManager->EvaluateWhiteBallBounce(PlayerId, WhiteBallPos, isLeftOrRight,
                                                                            crossLine, result, force, 0.0f, 0.0f, 0.0f,
                                                                            cue, 0.0f, true, Phy().randSeedAfterShot);
    if (keeper != nullptr) {
        // Cleared right after the run, so that a later bounce does not write into a path its
        // caller never offered.
        keeper->wbbKeepPath = nullptr;
    }
    return crossed;
}

bool AIBase::EvaluateTwoBall(int ballId, float force, float2 cue) {
    if (_physicsPredictionManager == nullptr) {
        return false;
    }
    lastReplayed_ = Replayed::None;
    return _physicsPredictionManager->EvaluateTwoBall(PlayerId, WhiteBallPos, ballId, force, 0.0f, 0.0f, 0.0f, cue,
                                                      0.0f, true, Phy().randSeedAfterShot);
}

// Needed whenever balls move: the keys are built from the player, the cue-ball position, the shot
// and the seed, not from the positions of the other balls.
void AIBase::ForgetEvaluations() {
    evaluations_->Forget();
}

void AIBase::RestoreLastEvaluation() {
    // Simulated again for its state; the generator stays where the replay left it.
    Physics::Physics& phy = Phy();
    // The replay already set the generator to its value after the shot and further draws may have
    // followed. Running the shot again moves it, so the current value is put back at the end.
    const std::int64_t rand = phy.randNow;
    switch (lastReplayed_) {
    case Replayed::None:
        return;
    case Replayed::Full: {
        const std::array<float, 6>& s = lastReplayedShot_;
        int my = 0;
        int ene = 0;
        // EvaluateAI also resets lastReplayed_, which makes a second restore do nothing; the
        // bounce case below has to reset it by hand.
        EvaluateAI(s[0], s[1], s[2], s[3], s[4], s[5], my, ene);
        break;
    }
    case Replayed::Bounce: {
        const BounceShot& b = lastAnsweredBounce_;
        lastReplayed_ = Replayed::None;
        float result = 0.0f;
        SimulateBounce(b.isLeftOrRight, b.crossLine, result, b.force, b.cue, nullptr);
        break;
    }
    }
    phy.randNow = rand;
}

bool AIBase::PocketedThisShot(int ballId) const {
    const Rule::BaseGameLogic& rules = *_physicsPredictionManager->gameLogic;
    if (ballId < 0 || static_cast<size_t>(ballId) >= rules.BallsState.size()) {
        return false;
    }
    const BallStateData& s = rules.BallsState[static_cast<size_t>(ballId)];
    // Balls that fell on earlier turns keep their pocket, so the round must match too: with
    // RoundId 7, a ball whose HoleRound is 5 does not count.
    return s.InPocket >= 0 && s.HoleRound == rules.RoundId;
}

bool AIBase::InPlayerGroup(int ballId) const {
    const auto& players = _physicsPredictionManager->gameLogic->PlayerData;
    const auto* player = PlayerId == 0 ? players.MainPlayer() : players.OtherPlayer();
    const bool solids = player != nullptr && player->IsSolids();
    // Ball 8 passes for both groups, since 8 < 9 and 8 > 7. A missing player is handled as
    // stripes.
    return solids ? ballId < 9 : ballId > 7;
}

// A scoring's view of its full evaluation: the outcome it scores, and when the simulator
// holds that evaluation (not a replay) the balls left and the targets among them, from
// which the outcome's deferred parts are filled.
struct AIBase::Evaluation {
    // Points either to a local outcome of preScoreCalculate or to an entry of the memo; the view
    // owns neither.
    detail::EvaluationMemo::Outcome* outcome = nullptr;
    // False for a replay. left and targets are then empty, so the deferred values must come from
    // the outcome and not be computed from these lists.
    bool fresh = true;
    std::vector<BallListener*> left;
    std::vector<BallListener*> targets;
};

// Returns the base score plus everything the simulated result adds or takes away; without a
// simulator the base score comes back unchanged.
float AIBase::preScoreCalculate(float score, float force, float ballx, float bally, float elevation, float cuePivotx,
                                float cuePivoty, int ballId, bool debug, int pocketId) {
    if (_physicsPredictionManager == nullptr) {
        return score;
    }
    if (EnableScoreLog) {
        GameDebugUtils::AppendLog("AIScore", {"[AIScore] score ", Num(score), " force ", Num(force), " ballx ",
                                              Num(ballx), " bally ", Num(bally), " phi ", Num(elevation), " cuePivotx ",
                                              Num(cuePivotx), " cuePivoty ", Num(cuePivoty), " ballId ", Num(ballId),
                                              " pocketid ", Num(pocketId)});
    }
    detail::EvaluationMemo::Outcome own;
    Evaluation e;
    e.outcome = &own;
    // The debug lines read the simulator itself: those scorings always simulate.
    if (ReuseEvaluations && evaluations_->Active() && !debug && !EnableScoreLog) {
        // AI_Evaluate, AI_Punch, the mission settings, targetList and the acceptance percentages
        // all shape the stored outcome but are not in the key. If one of them changes during a
        // search, ForgetEvaluations has to be called or old values are scored.
        const auto key = detail::EvaluationMemo::Key::Of(PlayerId, WhiteBallPos, force, ballx, bally, elevation,
                                                         cuePivotx, cuePivoty, Phy().randSeedAfterShot);
        if (detail::EvaluationMemo::Outcome* known = evaluations_->Find(key)) {
            e.outcome = known;
            e.fresh = false;
            // This is the position straight after the simulation, before the special-shot draws.
            // ScoreEvaluation makes those draws again for a replay, just as it does for a fresh
            // outcome.
            Phy().randNow = known->randAfter;
            lastReplayed_ = Replayed::Full;
            lastReplayedShot_ = {force, ballx, bally, elevation, cuePivotx, cuePivoty};
        } else {
            // The new entry is still blank; SimulateForScore and ScoreEvaluation fill it below, so
            // it must not be looked up before this call finishes.
            e.outcome = &evaluations_->Add(key);
        }
    }
    if (e.fresh) {
        SimulateForScore(e, force, ballx, bally, elevation, cuePivotx, cuePivoty, debug);
    }
    return ScoreEvaluation(score, e, ballId, pocketId, debug);
}

// Fills the parts of the outcome that need the simulator's end state. The position value and the
// clustering value wait for ScoreEvaluation, which computes them only when the score uses them.
void AIBase::SimulateForScore(Evaluation& e, float force, float ballx, float bally, float elevation, float cuePivotx,
                              float cuePivoty, bool debug) {
    detail::EvaluationMemo::Outcome& o = *e.outcome;
    e.left = EvaluateAI(force, ballx, bally, elevation, cuePivotx, cuePivoty, o.my, o.ene);
    // Taken before anything else can draw, because a replay resumes the generator from exactly
    // this value.
    o.randAfter = Phy().randNow;
    Simulator& sim = *_physicsPredictionManager;
    if (EnableScoreLog || debug) {
        for (size_t k = 0; k < sim.ballsListener.size(); ++k) {
            const std::string hole = Num(sim.ballsListener[k]->pocketId);
            if (EnableScoreLog) {
                GameDebugUtils::AppendLog("AIScore",
                                          {"[AIScore] ballId ", Num(static_cast<int>(k)), " in to hole ", hole});
            }
            if (debug) {
                Engine::Debug::Log("[AiBattle] ballId " + Num(static_cast<int>(k)) + " in to hole " + hole);
            }
        }
    }
    // Asked after the shot, so these are the targets for the player's next shot, whereas
    // targetList still describes the current one.
    e.targets = sim.GetTargetBalls(PlayerId);
    o.foul = preIsFoul(debug);
    o.mission = missionRemainCount > 0 && IsMissionRound && MissionShot(e.targets);
    o.hasRightBallInPocket = sim.gameState().hasRightBallInPocket;
    if (EnableScoreLog) {
        GameDebugUtils::AppendLog("AIScore", {"[AIScore] PlayerId ", Num(PlayerId), " ai myBallInHole =  ", Num(o.my),
                                              " eneballinhole = ", Num(o.ene), " IsFoul =  ", Num(o.foul)});
    }
    if (debug) {
        Engine::Debug::Log("[AiBattle] " + Num(PlayerId) + " ai myBallInHole = " + Num(o.my) +
                           " eneballinhole = " + Num(o.ene) + " IsFoul = " + Num(o.foul));
    }
    // ScoreEvaluation reads the pocket list and the odds only for a pot without a foul, so they
    // are not gathered otherwise.
    if (o.foul != 0 || !o.hasRightBallInPocket) {
        return;
    }
    for (const auto& ball : sim.ballsListener) {
        // Stored by position in ballsListener and later looked up by ball ID, which relies on the
        // two being equal.
        o.pocketIds.push_back(ball->pocketId);
    }
    const auto& states = sim.gameLogic->BallsState;
    for (size_t i = 0; i < states.size(); ++i) {
        if (PocketedThisShot(static_cast<int>(i))) {
            // One entry per flag per ball fallen in this shot, in draw order. A ball that is both
            // a combination and a bank adds two entries.
            ForEachSpecialFlag(states[i], *this, [&](float probability) { o.specialOdds.push_back(probability); });
        }
    }
}

// Turns an outcome into points. A shot with no foul and no pot keeps the base score; a foul loses
// hundreds; a legal pot gains 100 and is then adjusted for the position left, the clusters, the
// named pocket and special shots.
float AIBase::ScoreEvaluation(float score, Evaluation& e, int ballId, int pocketId, bool debug) {
    detail::EvaluationMemo::Outcome& o = *e.outcome;
    float result = score;
    if (o.foul != 0) {
        // With base 0, foul 1, one opposing ball and two own balls down, this gives 0 - (200 + 1 -
        // 2) = -199, and the bonus below lifts it to -194. Foul 2 costs about 400.
        result = score - static_cast<float>(o.foul * 200 + o.ene - o.my);
        if (o.my >= 1) {
            result += 5.0f;
        }
    } else if (o.hasRightBallInPocket) {
        result += 100.0f;
        if (o.mission) {
            result += 100.0f;
        }
        if (IsFirstAI) {
            // Outweighs the 100 points for potting: without a mission, 0 + 100 - 200 = -100 ranks
            // a potting shot below a legal one that pots nothing, before the later terms.
            result -= 200.0f;
        }
        if (AI_Evaluate >= 2 && P::AIEvaluateSwitch > 0) {
            // Only a fresh evaluation has the ball lists. The value is stored in the outcome, and
            // a replay adds the stored number.
            if (e.fresh) {
                o.preShot = preShotCalculate(e.left, e.targets, debug);
            }
            result += o.preShot;
        }
        if (EnableScoreLog) {
            GameDebugUtils::AppendLog("AIScore", {"[AIScore] pre PlayerId ", Num(PlayerId), " score =  ", Num(result)});
        }
        if (debug) {
            Engine::Debug::Log("[AiBattle] " + Num(PlayerId) + "  score = " + Num(result));
        }
        if (e.fresh) {
            o.disVariance = DisVariance(e.left, e.targets);
        }
        // The value is zero or negative for a non-negative AI_Punch, so subtracting it rewards a
        // spread-out table: with AI_Punch 4 and all balls far apart, it adds 20.
        result -= o.disVariance;
        if (EnableScoreLog) {
            GameDebugUtils::AppendLog("AIScore",
                                      {"[AIScore] DisVariance PlayerId ", Num(PlayerId), " score =  ", Num(result)});
        }
        if (debug) {
            Engine::Debug::Log("[AiBattle] " + Num(PlayerId) + "  score = " + Num(result));
        }
        // True when the named ball went into the named pocket. The bounds check comes first
        // because ballId is -1 when the candidate has no ball.
        const bool named = ballId >= 0 && static_cast<size_t>(ballId) < o.pocketIds.size() &&
                           o.pocketIds[static_cast<size_t>(ballId)] == pocketId;
        // The explicit test of pocketId keeps a candidate without a pocket from matching a ball
        // whose stored pocket is also -1.
        if (ballId == -1 || pocketId == -1 || !named) {
            result -= 30.0f;
        }
        Physics::Physics& phy = Phy();
        for (const float probability : o.specialOdds) {
            // At 30 percent, a draw of 4500 gives 0.45 > 0.30 and the penalty applies. Every entry
            // draws, even after an earlier penalty, so the number of draws equals the number of
            // flags.
            if (phy.getRand(0.0f, 10000.0f) / 10000.0f > probability / 100.0f) {
                result += SpecialShotPenaltyScore;
            }
        }
    }
    if (EnableScoreLog) {
        GameDebugUtils::AppendLog("AIScore", {"[AIScore] Final PlayerId ", Num(PlayerId), " score =  ", Num(result)});
        GameDebugUtils::AppendLog(
            "AIScore", {"[AIScore] DisVariance PlayerId ", Num(PlayerId), " ai targetList =  ", Ids(targetList)});
    }
    if (debug) {
        Engine::Debug::Log("[AiBattle] " + Num(PlayerId) + "  score = " + Num(result));
        Engine::Debug::Log("[AiBattle] " + Num(PlayerId) + "  ai targetList = " + Ids(targetList));
    }
    return result;
}

// Grades the state left by the last evaluation. It assumes a foul and clears it only when the cue
// ball hit some ball, hit a right ball and stayed on the table.
int AIBase::preIsFoul(bool debug) {
    const Rule::EightBallGameState& s = _physicsPredictionManager->gameState();
    int foul = 1;
    if (s.cueBallHasHitSomeBall && s.cueBallHasHitRightBall) {
        foul = s.cueBallInPocket ? 1 : 0;
    }
    // Raises the grade to 2 when the black fell together with another foul, or while the player's
    // first target is still another ball. With ball 3 first in targetList, potting the black after
    // a legal hit turns 0 into 2.
    if (PlayModeController::isEightBall() && s.blackBallInPocketFoul &&
        (foul == 1 || (!targetList.empty() && !Rule::BallRuleHelper::isBlackBall(*targetList.front())))) {
        foul = 2;
    }
    if (debug) {
        const std::string who = "[AiBattle] " + Num(PlayerId);
        Engine::Debug::Log(who + "  ai foul hasRightBallInPocket = " + Bool(s.hasRightBallInPocket));
        Engine::Debug::Log(who + "  ai foul cueBallInPocket = " + Bool(s.cueBallInPocket));
        Engine::Debug::Log(who + "  ai foul cueBallHasHitRightBall = " + Bool(s.cueBallHasHitRightBall));
        Engine::Debug::Log(who + "  ai foul cueBallHasHitSomeBall = " + Bool(s.cueBallHasHitSomeBall));
        Engine::Debug::Log(who + "  ai foul blackBallInPocketFoul = " + Bool(s.blackBallInPocketFoul));
    }
    return foul;
}

// Values the position left for the next shot: 100 plus the best cut cosine if a target can be
// potted, 50 if one can at least be hit directly, and 0 otherwise.
float AIBase::preShotCalculate(const std::vector<BallListener*>& ballList, const std::vector<BallListener*>& targets,
                               bool debug) {
    if (targets.empty() || ballList.empty()) {
        return 0.0f;
    }
    // Outside eight-ball only the first target is examined. Both lists were checked for being
    // empty above, so index 0 exists.
    const size_t considered = PlayModeController::isEightBall() ? targets.size() : 1;
    if (AI_Evaluate == 3 && P::AIEvaluateSwitch > 0 && _tableData != nullptr) {
        float best = 0.0f;
        bool any = false;
        for (size_t t = 0; t < considered; ++t) {
            const auto& pockets = _tableData->PocketListeners;
            for (size_t k = 0; k < pockets.size(); ++k) {
                float score = 0.0f;
                // Receives the contact point CalculateShotScore works out; it is not used here.
                float3 pos;
                if (CalculateShotScore(*targets[t], pockets[k], ballList, ballList.front()->PhysicsPosition, score,
                                       pos)) {
                    // Kept apart from best because a pot can exist with a score of 0, and that
                    // must still earn the 100.
                    any = true;
                    best = std::max(best, score);
                    if (debug) {
                        Engine::Debug::Log("preShotCalculate canInHole = " + Num(static_cast<int>(k)) +
                                           " ball = " + Num(targets[t]->ID) + " score = " + Num(score));
                    }
                }
            }
        }
        if (debug) {
            Engine::Debug::Log(std::string("preShotCalculate flag = ") + Bool(any) + " score = " + Num(best));
        }
        if (any) {
            // A straight pot gives 101 and a 60 degree cut 100.5, so any available pot beats the
            // 50 for a mere hit.
            return best + 100.0f;
        }
    }
    // Reached when AI_Evaluate is below 3 or no pot was found. The first target with an open
    // window settles it.
    for (size_t t = 0; t < considered; ++t) {
        const float2 window = CanHitBall(*targets[t], ballList);
        if (window.x < window.y) {
            return 50.0f;
        }
    }
    return 0.0f;
}

// Measures how closely the remaining balls crowd the targets. Despite its name it returns a scaled
// root of a mean, which ScoreEvaluation subtracts.
float AIBase::DisVariance(const std::vector<BallListener*>& ballList, const std::vector<BallListener*>& targets) const {
    float sum = 0.0f;
    int count = 0;
    for (const BallListener* b : ballList) {
        for (const BallListener* t : targets) {
            if (b->ID == 0 || t->ID == 0 || b->ID == t->ID) {
                continue;
            }
            // Close pairs count almost 1 and pairs a unit or more apart count 0. A pair of two
            // targets is met twice, once from each side.
            sum += std::max(1.0f - Engine::lengthsq(b->PhysicsPosition - t->PhysicsPosition), 0.0f);
            count += 1;
        }
    }
    // Without any pair the sum is 0 and is used as it is, which avoids dividing by zero and gives
    // the same value as a fully spread table.
    const float mean = count > 0 ? sum / static_cast<float>(count) : sum;
    // A mean of 0.25 with AI_Punch 2 gives (0.5 - 1) x 2 x 5 = -5, which raises the final score by
    // 5. An AI_Punch of 0 switches the term off.
    return (std::sqrt(mean) - 1.0f) * static_cast<float>(AI_Punch) * 5.0f;
}

// Scores one candidate and keeps it in maxAISolve if it beats the best so far. The phi argument is
// ignored, since candidates are evaluated with a level cue. The return value is true whether or
// not the candidate won.
bool AIBase::UpdateSolve(float score, float shotPower, float2 cueDisplacement, float /*phi*/, float3 cuePivot,
                         int holeID, BallListener* ball) {
    TestEvaluateCount += 1;
    // The cue direction is handed over with z first and x second. The tiny random amount breaks
    // ties between otherwise equal candidates and is drawn for losing ones too.
    const float s = preScoreCalculate(score, shotPower, cueDisplacement.x, cueDisplacement.y, 0.0f, cuePivot.z,
                                      cuePivot.x, ball != nullptr ? ball->ID : -1, false, holeID) +
                    Phy().getRand(-1e-6f, 1e-6f);
    if (s > maxAISolve.score) {
        maxAISolve.holeId = holeID;
        maxAISolve.targetBall = ball;
        maxAISolve.score = s;
        maxAISolve.power = shotPower;
        maxAISolve.cuePivot = cuePivot;
        maxAISolve.cueDisplacement = cueDisplacement;
    }
    return true;
}

// Adds the current best to the assistant's suggestions. Candidates without a target ball or with
// less than 10 points are dropped, as are ones equal to a suggestion already in the list.
void AIBase::AddMaxAISolve() {
    if (!isAutoAim || !maxAISolves || maxAISolve.targetBall == nullptr || maxAISolve.score < 10.0f) {
        return;
    }
    for (const MaxAISolve& kept : *maxAISolves) {
        if (kept.Equals(maxAISolve)) {
            return;
        }
    }
    maxAISolves->push_back(maxAISolve.Copy());
}

// Judges the shot the simulator played last, so it must directly follow that evaluation. The hit
// must be legal, the cue ball must reach a ball first, and every special pot must pass its odds.
bool AIBase::AcceptErrorCandidate() {
    Simulator& sim = *_physicsPredictionManager;
    const Rule::EightBallGameState& s = sim.gameState();
    if (!s.cueBallHasHitRightBall || s.foulReason >= 1) {
        return false;
    }
    // The cue ball's first recorded contact must be a ball: a cue ball without events fails.
    const int count =
        std::min(sim.predictionEventIndex + sim.predictionEventCountPerT, static_cast<int>(sim.events.size()));
    bool firstIsBall = false;
    for (int i = 0; i < count; ++i) {
        const auto& e = *sim.events[static_cast<size_t>(i)];
        // The cue ball may be on either side of a ball contact, so an event that names it as the
        // target counts as well.
        const bool cueBall = e.ballId == 0 || (e.eventType == BallEventType::BallHitBall && e.targetId == 0);
        if (cueBall) {
            // Only the first event of the cue ball decides: touching anything other than a ball
            // beforehand leaves this false and rejects the candidate.
            firstIsBall = e.eventType == BallEventType::BallHitBall;
            break;
        }
    }
    if (!firstIsBall) {
        return false;
    }
    Physics::Physics& phy = Phy();
    const auto& states = sim.gameLogic->BallsState;
    for (size_t i = 0; i < states.size(); ++i) {
        if (!PocketedThisShot(static_cast<int>(i))) {
            continue;
        }
        bool pass = true;
        ForEachSpecialFlag(states[i], *this, [&](float probability) {
            // Drawing stops at the first failure, unlike in ScoreEvaluation where every flag
            // draws. Two flags at 50 percent therefore pass together about one time in four.
            if (pass && !(phy.getRand(0.0f, 10000.0f) / 10000.0f <= probability / 100.0f)) {
                pass = false;
            }
        });
        if (!pass) {
            return false;
        }
    }
    return true;
}

// True when one and the same ball belongs to the player's group, fell in this shot, went into a
// mission pocket and shows the required shot types.
bool AIBase::MissionShot(const std::vector<BallListener*>& /*targets*/) {
    if (_physicsPredictionManager == nullptr) {
        return false;
    }
    const auto& states = _physicsPredictionManager->gameLogic->BallsState;
    for (size_t i = 0; i < states.size(); ++i) {
        const int id = static_cast<int>(i);
        if (InPlayerGroup(id) && PocketedThisShot(id) && MissionPokect(states[i].InPocket) && MissionType(id)) {
            return true;
        }
    }
    return false;
}

bool AIBase::MissionPokect(int pocketId) const {
    // An empty pocket list matches nothing, so a mission without pockets cannot be fulfilled.
    return std::find(missionPocketIds.begin(), missionPocketIds.end(), pocketId) != missionPocketIds.end();
}

// Every listed kind has to show on this ball: a bank plus a combination needs both flags. An empty
// list is satisfied by any valid ball. The simulator must exist, which MissionShot checks
// beforehand.
bool AIBase::MissionType(int Ballid) const {
    const auto& states = _physicsPredictionManager->gameLogic->BallsState;
    if (Ballid < 0 || static_cast<size_t>(Ballid) >= states.size()) {
        return false;
    }
    const BallStateData& s = states[static_cast<size_t>(Ballid)];
    for (ShotType kind : missionShotTypes) {
        bool shown = false;
        switch (kind) {
        case ShotType::None:
            // Accepts at once, without looking at the kinds after it. Kinds listed before it must
            // already have been shown, so the order of the list matters.
            return true;
        case ShotType::BankShot:
            shown = s.BankShot;
            break;
        case ShotType::CaromShot:
            shown = s.CaromShot;
            break;
        case ShotType::ComboShot:
            shown = s.ComboShot;
            break;
        case ShotType::KickShot:
            shown = s.KickShot;
            break;
        case ShotType::KissShot:
            shown = s.KissShot;
            break;
        }
        if (!shown) {
            return false;
        }
    }
    return true;
}

// Collects the shot types of the player's balls that fell in the shot the simulator holds now. The
// list is cleared first, so without a simulator it ends up empty instead of keeping the previous
// shot's types.
void AIBase::SaveShotTypeForChalk() {
    luaShotTypes.clear();
    if (_physicsPredictionManager == nullptr) {
        return;
    }
    const auto& states = _physicsPredictionManager->gameLogic->BallsState;
    for (size_t i = 0; i < states.size(); ++i) {
        const int id = static_cast<int>(i);
        if (!InPlayerGroup(id) || !PocketedThisShot(id)) {
            continue;
        }
        const BallStateData& s = states[i];
        // Entries are not merged: two banked balls put BankShot in the list twice, and one ball
        // can add several kinds.
        if (s.BankShot) {
            luaShotTypes.push_back(ShotType::BankShot);
        }
        if (s.CaromShot) {
            luaShotTypes.push_back(ShotType::CaromShot);
        }
        if (s.ComboShot) {
            luaShotTypes.push_back(ShotType::ComboShot);
        }
        if (s.KickShot) {
            luaShotTypes.push_back(ShotType::KickShot);
        }
    }
}

} // namespace Voru::Core::AI
