#pragma once

#include <span>
#include <string>
#include <vector>

#include "physics/BallBase.h"
#include "physics/BallListener.h"
#include "platform/engine/LiveToken.h"
#include "rules/ChalkType.h"
#include "rules/PlayerScoreData.h"

namespace Voru::Core::Rule {

// One player of a game: turn, group, scores and the balls still to play.
class PlayerGameData {
public:
    PlayerGameData() = default;
    explicit PlayerGameData(int playerId) : PlayerId(playerId) {}

    int PlayerId = 0;         // 0 = the local (first) player, 1 = the opponent
    std::string Name;         // display name set by the scripts; empty until then
    std::vector<int> BallIds; // the player's balls still on the table
    bool IsWinner = false;
    bool MyTurn = false;
    bool IsBlack = false;   // the group is cleared, the player now plays the black
    bool IsCueBall = false; // pocketed the cue ball in the current shot
    Rule::PlayerScoreData PlayerScoreData;
    int PlayerScore = 0;     // points earned in this game (score mode)
    int TargetPocketId = -1; // called pocket, −1 none
    std::vector<ChalkType> ActiveChalks;

    // The group: the two flags are always opposite; a new player plays stripes.
    bool IsStripes() const { return isStripes; }
    bool IsSolids() const { return !isStripes; }
    void SetIsStripes(bool value) { isStripes = value; }
    void SetIsSolids(bool value) { isStripes = !value; }

    // As the constructor, but ActiveChalks, Name, PlayerScore and the win/turn flags stay.
    void Init(int playerId);
    // Back to a fresh player; PlayerScore, Name and ActiveChalks stay.
    void OnDeactivate();
    // Group, IsBlack, IsCueBall, IsWinner, MyTurn, BallIds, score values and TargetPocketId;
    // PlayerId, Name, PlayerScore and ActiveChalks are not copied.
    void CopyFrom(const PlayerGameData& src);
    std::vector<int> GetActiveBallsIds() const { return BallIds; }

    // Refills BallIds from the table's balls (indexed by id) by the current rule type:
    // eight-ball the player's group balls still in play, then [8] when hasType and none
    // is left; nine-ball and the challenges every non-barrier ball in play from id 1;
    // ten-ball and the daily challenge nothing. No balls: nothing changes.
    void SetActiveBalls(std::span<const Voru::Core::Physics::BallListener> balls, bool hasType);
    // The same over a list of balls held by pointer (none may be null).
    void SetActiveBalls(std::span<Voru::Core::Physics::BallListener* const> balls, bool hasType);

    // The ball is in the player's group; the black belongs to no group.
    static bool PlayerHasSomeBallType(const PlayerGameData& player, const Physics::BallBase& ball);

    bool operator==(const PlayerGameData&) const = default;

    // Scripts keep players that InitPlayers replaces: they watch this.
    Engine::LiveToken liveToken;

private:
    bool isStripes = true;
};

} // namespace Voru::Core::Rule
