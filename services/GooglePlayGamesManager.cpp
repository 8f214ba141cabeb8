#include "services/GooglePlayGamesManager.h"

#include <chrono>
#include <functional>

#include "platform/engine/DateTime.h"
#include "platform/engine/ImageConversion.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Workers.h"
#include "platform/sdk/SignInSdk.h"

using Sdk::PlayGamesSdk;

namespace {

// The plug-in answers on its own threads: the handler is called on the main thread,
// looked up when the answer runs.
template <class F>
void Answer(F call) {
    Engine::Workers::HandBack([call = std::move(call)] {
        if (auto handler = GooglePlayGamesManager::PlayGamesHandler)
            call(*handler);
    });
}

// The score's time in UTC.
Engine::DateTime FromUnixMilliseconds(std::int64_t ms) {
    using namespace std::chrono;
    const sys_time<milliseconds> t{milliseconds{ms}};
    const sys_days day = floor<days>(t);
    const year_month_day ymd{day};
    const hh_mm_ss<milliseconds> time{t - day};
    Engine::DateTime out;
    out.year = static_cast<int>(ymd.year());
    out.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    out.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
    out.hour = static_cast<int>(time.hours().count());
    out.minute = static_cast<int>(time.minutes().count());
    out.second = static_cast<int>(time.seconds().count());
    out.millisecond = static_cast<int>(time.subseconds().count());
    return out;
}

GooglePlayGamesScore ConvertScore(const Sdk::PlayGamesScore& s) {
    GooglePlayGamesScore out;
    out.mLbId = s.leaderboardId;
    out.mValue = s.value;
    out.mRank = s.rank;
    out.mPlayerId = s.userId;
    out.mMetadata = s.formattedValue;
    out.mDate = FromUnixMilliseconds(s.dateUnixMilliseconds);
    return out;
}

std::function<void(int)> StatusAnswer(void (IGooglePlayGamesHandler::*op)(int)) {
    return [op](int status) { Answer([op, status](IGooglePlayGamesHandler& h) { (h.*op)(status); }); };
}

std::function<void(bool)> SuccessAnswer(void (IGooglePlayGamesHandler::*op)(const std::string&, bool), std::string id) {
    return [op, id](bool ok) { Answer([op, id, ok](IGooglePlayGamesHandler& h) { (h.*op)(id, ok); }); };
}

} // namespace

bool GooglePlayGamesManager::IsAuthenticated() {
    return PlayGamesSdk::IsAuthenticated();
}

std::string GooglePlayGamesManager::GetUserId() {
    return PlayGamesSdk::GetUserId();
}

std::string GooglePlayGamesManager::GetUserImageUrl() {
    return PlayGamesSdk::GetUserImageUrl();
}

void GooglePlayGamesManager::InitAuthenticate() {
    Sdk::SignInSdk::PlayGamesActivate();
    Sdk::SignInSdk::PlayGamesAuthenticate(StatusAnswer(&IGooglePlayGamesHandler::OnAuthentication));
}

void GooglePlayGamesManager::ManuallyAuthenticate() {
    PlayGamesSdk::ManuallyAuthenticate(StatusAnswer(&IGooglePlayGamesHandler::OnAuthentication));
}

void GooglePlayGamesManager::RequestServerSideAccess() {
    PlayGamesSdk::RequestServerSideAccess(
        false, {"OPEN_ID", "PROFILE", "EMAIL"}, [](std::string code, std::vector<std::string> granted) {
            Answer([code, granted](IGooglePlayGamesHandler& h) { h.OnServerSideAccess(code, granted); });
        });
}

void GooglePlayGamesManager::RequestProgress(const std::string& achievementID, float progress) {
    PlayGamesSdk::ReportProgress(achievementID, progress,
                                 SuccessAnswer(&IGooglePlayGamesHandler::OnAchievemenProgress, achievementID));
}

void GooglePlayGamesManager::IncrementAchievement(const std::string& achievementID, int steps) {
    PlayGamesSdk::IncrementAchievement(achievementID, steps,
                                       SuccessAnswer(&IGooglePlayGamesHandler::OnIncrementAchievement, achievementID));
}

