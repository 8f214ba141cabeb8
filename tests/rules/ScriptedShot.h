#pragma once

// Scripted shots for the rule sets: contact lists fed to a rule object exactly as the
// simulators and playback feed it (moving ball first; cushions as boundary, corner or jaw
// contacts; pockets; then the all-stop), and the driver's part between shots.

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "physics/BallListener.h"
#include "physics/table/CornerListener.h"
#include "physics/table/PocketListener.h"
#include "rules/BaseGameLogic.h"

namespace RuleTest {

using Voru::Core::Physics::BallListener;
using Voru::Core::Physics::BallType;
using Voru::Core::Physics::CornerListener;
using Voru::Core::Physics::PocketListener;
using Voru::Core::Rule::BaseGameLogic;

// A six-pocket table as the rules see it: pocket p lies between cushions p − 1 and p,
// twelve cushion ends. The table outlives every rule object that observes it.
inline const std::vector<PocketListener>& SixPockets() {
    static const std::vector<PocketListener> pockets = [] {
        std::vector<PocketListener> v;
        for (int p = 0; p < 6; ++p) {
            PocketListener pocket;
            pocket.id = p;
            pocket.adjacentEdgeList = {(p + 5) % 6, p};
            v.push_back(pocket);
        }
        return v;
    }();
    return pockets;
}

inline const std::vector<CornerListener>& TwelveCorners() {
    static const std::vector<CornerListener> corners = [] {
        std::vector<CornerListener> v(12);
        for (int c = 0; c < 12; ++c) {
            v[static_cast<size_t>(c)].id = c;
        }
        return v;
    }();
    return corners;
}

// One contact, moving ball first.
struct Contact {
    enum Kind { Ball, Cushion, Corner, Jaw, Pocket } kind;
    int ball;
    int target; // other ball, cushion, corner id, jaw-edge id or pocket id
};

// The contacts of one shot to the rule object, in order, over balls indexed by id; a
// pocketed ball is marked out, and only the cue ball may report itself pocketed.
inline void FeedContacts(BaseGameLogic& rules, std::vector<BallListener>& balls, const std::vector<Contact>& contacts) {
    for (const Contact& c : contacts) {
        BallListener& b = balls[static_cast<size_t>(c.ball)];
        switch (c.kind) {
        case Contact::Ball:
            rules.OnBallHitBall(b, balls[static_cast<size_t>(c.target)]);
            break;
        case Contact::Cushion:
            rules.OnBallHitBoundary(b, c.target);
            break;
        case Contact::Corner:
            rules.OnBallHitCorner(b, c.target);
            break;
        case Contact::Jaw:
            rules.OnBallHitInBoundary(b, c.target);
            break;
        case Contact::Pocket: {
            bool cueOut = false;
            rules.OnBallInPocket(b, c.target, cueOut);
            EXPECT_EQ(cueOut, c.ball == 0);
            b.ballIsOut = true;
            break;
        }
        }
    }
}

// The sixteen physics balls with ids = numbers; the barrier ids get type Barrier.
struct Table {
    std::vector<BallListener> balls;

    explicit Table(const std::vector<int>& barriers = {}) : balls(16) {
        for (int i = 0; i < 16; ++i) {
            BallListener& b = balls[static_cast<size_t>(i)];
            b.ID = i;
            b.Number = i;
            b.Type = i == 0 ? BallType::Cue : BallType::Common;
        }
        for (int id : barriers) {
            balls[static_cast<size_t>(id)].Type = BallType::Barrier;
        }
    }

    // The match set-up: table links and ball types written into the rule records, new rack.
    void Prepare(BaseGameLogic& rules) const {
        rules.InitPockets(SixPockets());
        rules.InitCorners(TwelveCorners());
        for (size_t i = 0; i < rules.BallsState.size() && i < balls.size(); ++i) {
            rules.BallsState[i].Type = balls[i].Type;
        }
        rules.ReOpenTable(false);
        rules.SetTurn(0);
        rules.RoundId = 1; // shot 0 stands for the earlier shots of the rack (Pocketed)
    }

    // The contacts of one shot, in order (no reset, no all-stop).
    void Feed(BaseGameLogic& rules, const std::vector<Contact>& contacts) { FeedContacts(rules, balls, contacts); }

