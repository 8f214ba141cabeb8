/*
 * Builds the player list and keeps turn and winner as flags on the players, not as a stored index,
 * so the lookups scan for the first flag set. InitPlayers has to come first: the other methods
 * work on the players that exist and none adds one.
 */
#include "rules/PlayerController.h"

#include <cassert>

namespace Voru::Core::Rule {

void PlayerController::InitPlayers(int count) {
    assert(count >= 0 && "InitPlayers: count must not be negative");
    // PlayersCount is static, so the latest call on any controller sets it for all of them.
    PlayersCount = count;
    Players.clear();
    Players.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        Players.emplace_back(i);
    }
}

PlayerGameData* PlayerController::CurrentPlayer() {
    for (auto& p : Players) {
        if (p.MyTurn) {
            return &p;
        }
    }
    return nullptr;
}

const PlayerGameData* PlayerController::CurrentPlayer() const {
    return const_cast<PlayerController*>(this)->CurrentPlayer();
}

PlayerGameData* PlayerController::GetWinner() {
    for (auto& p : Players) {
        if (p.IsWinner) {
            return &p;
        }
    }
    return nullptr;
}

// An id outside the list, such as -1, takes the turn from everyone, and CurrentPlayer then returns
// null.
void PlayerController::SetTurn(int turnId) {
    for (size_t i = 0; i < Players.size(); ++i) {
        Players[i].MyTurn = static_cast<int>(i) == turnId;
    }
}

void PlayerController::SetWinner(int playerId) {
    for (auto& p : Players) {
        p.IsWinner = p.PlayerId == playerId;
    }
}

void PlayerController::OnDeactive() {
    for (auto& p : Players) {
        p.OnDeactivate();
    }
}

// The list sizes stay: with two players here and one in src, player 1 keeps its record.
void PlayerController::CopyFrom(const PlayerController& src) {
    size_t n = Players.size() < src.Players.size() ? Players.size() : src.Players.size();
    for (size_t i = 0; i < n; ++i) {
        Players[i].CopyFrom(src.Players[i]);
    }
}

} // namespace Voru::Core::Rule
