/*
 * Sets up a star challenge on top of the eight-ball manager: ball order, rack positions, game
 * logic and the challenge player. Layout texts from the scripts pass through WholeNumber into a
 * slot table, which SetStartBallTriangleDataFromNetwork hands to the inherited rack placement.
 * BallOrder must have its final size before that call, since the table is widened to match it. A
 * bad layout entry costs its own slot and leaves the others intact.
 */
#include "match/StarChallengeGameManager.h"

#include <charconv>
#include <string_view>

#include "ai/StarChallengeAI.h"
#include "match/detail/ManagerParts.h"
#include "platform/engine/Debug.h"
#include "playback/Ball.h"
#include "rules/BallRuleHelper.h"
#include "rules/StarChallengeGameLogic.h"

using Voru::Core::Rule::BallRuleHelper;

namespace {

// A whole number, blanks around it allowed; none for anything else.
std::optional<int> WholeNumber(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    // std::from_chars accepts a minus sign but no plus, so the plus is removed here: " +12 " gives
    // 12.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end test refuses trailing text such as "12a" or "1.5"; a number too large for int sets
    // ec and gives none as well.
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

} // namespace

std::vector<Engine::float2> StarChallengeGameManager::LayoutSlots(const std::optional<Layout>& layout) {
    std::vector<float2> slots(LayoutSlotCount, float2{});
    if (!layout || layout->empty()) {
        for (int i = 0; i < 10; ++i) {
            slots[static_cast<size_t>(i)] = RackSlots[i];
        }
        return slots;
    }
    if (layout->size() > static_cast<size_t>(LayoutSlotCount)) {
        Engine::Debug::LogWarning("[StarChallenge] GameLogicManager.GetStartBallPos gave " +
                                  std::to_string(layout->size()) + " entries; the first 15 are used");
    }
    for (size_t k = 0; k < layout->size() && k < static_cast<size_t>(LayoutSlotCount); ++k) {
        const auto& entry = (*layout)[k];
        if (!entry) {
            continue;
        }
        const auto x = WholeNumber(entry->x);
        const auto y = WholeNumber(entry->y);
        if (!x || !y) {
            // The message counts entries from 1, as Lua does, so k = 0 is reported as entry 1.
            Engine::Debug::LogError("[StarChallenge] GameLogicManager.GetStartBallPos entry " + std::to_string(k + 1) +
                                    ": \"" + (x ? entry->y : entry->x) +
                                    "\" is not a whole number; the slot stays at (0,0)");
            continue;
        }
        slots[k] = {static_cast<float>(*x), static_cast<float>(*y)};
    }
    return slots;
}

void StarChallengeGameManager::InitStartBallParamsArray() {
    MatchDetail::SizeStartArraysByViews(*this);
}

std::vector<int> StarChallengeGameManager::GenerateRamdomBallArray() {
    const int views = static_cast<int>(MatchDetail::BallViewCount(*this));
    std::vector<int> order;
    // Index 0 is the cue ball and is left out: 16 views give 1 to 15, and one view or none gives
    // an empty order.
    for (int n = 1; n < views; ++n) {
        order.push_back(n);
    }
    Shuffle(order);
    return order;
}

void StarChallengeGameManager::SetStartBallTriangleDataFromNetwork() {
    // Calling an empty std::function would throw, so a missing script function is turned into "no
    // layout" here.
    std::vector<float2> slots = LayoutSlots(GetStartBallPos ? GetStartBallPos() : std::nullopt);
    // Balls past the layout's slots take (0,0): the foot spot.
    if (slots.size() < BallOrder.size()) {
        slots.resize(BallOrder.size(), float2{});
    }
    SetStartBallTriangleDataFromSlots(slots);
}

void StarChallengeGameManager::InitGameLogic() {
    GameLogic = std::make_unique<Voru::Core::Rule::StarChallengeGameLogic>();
}

void StarChallengeGameManager::InitBallType() {
    AssignBallTypes();
}

bool StarChallengeGameManager::FindException(const BallListener& ball) {
    return BallRuleHelper::isCueBall(ball) || BallRuleHelper::isBarrierBall(ball);
}

void StarChallengeGameManager::CheckBallsNeedReset() {
    for (BallVoru::Mechanics::Ball* view : ballViews) {
        if (view != nullptr && !view->inSpace() && !view->inPocket()) {
            view->OnState(BallVoru::Mechanics::BallState::ExitFromPocket);
        }
    }
}

void StarChallengeGameManager::InitAI() {
    // The old players go before the new one is made; when RetirePlayers returns false, no player
    // is made here.
    if (!RetirePlayers()) {
        return;
    }
    AutoAimAI = MatchDetail::MakePlayer<Voru::Core::AI::StarChallengeAI>(*this, NewAIListener());
}
