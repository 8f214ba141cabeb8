/*
 * Stores each ball's replay text in PlayerPrefs under a key built from ball id and replay number,
 * so separate instances share the same data. Saves go to the number in the counter until
 * AddReplayDataCount moves it on, so the balls of one replay are saved before that call.
 */
#include "playback/ReplayManager.h"

#include "platform/engine/PlayerPrefs.h"

namespace BallVoru::Mechanics {

// The engine's preference store directly (the framework's typed wrapper forwards to it
// unchanged): playback stays below the framework core, so the script-free builds link it.
using Engine::PlayerPrefs;

namespace {
const std::string kReplayDataCount = "ReplayDataCount";
const std::string kBallsDataCount = "BallsDataCount";
} // namespace

std::string ReplayManager::ReplayKey(int ballId, int number) {
    return "ReplayData_" + std::to_string(ballId) + "_" + std::to_string(number);
}

int ReplayManager::GetReplayDataCount() const {
    return PlayerPrefs::GetInt(kReplayDataCount);
}

void ReplayManager::AddReplayDataCount() {
    PlayerPrefs::SetInt(kReplayDataCount, GetReplayDataCount() + 1);
}

int ReplayManager::GetBallsDataCount() const {
    return PlayerPrefs::GetInt(kBallsDataCount);
}

void ReplayManager::SaveReplay(int ballId, const std::string& date) {
    const int n = GetReplayDataCount();
    // Raised only by a larger id: saving balls 3, 7 and 5 leaves 7.
    if (PlayerPrefs::GetInt(kBallsDataCount) < ballId)
        PlayerPrefs::SetInt(kBallsDataCount, ballId);
    PlayerPrefs::SetString(ReplayKey(ballId, n), date);
}

std::string ReplayManager::GetReplay(int ballId, int number) const {
    return PlayerPrefs::GetString(ReplayKey(ballId, number));
}

void ReplayManager::DeleteReplayData() {
    const int count = GetReplayDataCount();
    for (int k = 0; k < count; ++k) {
        for (int b = 0; b < 16; ++b)
            PlayerPrefs::DeleteKey(ReplayKey(b, k));
        PlayerPrefs::DeleteKey("Impulse_" + std::to_string(k));
    }
    // With the key gone the count reads as 0, so the next saves are numbered from 0 again.
    PlayerPrefs::DeleteKey(kReplayDataCount);
}

} // namespace BallVoru::Mechanics
