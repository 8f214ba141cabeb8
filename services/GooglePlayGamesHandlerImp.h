#pragma once

// The Play Games handler start-up installs: each answer goes to its function under
// "GooglePlayGamesUtils" once the script host has loaded its scripts (an answer at
// launch arrives before them), one frame check at a time. Main thread.

#include "services/IGooglePlayGamesHandler.h"

class GooglePlayGamesHandlerImp : public IGooglePlayGamesHandler {
public:
    void OnAuthentication(int status) override;
    void OnServerSideAccess(S authCode, const std::vector<std::string>& scopes) override;
    void OnAchievemenProgress(S achievementID, bool isSuccess) override;
    void OnIncrementAchievement(S achievementID, bool isSuccess) override;
    void OnSetStepsAtLeast(S achievementID, bool isSuccess) override;
    void OnSavedGameSelected(S uiTitle, int status) override;
    void OnOpenSavedGame(S filename, int status) override;
    void OnSaveGame(S filename, int status) override;
    void OnLoadGameData(S filename, int status, const std::vector<std::uint8_t>& data) override;
    void OnDeleteGameData(S filename, int status) override;
    void OnReportScore(S board, bool isSuccess) override;
    void OnLoadScores(const GoogleLeaderboardScoreData& data) override;
    void OnNextPage(const GoogleLeaderboardScoreData& data) override;
    void OnAskForLoadFriendsResolution(int status) override;
    void OnLoadFriends(int status) override;
    void OnLoadMoreFriends(int status) override;
    void OnShowCompareProfileWithAlternativeNameHintsUI(S mFirstFriendId, int status) override;
};
