#include "rules/PlayerGameData.h"

namespace Voru::Core::Rule {

void PlayerGameData::Init(int playerId) {
    PlayerId = playerId;
    IsBlack = false;
    IsCueBall = false;
    isStripes = true;
    BallIds.clear();
    PlayerScoreData = Rule::PlayerScoreData{};
    TargetPocketId = -1;
}

void PlayerGameData::OnDeactivate() {
    isStripes = true;
    IsWinner = false;
    MyTurn = false;
    IsBlack = false;
    IsCueBall = false;
    BallIds.clear();
    PlayerScoreData.Reset();
    TargetPocketId = -1;
}

void PlayerGameData::CopyFrom(const PlayerGameData& src) {
    isStripes = src.isStripes;
    IsBlack = src.IsBlack;
    IsCueBall = src.IsCueBall;
    IsWinner = src.IsWinner;
    MyTurn = src.MyTurn;
    BallIds = src.BallIds;
    PlayerScoreData.CopyFrom(src.PlayerScoreData);
    TargetPocketId = src.TargetPocketId;
}

} // namespace Voru::Core::Rule
