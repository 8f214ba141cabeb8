#pragma once

// Receiver of the Play Games answers; status numbers are the plug-in's own, passed
// through. Called on the main thread.

#include <cstdint>
#include <string>
#include <vector>

#include "services/GoogleLeaderboardScoreData.h"

class IGooglePlayGamesHandler {
public:
    using S = const std::string&;
    virtual ~IGooglePlayGamesHandler() = default;
    virtual void OnAuthentication(int status) = 0;
    virtual void OnServerSideAccess(S authCode, const std::vector<std::string>& scopes) = 0;
    virtual void OnAchievemenProgress(S achievementID, bool isSuccess) = 0;
    virtual void OnIncrementAchievement(S achievementID, bool isSuccess) = 0;
    virtual void OnSetStepsAtLeast(S achievementID, bool isSuccess) = 0;
    virtual void OnSavedGameSelected(S uiTitle, int status) = 0;
    virtual void OnOpenSavedGame(S filename, int status) = 0;
    virtual void OnSaveGame(S filename, int status) = 0;
    virtual void OnLoadGameData(S filename, int status, const std::vector<std::uint8_t>& data) = 0;
    virtual void OnDeleteGameData(S filename, int status) = 0;
    virtual void OnReportScore(S board, bool isSuccess) = 0;
    virtual void OnLoadScores(const GoogleLeaderboardScoreData& data) = 0;
    virtual void OnNextPage(const GoogleLeaderboardScoreData& data) = 0;
    virtual void OnAskForLoadFriendsResolution(int status) = 0;
    virtual void OnLoadFriends(int status) = 0;
    virtual void OnLoadMoreFriends(int status) = 0;
    virtual void OnShowCompareProfileWithAlternativeNameHintsUI(S mFirstFriendId, int status) = 0;
};
