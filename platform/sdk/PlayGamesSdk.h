#pragma once

// The Play Games plug-in (beyond activation and authentication at launch) as a stand-in
// a test drives: every call is recorded as one line ("LoadScores board 0 25 1 2") and
// answered at once with what `answers` holds, as from the plug-in's own thread.
// Saved games keep their bytes by file name; leaderboards answer from `answers.boards`
// by id, the next page from `answers.nextPages` by token.

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/sdk/CallLog.h"

namespace Sdk {

struct PlayGamesSavedGame {
    std::string Filename;
    bool IsOpen = false;
    double TotalTimePlayedSeconds = 0;
    std::string Description;
};

// A metadata update: what a commit changes.
struct PlayGamesMetadataUpdate {
    double playedTimeSeconds = 0;
    std::string description;
    std::vector<std::uint8_t> coverImagePng;
};

struct PlayGamesScore {
    std::string leaderboardId;
    std::int64_t value = 0;
    int rank = 0;
    std::string userId;
    std::string formattedValue;
    std::int64_t dateUnixMilliseconds = 0;
};

struct PlayGamesScoreData {
    std::string id;
    int status = 0;
    std::uint64_t approximateCount = 0;
    std::string title;
    PlayGamesScore playerScore;
    std::vector<PlayGamesScore> scores;
    std::string nextPageToken;
};

class PlayGamesSdk {
public:
    struct Answers {
        int authStatus = 0;
        bool authenticated = false;
        std::string userId, userImageUrl;
        std::string serverAuthCode;
        std::vector<std::string> grantedScopes;
        bool achievementSuccess = true;
        int selectStatus = 0;
        PlayGamesSavedGame selected;
        int openStatus = 0;
        int commitStatus = 0;
        int readStatus = 0;
        bool reportSuccess = true;
        std::map<std::string, PlayGamesScoreData> boards;
        std::map<std::string, PlayGamesScoreData> nextPages;
        int friendsStatus = 0;
        int lastLoadFriendsStatus = 0;
    };

    using StatusDone = std::function<void(int status)>;
    using SuccessDone = std::function<void(bool success)>;
    using GameDone = std::function<void(int status, PlayGamesSavedGame game)>;

    static bool IsAuthenticated();
    static std::string GetUserId();
    static std::string GetUserImageUrl();
    static void ManuallyAuthenticate(StatusDone done);
    static void RequestServerSideAccess(bool forceRefreshToken, const std::vector<std::string>& scopes,
                                        std::function<void(std::string code, std::vector<std::string> granted)> done);
    static void ReportProgress(const std::string& id, double progress, SuccessDone done);
    static void IncrementAchievement(const std::string& id, int steps, SuccessDone done);
    static void SetStepsAtLeast(const std::string& id, int steps, SuccessDone done);
    static void RevealAchievement(const std::string& id, SuccessDone done);
    static void ShowAchievementsUI();
    static void ShowSelectSavedGameUI(const std::string& title, unsigned maxDisplay, bool allowCreate, bool allowDelete,
                                      GameDone done);
    // Opens (creating when missing) with automatic conflict resolution; source and
    // strategy are the plug-in's numbers.
    static void OpenWithAutomaticConflictResolution(const std::string& filename, int source, int strategy,
                                                    GameDone done);
    static void CommitUpdate(const PlayGamesSavedGame& game, const PlayGamesMetadataUpdate& update,
                             const std::vector<std::uint8_t>& data, GameDone done);
    static void ReadBinaryData(const PlayGamesSavedGame& game,
                               std::function<void(int status, std::vector<std::uint8_t> data)> done);
    static void Delete(const PlayGamesSavedGame& game);
    static void ReportScore(std::int64_t score, const std::string& board, const std::string& tag, SuccessDone done);
    static void ShowLeaderboardUI(const std::string& board);
    static void ShowAllLeaderboardsUI();
    static void LoadScores(const std::string& id, int start, int rowCount, int collection, int timeSpan,
                           std::function<void(PlayGamesScoreData)> done);
    static void LoadMoreScores(const std::string& token, int rowCount, std::function<void(PlayGamesScoreData)> done);
    static void IncrementEvent(const std::string& id, unsigned steps);
    static int GetLastLoadFriendsStatus();
    static void AskForLoadFriendsResolution(StatusDone done);
    static void LoadFriends(int pageSize, bool forceReload, StatusDone done);
    static void LoadMoreFriends(int pageSize, StatusDone done);
    static void ShowCompareProfileWithAlternativeNameHintsUI(const std::string& playerId,
                                                             const std::string& otherPlayerInGameName,
                                                             const std::string& currentPlayerInGameName,
                                                             StatusDone done);

    // The stored saved games by name: their bytes, and the last commit's update.
    static std::map<std::string, std::vector<std::uint8_t>> SavedData();
    static PlayGamesMetadataUpdate LastUpdate();

    static Answers& answers();
    static std::vector<std::string> Calls();
    static void Reset();
};

} // namespace Sdk
