#include "playback/ReplayManager.h"

#include "core/Tools/PlayerPrefsManager.h"

namespace BallVoru::Mechanics {

using Velmo::Core::Tools::PlayerPrefsManager;

namespace {
const std::string kReplayDataCount = "ReplayDataCount";
const std::string kBallsDataCount = "BallsDataCount";
} // namespace

std::string ReplayManager::ReplayKey(int ballId, int number) {
    return "ReplayData_" + std::to_string(ballId) + "_" + std::to_string(number);
}

int ReplayManager::GetReplayDataCount() const {
    return PlayerPrefsManager::GetInt(kReplayDataCount);
}

void ReplayManager::AddReplayDataCount() {
    PlayerPrefsManager::SetInt(kReplayDataCount, GetReplayDataCount() + 1);
}

int ReplayManager::GetBallsDataCount() const {
    return PlayerPrefsManager::GetInt(kBallsDataCount);
}

void ReplayManager::SaveReplay(int ballId, const std::string& date) {
    const int n = GetReplayDataCount();
    if (PlayerPrefsManager::GetInt(kBallsDataCount) < ballId)
        PlayerPrefsManager::SetInt(kBallsDataCount, ballId);
    PlayerPrefsManager::SetString(ReplayKey(ballId, n), date);
}

std::string ReplayManager::GetReplay(int ballId, int number) const {
    return PlayerPrefsManager::GetString(ReplayKey(ballId, number));
}

void ReplayManager::DeleteReplayData() {
    const int count = GetReplayDataCount();
    for (int k = 0; k < count; ++k) {
        for (int b = 0; b < 16; ++b)
            PlayerPrefsManager::Clear(ReplayKey(b, k));
        PlayerPrefsManager::Clear("Impulse_" + std::to_string(k));
    }
    PlayerPrefsManager::Clear(kReplayDataCount);
}

} // namespace BallVoru::Mechanics