    // One whole shot as the driver runs it: reset, contacts, all-stop. Returns game over.
    bool Shoot(BaseGameLogic& rules, const std::vector<Contact>& contacts) {
        rules.ResetState();
        Feed(rules, contacts);
        return rules.OnAllBallStop();
    }

    // The driver between shots: the turn, a ball put back, the cue ball back on the table,
    // the next shot's number.
    void NextShot(BaseGameLogic& rules, int putBackId) {
        if (rules.GameState.needToChangeTurn) {
            rules.ChangeTurn();
        }
        if (rules.GameState.ResetBlackBall) {
            rules.BallsState[static_cast<size_t>(putBackId)].ReOpen();
            balls[static_cast<size_t>(putBackId)].ballIsOut = false;
        }
        balls[0].ballIsOut = false;
        rules.RoundId += 1;
    }

    // Balls taken off the table before the shot being judged (in shot 0).
    static void Pocketed(BaseGameLogic& rules, const std::vector<int>& ids) {
        for (int id : ids) {
            auto& rec = rules.BallsState[static_cast<size_t>(id)];
            rec.InPocket = 2;
            rec.HoleRound = 0;
            rec.HoleIndex = ++rules.GameState.CurrentHoleIndex;
        }
    }
};

// The expected verdict of a shot.
struct Verdict {
    int foulReason;
    bool cueBallInHand;
    bool needToChangeTurn;
    bool gameOver;
    int winner; // PlayerId of the winner when the game is over, −1 none
};

inline void ExpectVerdict(const BaseGameLogic& rules, bool gameOver, const Verdict& v) {
    const auto& gs = rules.GameState;
    EXPECT_EQ(gs.foulReason, v.foulReason);
    EXPECT_EQ(gs.cueBallInHand, v.cueBallInHand);
    EXPECT_EQ(gs.needToChangeTurn, v.needToChangeTurn);
    EXPECT_EQ(gameOver, v.gameOver);
    int winner = -1;
    for (const auto& p : rules.PlayerData.Players) {
        if (p.IsWinner) {
            winner = p.PlayerId;
            break;
        }
    }
    EXPECT_EQ(winner, v.winner);
}

// The table after the opening shot (the break, or a challenge's first shot).
inline void AfterBreak(BaseGameLogic& rules) {
    rules.GameState.tableIsOpened = false;
    rules.GameState.isBreak = false;
}

// Four balls reach a cushion after the cue ball opens the rack on the 1.
inline const std::vector<Contact> kOpenRack = {
    {Contact::Ball, 0, 1},    {Contact::Ball, 1, 2},    {Contact::Ball, 1, 3},   {Contact::Cushion, 2, 1},
    {Contact::Cushion, 3, 2}, {Contact::Cushion, 4, 4}, {Contact::Cushion, 5, 3}};

inline std::vector<Contact> Then(std::vector<Contact> first, const std::vector<Contact>& more) {
    first.insert(first.end(), more.begin(), more.end());
    return first;
}

// One row of a rule set's verdict table: set-up on the prepared rack, one shot, the
// verdict, and any further checks.
template <class Rules>
struct ScriptedCase {
    const char* name;
    std::function<void(Rules&)> setup;
    std::vector<Contact> contacts;
    Verdict verdict;
    std::function<void(const Rules&)> check;
};

template <class Rules>
void PrintTo(const ScriptedCase<Rules>& c, std::ostream* os) {
    *os << c.name;
}

// Test names of a verdict table: the rows' names.
struct CaseName {
    template <class Case>
    std::string operator()(const testing::TestParamInfo<Case>& info) const {
        return std::string(info.param.name);
    }
};

// A fresh rule object on a prepared table (barriers typed as given) judges one row.
template <class Rules>
void Judge(const ScriptedCase<Rules>& c, const std::vector<int>& barriers = {}) {
    Rules rules;
    Table table(barriers);
    table.Prepare(rules);
    if (c.setup) {
        c.setup(rules);
    }
    const bool over = table.Shoot(rules, c.contacts);
    ExpectVerdict(rules, over, c.verdict);
    if (c.check) {
        c.check(rules);
    }
}

} // namespace RuleTest
