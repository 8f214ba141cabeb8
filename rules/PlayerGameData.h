#pragma once

#include <string>
#include <vector>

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

    bool operator==(const PlayerGameData&) const = default;

private:
    bool isStripes = true;
};

} // namespace Voru::Core::Rule