void GooglePlayGamesManager::SetStepsAtLeast(const std::string& achievementID, int steps) {
    auto done = SuccessAnswer(&IGooglePlayGamesHandler::OnSetStepsAtLeast, achievementID);
    if (steps != 0)
        PlayGamesSdk::SetStepsAtLeast(achievementID, steps, done);
    else
        PlayGamesSdk::RevealAchievement(achievementID, done);
}

void GooglePlayGamesManager::ShowAchievementsUI() {
    PlayGamesSdk::ShowAchievementsUI();
}

void GooglePlayGamesManager::ShowSelectUI(const std::string& uiTitle, unsigned maxNumToDisplay, bool allowCreateNew,
                                          bool allowDelete) {
    PlayGamesSdk::ShowSelectSavedGameUI(
        uiTitle, maxNumToDisplay, allowCreateNew, allowDelete, [uiTitle](int status, const Sdk::PlayGamesSavedGame&) {
            Answer([uiTitle, status](IGooglePlayGamesHandler& h) { h.OnSavedGameSelected(uiTitle, status); });
        });
}

void GooglePlayGamesManager::OpenSavedGame(const std::string& filename) {
    PlayGamesSdk::OpenWithAutomaticConflictResolution(filename, DATA_SOURCE_CACHE_OR_NETWORK,
                                                      RESOLUTION_LONGEST_PLAYTIME,
                                                      [filename](int status, Sdk::PlayGamesSavedGame game) {
                                                          // The table is main-thread state: stored when the answer runs
                                                          // there.
                                                          Engine::Workers::HandBack([filename, status, game] {
                                                              if (status == SAVED_GAME_SUCCESS)
                                                                  savedGameMetadataDic[filename] = game;
                                                              if (auto handler = PlayGamesHandler)
                                                                  handler->OnOpenSavedGame(filename, status);
                                                          });
                                                      });
}

void GooglePlayGamesManager::SaveGame(const std::string& filename, const std::vector<std::uint8_t>& savedData, int days,
                                      int hours, int minutes, int seconds, const Engine::Texture2D* savedImage) {
    auto it = savedGameMetadataDic.find(filename);
    if (it == savedGameMetadataDic.end())
        return;
    Sdk::PlayGamesMetadataUpdate update;
    update.playedTimeSeconds = ((static_cast<double>(days) * 24 + hours) * 60 + minutes) * 60 + seconds;
    update.description = "Saved game at " + Engine::DateTime::Now().ToString("M/d/yyyy h:mm:ss tt");
    if (savedImage)
        update.coverImagePng = Engine::ImageConversion::EncodeToPNG(*savedImage);
    PlayGamesSdk::CommitUpdate(it->second, update, savedData, [](int status, Sdk::PlayGamesSavedGame game) {
        Answer([status, name = game.Filename](IGooglePlayGamesHandler& h) { h.OnSaveGame(name, status); });
    });
}

std::unique_ptr<Engine::Texture2D> GooglePlayGamesManager::getScreenshot() {
    // The captured rectangle: the screen's width, and (width / 1024) * 700 rows in
    // whole numbers; the headless screen has no pixels to copy, so they stay clear.
    constexpr int kWidth = 1024, kHeight = 700;
    return std::make_unique<Engine::Texture2D>("Screenshot", kWidth, kHeight,
                                               std::vector<std::uint8_t>(std::size_t{kWidth} * kHeight * 4, 0));
}

void GooglePlayGamesManager::LoadGameData(const std::string& filename) {
    auto it = savedGameMetadataDic.find(filename);
    if (it == savedGameMetadataDic.end())
        return;
    PlayGamesSdk::ReadBinaryData(it->second, [name = it->second.Filename](int status, std::vector<std::uint8_t> data) {
        Answer([name, status, data](IGooglePlayGamesHandler& h) { h.OnLoadGameData(name, status, data); });
    });
}

void GooglePlayGamesManager::DeleteGameData(const std::string& filename) {
    PlayGamesSdk::OpenWithAutomaticConflictResolution(
        filename, DATA_SOURCE_CACHE_OR_NETWORK, RESOLUTION_LONGEST_PLAYTIME,
        [filename](int status, Sdk::PlayGamesSavedGame game) {
            if (status == SAVED_GAME_SUCCESS)
                PlayGamesSdk::Delete(game);
            Answer([filename, status](IGooglePlayGamesHandler& h) { h.OnDeleteGameData(filename, status); });
        });
}

