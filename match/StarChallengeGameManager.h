#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "match/EightBallVoruGameManager.h"

// The star challenge: its rules, a layout from the scripts, no opponent (in every play
// mode the opponent's turn starts nothing) and no respotted ball.
class StarChallengeGameManager : public EightBallVoruGameManager {
public:
    // One entry of the scripts' layout: the texts of its "x" and "y".
    struct LayoutEntry {
        std::string x;
        std::string y;
    };
    // Entries in order; none for an entry that is not a table.
    using Layout = std::vector<std::optional<LayoutEntry>>;
    static constexpr int LayoutSlotCount = 15;

    // The layout of "GameLogicManager.GetStartBallPos", installed by the script layer;
    // none when the function is missing (or unset).
    static inline std::function<std::optional<Layout>()> GetStartBallPos;

    // The slot table of a layout: entry k fills slot k-1 with its whole numbers (an entry
    // that is not a table, or whose texts are not whole numbers, leaves (0,0); the latter
    // with an error naming it); at most 15 entries (more: the first 15, a warning). No
    // layout or an empty one: slots 0-9 the triangle's first ten, the others (0,0).
    static std::vector<float2> LayoutSlots(const std::optional<Layout>& layout);

    // One offset per object ball view, one position and rotation per view.
    void InitStartBallParamsArray() override;
    // The object balls 1 .. views-1 (barrier balls included) shuffled.
    std::vector<int> GenerateRamdomBallArray() override;
    // The rack of BallOrder on the scripts' layout; balls past the layout on the foot spot.
    void SetStartBallTriangleDataFromNetwork() override;
    void InitGameLogic() override;
    // AutoAimAI alone: the challenge player (no opponent) (none without a listener factory).
    void InitAI() override;
    bool OwnRackOrder() const override { return true; }
    void InitBallType() override;
    void StartCalculateAi() override {}
    void AllowStartAiShot() override {}
    void ResetBlackBall() override {}
    // Cue and barrier balls only.
    bool FindException(const BallListener& ball) override;

protected:
    // Balls off the permitted area and not in a pocket leave their pocket; nothing is respotted.
    void CheckBallsNeedReset() override;
};
