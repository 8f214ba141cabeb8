/*
 * Keeps one process-wide state, made of a call log, the prepared answers, the saved bytes and the
 * last metadata update, and serves the static methods from it. A service call first writes its log
 * line, then takes what it needs from the state under the mutex, and last runs the caller's
 * callback on the same thread with the lock released, so a callback may call back into the class.
 * Plain getters read an answer and leave no log line. Saved bytes go in through CommitUpdate, come
 * out through ReadBinaryData or SavedData, and leave through Delete or Reset.
 */
#include "platform/sdk/PlayGamesSdk.h"

namespace Sdk {

namespace {
struct State {
    std::mutex mutex;
    CallLog log;
    PlayGamesSdk::Answers answers;
    // Keyed by file name, so a second successful commit to the same name replaces the earlier
    // bytes.
    std::map<std::string, std::vector<std::uint8_t>> saved;
    PlayGamesMetadataUpdate lastUpdate;
};
// Allocated once and never freed, so a call made while the program's static objects are being
// destroyed still finds a live state.
State& Shared() {
    static auto* s = new State();
    return *s;
}
void Record(std::string line) {
    Shared().log.Record(std::move(line));
}
// A copy of the answers, taken under the lock: callbacks run outside it.
PlayGamesSdk::Answers Now() {
    std::lock_guard lock(Shared().mutex);
    return Shared().answers;
}
// Skips an empty callback, since calling an empty std::function throws; callers that don't want
// the result may pass none.
template <class F, class... A>
void Answer(const F& done, A&&... args) {
    if (done)
        done(std::forward<A>(args)...);
}
} // namespace

bool PlayGamesSdk::IsAuthenticated() {
    return Now().authenticated;
}
std::string PlayGamesSdk::GetUserId() {
    return Now().userId;
}
std::string PlayGamesSdk::GetUserImageUrl() {
    return Now().userImageUrl;
}

void PlayGamesSdk::ManuallyAuthenticate(StatusDone done) {
    // Recorded before the answer, so the log shows this call ahead of whatever the callback itself
    // goes on to call.
    Record("ManuallyAuthenticate");
    Answer(done, Now().authStatus);
}

void PlayGamesSdk::RequestServerSideAccess(bool forceRefreshToken, const std::vector<std::string>& scopes,
                                           std::function<void(std::string, std::vector<std::string>)> done) {
    // The scopes follow the flag in the order given: force with scopes a and b is logged as
    // "RequestServerSideAccess force a b".
    std::string line = std::string("RequestServerSideAccess ") + (forceRefreshToken ? "force" : "noforce");
    for (const auto& s : scopes)
        line += " " + s;
    Record(line);
    // One copy serves both arguments, so the code and the scopes come from the same moment.
    const Answers a = Now();
    Answer(done, a.serverAuthCode, a.grantedScopes);
}

void PlayGamesSdk::ReportProgress(const std::string& id, double progress, SuccessDone done) {
    // std::to_string writes a double with six decimals, so a progress of 50 is logged as
    // "50.000000"; a test comparing lines has to spell it that way.
    Record("ReportProgress " + id + " " + std::to_string(progress));
    Answer(done, Now().achievementSuccess);
}

void PlayGamesSdk::IncrementAchievement(const std::string& id, int steps, SuccessDone done) {
    Record("IncrementAchievement " + id + " " + std::to_string(steps));
    Answer(done, Now().achievementSuccess);
}

void PlayGamesSdk::SetStepsAtLeast(const std::string& id, int steps, SuccessDone done) {
    Record("SetStepsAtLeast " + id + " " + std::to_string(steps));
    Answer(done, Now().achievementSuccess);
}

void PlayGamesSdk::RevealAchievement(const std::string& id, SuccessDone done) {
    Record("RevealAchievement " + id);
    Answer(done, Now().achievementSuccess);
}

void PlayGamesSdk::ShowAchievementsUI() {
    Record("ShowAchievementsUI");
}

void PlayGamesSdk::ShowSelectSavedGameUI(const std::string& title, unsigned maxDisplay, bool allowCreate,
                                         bool allowDelete, GameDone done) {
    // The two flags are written together without a space: title "Saves", at most 5, create allowed
    // and delete not, gives "ShowSelectSavedGameUI Saves 5 10".
    Record("ShowSelectSavedGameUI " + title + " " + std::to_string(maxDisplay) + " " + (allowCreate ? "1" : "0") +
           (allowDelete ? "1" : "0"));
    const Answers a = Now();
    Answer(done, a.selectStatus, a.selected);
}

void PlayGamesSdk::OpenWithAutomaticConflictResolution(const std::string& filename, int source, int strategy,
                                                       GameDone done) {
    Record("Open " + filename + " " + std::to_string(source) + " " + std::to_string(strategy));
    // The outcome rests on openStatus alone; the stored saves are not looked up, so a name that
    // was never committed opens just as well. With any status but 1 the callback still gets the
    // file name, with IsOpen false.
    const int status = Now().openStatus;
    PlayGamesSavedGame game;
    game.Filename = filename;
    game.IsOpen = status == 1;
    Answer(done, status, game);
}

void PlayGamesSdk::CommitUpdate(const PlayGamesSavedGame& game, const PlayGamesMetadataUpdate& update,
                                const std::vector<std::uint8_t>& data, GameDone done) {
    Record("CommitUpdate " + game.Filename);
    // Status, update and bytes are handled under one lock, and the block ends before the answer
    // because std::mutex is not recursive: a callback that reads the data back would otherwise
    // block on it.
    int status;
    {
        std::lock_guard lock(Shared().mutex);
        status = Shared().answers.commitStatus;
        // Kept whatever the status, so LastUpdate also shows the update of a commit that was
        // answered as failed. The bytes below are stored only for status 1, and since commitStatus
        // starts at 0, a test has to set it before anything is saved.
        Shared().lastUpdate = update;
        if (status == 1)
            Shared().saved[game.Filename] = data;
    }
    // The answered game is the caller's with the new played time and description put in, also when
    // the status reports a failure.
    PlayGamesSavedGame committed = game;
    committed.TotalTimePlayedSeconds = update.playedTimeSeconds;
    committed.Description = update.description;
    Answer(done, status, committed);
}

void PlayGamesSdk::ReadBinaryData(const PlayGamesSavedGame& game,
                                  std::function<void(int, std::vector<std::uint8_t>)> done) {
    Record("ReadBinaryData " + game.Filename);
    int status;
    std::vector<std::uint8_t> data;
    {
        std::lock_guard lock(Shared().mutex);
        // The status does not depend on whether the file exists: an unknown name gives readStatus
        // with empty data.
        status = Shared().answers.readStatus;
        if (auto it = Shared().saved.find(game.Filename); it != Shared().saved.end())
            data = it->second;
    }
    Answer(done, status, std::move(data));
}

void PlayGamesSdk::Delete(const PlayGamesSavedGame& game) {
    Record("Delete " + game.Filename);
    // Erasing a name that is not stored does nothing. There is no callback, so SavedData is the
    // way to see the result.
    std::lock_guard lock(Shared().mutex);
    Shared().saved.erase(game.Filename);
}

void PlayGamesSdk::ReportScore(std::int64_t score, const std::string& board, const std::string& tag, SuccessDone done) {
    Record("ReportScore " + std::to_string(score) + " " + board + " " + tag);
    Answer(done, Now().reportSuccess);
}

void PlayGamesSdk::ShowLeaderboardUI(const std::string& board) {
    Record("ShowLeaderboardUI " + board);
}

void PlayGamesSdk::ShowAllLeaderboardsUI() {
    Record("ShowAllLeaderboardsUI");
}

void PlayGamesSdk::LoadScores(const std::string& id, int start, int rowCount, int collection, int timeSpan,
                              std::function<void(PlayGamesScoreData)> done) {
    Record("LoadScores " + id + " " + std::to_string(start) + " " + std::to_string(rowCount) + " " +
           std::to_string(collection) + " " + std::to_string(timeSpan));
    const Answers a = Now();
    auto it = a.boards.find(id);
    // An unknown board gives default score data instead of an error. The id is then set to the
    // requested one in both cases, so a prepared board need not fill it in.
    PlayGamesScoreData data = it != a.boards.end() ? it->second : PlayGamesScoreData{};
    data.id = id;
    Answer(done, std::move(data));
}

void PlayGamesSdk::LoadMoreScores(const std::string& token, int rowCount,
                                  std::function<void(PlayGamesScoreData)> done) {
    Record("LoadMoreScores " + token + " " + std::to_string(rowCount));
    const Answers a = Now();
    // Pages are found by token only; rowCount is logged but does not shorten the page. An unknown
    // token gives default data, whose empty nextPageToken differs from no other field left at its
    // default.
    auto it = a.nextPages.find(token);
    Answer(done, it != a.nextPages.end() ? it->second : PlayGamesScoreData{});
}

void PlayGamesSdk::IncrementEvent(const std::string& id, unsigned steps) {
    Record("IncrementEvent " + id + " " + std::to_string(steps));
}

// Has an answer of its own, lastLoadFriendsStatus; the friends calls below answer friendsStatus
// and do not update it.
int PlayGamesSdk::GetLastLoadFriendsStatus() {
    return Now().lastLoadFriendsStatus;
}

void PlayGamesSdk::AskForLoadFriendsResolution(StatusDone done) {
    Record("AskForLoadFriendsResolution");
    Answer(done, Now().friendsStatus);
}

void PlayGamesSdk::LoadFriends(int pageSize, bool forceReload, StatusDone done) {
    Record("LoadFriends " + std::to_string(pageSize) + " " + (forceReload ? "1" : "0"));
    Answer(done, Now().friendsStatus);
}

void PlayGamesSdk::LoadMoreFriends(int pageSize, StatusDone done) {
    Record("LoadMoreFriends " + std::to_string(pageSize));
    Answer(done, Now().friendsStatus);
}

void PlayGamesSdk::ShowCompareProfileWithAlternativeNameHintsUI(const std::string& playerId,
                                                                const std::string& otherPlayerInGameName,
                                                                const std::string& currentPlayerInGameName,
                                                                StatusDone done) {
    Record("ShowCompareProfile " + playerId + " " + otherPlayerInGameName + " " + currentPlayerInGameName);
    Answer(done, Now().friendsStatus);
}

std::map<std::string, std::vector<std::uint8_t>> PlayGamesSdk::SavedData() {
    // Returns a copy, so later commits do not change a map the test already holds.
    std::lock_guard lock(Shared().mutex);
    return Shared().saved;
}

PlayGamesMetadataUpdate PlayGamesSdk::LastUpdate() {
    std::lock_guard lock(Shared().mutex);
    return Shared().lastUpdate;
}

PlayGamesSdk::Answers& PlayGamesSdk::answers() {
    // A live reference, not a copy: what a test writes through it is used from the next call on.
    return Shared().answers;
}

std::vector<std::string> PlayGamesSdk::Calls() {
    return Shared().log.Calls();
}

void PlayGamesSdk::Reset() {
    Shared().log.Clear();
    std::lock_guard lock(Shared().mutex);
    // Assigned in place, so a reference from answers() stays valid and then shows the defaults,
    // for example achievementSuccess true and commitStatus 0.
    Shared().answers = {};
    Shared().saved.clear();
    Shared().lastUpdate = {};
}

} // namespace Sdk
