#pragma once

#include <vector>

#include "platform/engine/LiveToken.h"
#include "rules/PlayerGameData.h"

namespace Voru::Core::Rule {

// The players of one game, indexed by PlayerId.
class PlayerController {
public:
    std::vector<PlayerGameData> Players;
    static inline int PlayersCount = 0;

    // count new players with PlayerId 0..count−1.
    void InitPlayers(int count);

    // Null when there is no such player.
    PlayerGameData* MainPlayer() { return Players.empty() ? nullptr : &Players[0]; }
    const PlayerGameData* MainPlayer() const { return Players.empty() ? nullptr : &Players[0]; }
    PlayerGameData* OtherPlayer() { return Players.size() < 2 ? nullptr : &Players[1]; }
    const PlayerGameData* OtherPlayer() const { return Players.size() < 2 ? nullptr : &Players[1]; }
    // First player with MyTurn, or null.
    PlayerGameData* CurrentPlayer();
    const PlayerGameData* CurrentPlayer() const;
    // First player with IsWinner, or null.
    PlayerGameData* GetWinner();

    void SetTurn(int turnId);
    void SetWinner(int playerId);
    void OnDeactive();
    // Players present in both copy their records (PlayerGameData::CopyFrom).
    void CopyFrom(const PlayerController& src);

    bool operator==(const PlayerController&) const = default;

    // Scripts keep the players of rule objects that may be replaced: they watch this.
    Engine::LiveToken liveToken;
};

} // namespace Voru::Core::Rule