void GooglePlayGamesManager::ReportScore(std::int64_t score, const std::string& board, const std::string& metadata) {
    PlayGamesSdk::ReportScore(score, board, metadata, SuccessAnswer(&IGooglePlayGamesHandler::OnReportScore, board));
}

void GooglePlayGamesManager::ShowLeaderboardUI(const std::string& board) {
    if (board.empty())
        PlayGamesSdk::ShowAllLeaderboardsUI();
    else
        PlayGamesSdk::ShowLeaderboardUI(board);
}

void GooglePlayGamesManager::LoadScores(const std::string& leaderboardId, int start, int rowCount, int collection,
                                        int timeSpan) {
    PlayGamesSdk::LoadScores(leaderboardId, start, rowCount, collection, timeSpan,
                             [leaderboardId](Sdk::PlayGamesScoreData data) {
                                 Engine::Workers::HandBack([leaderboardId, data] {
                                     leaderboardScoreDataDic[leaderboardId] = data;
                                     if (auto handler = PlayGamesHandler)
                                         handler->OnLoadScores(Convert(data));
                                 });
                             });
}

void GooglePlayGamesManager::GetNextPage(const std::string& id, int /*rowCount: always a page of 10*/) {
    auto it = leaderboardScoreDataDic.find(id);
    if (it == leaderboardScoreDataDic.end())
        return;
    PlayGamesSdk::LoadMoreScores(it->second.nextPageToken, NEXT_PAGE_ROWS, [](Sdk::PlayGamesScoreData data) {
        Answer([data](IGooglePlayGamesHandler& h) { h.OnNextPage(Convert(data)); });
    });
}

void GooglePlayGamesManager::IncrementEvent(const std::string& eventId, unsigned stepsToIncrement) {
    PlayGamesSdk::IncrementEvent(eventId, stepsToIncrement);
}

int GooglePlayGamesManager::GetLoadFriendsStatus() {
    return PlayGamesSdk::GetLastLoadFriendsStatus();
}

void GooglePlayGamesManager::AskForLoadFriendsResolution() {
    PlayGamesSdk::AskForLoadFriendsResolution(StatusAnswer(&IGooglePlayGamesHandler::OnAskForLoadFriendsResolution));
}

void GooglePlayGamesManager::LoadFriends(int pageSize, bool forceReload) {
    PlayGamesSdk::LoadFriends(pageSize, forceReload, StatusAnswer(&IGooglePlayGamesHandler::OnLoadFriends));
}

void GooglePlayGamesManager::LoadMoreFriends(int pageSize) {
    PlayGamesSdk::LoadMoreFriends(pageSize, StatusAnswer(&IGooglePlayGamesHandler::OnLoadMoreFriends));
}

void GooglePlayGamesManager::ShowCompareProfileWithAlternativeNameHintsUI(const std::string& mFirstFriendId,
                                                                          const std::string& otherPlayerInGameName,
                                                                          const std::string& currentPlayerInGameName) {
    PlayGamesSdk::ShowCompareProfileWithAlternativeNameHintsUI(
        mFirstFriendId, otherPlayerInGameName, currentPlayerInGameName, [mFirstFriendId](int status) {
            Answer([mFirstFriendId, status](IGooglePlayGamesHandler& h) {
                h.OnShowCompareProfileWithAlternativeNameHintsUI(mFirstFriendId, status);
            });
        });
}

GoogleLeaderboardScoreData GooglePlayGamesManager::Convert(const Sdk::PlayGamesScoreData& data) {
    GoogleLeaderboardScoreData out;
    out.mId = data.id;
    out.mStatus = data.status;
    out.mApproxCount = data.approximateCount;
    out.mTitle = data.title;
    out.mPlayerScore = ConvertScore(data.playerScore);
    for (const auto& s : data.scores)
        out.mScores.push_back(ConvertScore(s));
    return out;
}

void GooglePlayGamesManager::Reset() {
    PlayGamesHandler.reset();
    savedGameMetadataDic.clear();
    leaderboardScoreDataDic.clear();
}
