#pragma once

// Play Games services for the scripts: authentication and server-side access,
// achievements, events, saved games, leaderboards and friends. Every answer of the
// plug-in is moved to the main thread and given to PlayGamesHandler (dropped while it
// is unset). Saved games must be opened first: their metadata is kept by file name;
// a loaded leaderboard is kept by id for its next page.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Texture2D.h"
#include "platform/sdk/PlayGamesSdk.h"
#include "services/GoogleLeaderboardScoreData.h"
#include "services/IGooglePlayGamesHandler.h"

class GooglePlayGamesManager {
public:
    // The plug-in's saved-game request status of a success.
    static constexpr int SAVED_GAME_SUCCESS = 1;
    // Open: read from cache or network (0), keep the longest playtime (1).
    static constexpr int DATA_SOURCE_CACHE_OR_NETWORK = 0;
    static constexpr int RESOLUTION_LONGEST_PLAYTIME = 1;
    static constexpr int NEXT_PAGE_ROWS = 10;

    inline static std::shared_ptr<IGooglePlayGamesHandler> PlayGamesHandler;
    inline static std::map<std::string, Sdk::PlayGamesSavedGame> savedGameMetadataDic;
    inline static std::map<std::string, Sdk::PlayGamesScoreData> leaderboardScoreDataDic;

    static bool IsAuthenticated();
    static std::string GetUserId();
    static std::string GetUserImageUrl();
    // Activates the platform, then authenticates; OnAuthentication(status) follows.
    static void InitAuthenticate();
    static void ManuallyAuthenticate();
    static void RequestServerSideAccess();
    static void RequestProgress(const std::string& achievementID, float progress);
    static void IncrementAchievement(const std::string& achievementID, int steps);
    // steps 0 reveals the achievement.
    static void SetStepsAtLeast(const std::string& achievementID, int steps);
    static void ShowAchievementsUI();
    static void ShowSelectUI(const std::string& uiTitle, unsigned maxNumToDisplay, bool allowCreateNew,
                             bool allowDelete);
    static void OpenSavedGame(const std::string& filename);
    static void SaveGame(const std::string& filename, const std::vector<std::uint8_t>& savedData, int days, int hours,
                         int minutes, int seconds, const Engine::Texture2D* savedImage);
    static std::unique_ptr<Engine::Texture2D> getScreenshot();
    static void LoadGameData(const std::string& filename);
    static void DeleteGameData(const std::string& filename);
    static void ReportScore(std::int64_t score, const std::string& board, const std::string& metadata);
    static void ShowLeaderboardUI(const std::string& board);
    static void LoadScores(const std::string& leaderboardId, int start, int rowCount, int collection, int timeSpan);
    static void GetNextPage(const std::string& id, int rowCount);
    static void IncrementEvent(const std::string& eventId, unsigned stepsToIncrement);
    static int GetLoadFriendsStatus();
    static void AskForLoadFriendsResolution();
    static void LoadFriends(int pageSize, bool forceReload);
    static void LoadMoreFriends(int pageSize);
    static void ShowCompareProfileWithAlternativeNameHintsUI(const std::string& mFirstFriendId,
                                                             const std::string& otherPlayerInGameName,
                                                             const std::string& currentPlayerInGameName);

    static GoogleLeaderboardScoreData Convert(const Sdk::PlayGamesScoreData& data);
    static void Reset();
};
