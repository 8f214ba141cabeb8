/*
 * Calls the Google sign-in and Play Games managers, mostly from script code, and checks both the
 * calls that reach the plug-in and the answers that come back to the scripts. The two plug-ins are
 * driven differently: a sign-in request stays open until the test completes it by hand, while Play
 * Games answers are set in advance through answers(). The managers and plug-ins keep static state,
 * so each fixture resets them before it starts the scripts.
 */
#include <string>
#include <vector>

#include "platform/sdk/GoogleSignInSdk.h"
#include "platform/sdk/PlayGamesSdk.h"
#include "services/GoogleLoginCallbackListener.h"
#include "services/GoogleLoginManager.h"
#include "services/GooglePlayGamesHandlerImp.h"
#include "services/GooglePlayGamesManager.h"
#include "tests/services/ServiceTestSupport.h"

namespace {

using Sdk::GoogleSignInSdk;
using Sdk::PlayGamesSdk;
using Velmo::SDK::GoogleLogin::GoogleLoginManager;

// The manager's listener and init flag are static and would carry over from one test to the next,
// so the manager is reset both before and after each test.
class GoogleSignIn : public ServiceTest::Services {
protected:
    void SetUp() override {
        Services::SetUp();
        GoogleSignInSdk::Reset();
        GoogleLoginManager::Reset();
        // The base SetUp has already written a plain recorder as Main.lua. This overwrites it and
        // must do so before Start, which runs the script.
        WriteScript("Main.lua", std::string(ServiceTest::kRecorder) +
                                    "Record('GoogleSignInManager.OnSignInSuccess')\n"
                                    "Record('GoogleSignInManager.OnSilentSignInSuccess')\n"
                                    "Record('GoogleSignInManager.OnSignInFailed')\n");
        Start();
    }
    void TearDown() override {
        GoogleLoginManager::Reset();
        Services::TearDown();
    }
    // As after Init with a client id (Init itself is covered with the start-up).
    static void Initialised() {
        // The listener receives the answers. The init flag decides whether calls go through at
        // all: UninitialisedDoesNothing finds it false and sees no plug-in call.
        GoogleLoginManager::event = std::make_shared<Voru::EventSDK::GoogleLoginCallbackListener>();
        GoogleLoginManager::init = true;
    }
    static Sdk::GoogleSignInAccount Account() {
        Sdk::GoogleSignInAccount a;
        a.IdToken = "id-token";
        a.UserId = "1234";
        a.Email = "p@example.com";
        return a;
    }
};

// Each answer of the plug-in ends in one script call, through the scripts' binding.
TEST_F(GoogleSignIn, ResultsReachTheScripts) {
    Initialised();
    struct Case {
        const char* call;
        int status;
        const char* expected;
    };
    // Statuses 0 and -1 both count as success, and the success function depends on which call was
    // made. Failures share one function, and their text is made from the status: 2 gives 'Sign-in
    // Cancel' and 8 gives 'NetworkError'.
    const std::vector<Case> cases = {
        {"OnSignIn", 0, "OnSignInSuccess(id-token,1234,p@example.com);"},
        {"OnSignInSilently", -1, "OnSilentSignInSuccess(id-token,1234,p@example.com);"},
        {"OnSignIn", 2, "OnSignInFailed(2,Sign-in Cancel);"},
        {"OnSignInSilently", 8, "OnSignInFailed(8,NetworkError);"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.call) + " " + std::to_string(c.status));
        // The colon passes Instance as self, so a row runs, for example,
        // '...GoogleLoginManager.Instance:OnSignIn()'.
        Run(std::string("Velmo.SDK.GoogleLogin.GoogleLoginManager.Instance:") + c.call + "()");
        Frames(3);
        EXPECT_EQ(TakeTrace(), "") << "nothing before the plug-in answers";
        // Last() is the request made by the call above. The account is handed over for failures
        // too, but the failure callback carries only status and text.
        GoogleSignInSdk::Last()->Complete(c.status, Account());
        Frames(3);
        EXPECT_EQ(TakeTrace(), c.expected);
    }
    // One plug-in call for each row, in order: a failed answer does not start another attempt.
    EXPECT_EQ(GoogleSignInSdk::Calls(),
              (std::vector<std::string>{"SignIn", "SignInSilently", "SignIn", "SignInSilently"}));
}

// A failure the plug-in throws at call time is reported at once; sign-out and
// disconnect report theirs the same way.
TEST_F(GoogleSignIn, ThrownFailuresAreReported) {
    Initialised();
    // An armed failure is used up by one call. Status 6 hits OnSignIn and 4 hits OnDisconnect, so
    // OnSignOut runs with nothing armed and adds nothing to the trace.
    GoogleSignInSdk::FailNextCall(6, "bad client");
    GoogleLoginManager::Instance().OnSignIn();
    GoogleSignInSdk::FailNextCall(4, "gone");
    GoogleLoginManager::Instance().OnDisconnect();
    GoogleLoginManager::Instance().OnSignOut();
    Frames(2);
    EXPECT_EQ(TakeTrace(), "OnSignInFailed(6,bad client);OnSignInFailed(4,gone);");
    // A call that throws leaves no open request behind.
    EXPECT_EQ(GoogleSignInSdk::Last(), nullptr);
}

// Without a client id the manager stays uninitialised: the platform is supported, but
// no call reaches the plug-in and nothing is reported.
TEST_F(GoogleSignIn, UninitialisedDoesNothing) {
    GoogleLoginManager::Init<Voru::EventSDK::GoogleLoginCallbackListener>();
    EXPECT_TRUE(GoogleLoginManager::PlatformSupported());
    EXPECT_FALSE(GoogleLoginManager::init);
    Run(R"(
        local m = Velmo.SDK.GoogleLogin.GoogleLoginManager.Instance
        m:OnSignIn() m:OnSignInSilently() m:OnSignOut() m:OnDisconnect()
    )");
    Frames(2);
    // An empty trace alone could also mean that a request is still waiting for its answer, so the
    // list of plug-in calls is checked as well.
    EXPECT_TRUE(GoogleSignInSdk::Calls().empty());
    EXPECT_EQ(TakeTrace(), "");
}

// Most callbacks use the recorder. It prints a table by its list items only, so a score record
// with named fields would come out as {}; the callbacks that receive records are therefore written
// by hand in SetUp.
class PlayGames : public ServiceTest::Services {
protected:
    void SetUp() override {
        Services::SetUp();
        PlayGamesSdk::Reset();
        GooglePlayGamesManager::Reset();
        std::string main = ServiceTest::kRecorder;
        for (const char* f : {"OnAuthenticationCallback", "OnServerSideAccessCallback", "OnSetStepsAtLeastCallback",
                              "OnOpenSavedGameCallback", "OnSaveGameCallback", "OnDeleteGameDataCallback",
                              "OnLoadFriendsCallback", "OnReportScoreCallback"})
            main += std::string("Record('GooglePlayGamesUtils.") + f + "')\n";
        // The Record lines above must run first, as they create the GooglePlayGamesUtils table
        // these functions are added to. The load callback also prints #data, which shows the full
        // length of data holding zero bytes.
        main += R"(
function GooglePlayGamesUtils.OnLoadGameDataCallback(name, status, data)
  trace = trace .. 'OnLoadGameData(' .. name .. ',' .. status .. ',' .. data .. ',' .. #data .. ');'
end
local function board(d)
  local s = d.mId .. ' ' .. d.mTitle .. ' ' .. d.mApproxCount .. ' me=' .. d.mPlayerScore.mRank .. ':'
  for i = 1, #d.mScores do
    local x = d.mScores[i]
    s = s .. ' ' .. x.mRank .. '/' .. x.mValue .. '/' .. x.mPlayerId .. '/' .. x.mMetadata .. '/' .. x.mDate
  end
  return s
end
function GooglePlayGamesUtils.OnLoadScoresCallback(d) trace = trace .. 'Scores(' .. board(d) .. ');' end
function GooglePlayGamesUtils.OnNextPageCallback(d) trace = trace .. 'Next(' .. board(d) .. ');' end
)";
        WriteScript("Main.lua", main);
        Start();
        GooglePlayGamesManager::PlayGamesHandler = std::make_shared<GooglePlayGamesHandlerImp>();
    }
    void TearDown() override {
        GooglePlayGamesManager::Reset();
        Services::TearDown();
    }
    // Runs the code, lets two frames pass and empties the trace, so each expectation covers only
    // the answers of its own step.
    std::string Step(const std::string& code) {
        Run(code);
        Frames(2);
        return TakeTrace();
    }
};

// Saved games: nothing is saved or read before the file is opened; once open, the bytes
// committed are read back as a script string (binary-safe) under the file's name.
TEST_F(PlayGames, SavedGamesNeedAnOpenFile) {
    EXPECT_EQ(Step("GooglePlayGamesManager.SaveGame('slot', 'abc', 0, 1, 2, 3)"), "");
    EXPECT_EQ(Step("GooglePlayGamesManager.LoadGameData('slot')"), "");
    // Checked before the first open: the save and the load were both turned away without reaching
    // the plug-in.
    EXPECT_TRUE(PlayGamesSdk::Calls().empty());

    // The plug-in answers with these statuses, and they come back unchanged as the 1 in each trace
    // below.
    PlayGamesSdk::answers().openStatus = 1;
    PlayGamesSdk::answers().commitStatus = 1;
    PlayGamesSdk::answers().readStatus = 1;
    EXPECT_EQ(Step("GooglePlayGamesManager.OpenSavedGame('slot')"), "OnOpenSavedGameCallback(slot,1);");
    // C++ turns the double backslash into one, and Lua then reads \0 as a zero byte, so the saved
    // data is three bytes long.
    EXPECT_EQ(Step("GooglePlayGamesManager.SaveGame('slot', 'a\\0b', 1, 1, 1, 1)"), "OnSaveGameCallback(slot,1);");
    // The four ones passed to SaveGame count as a day, an hour, a minute and a second: 86400 +
    // 3600 + 60 + 1 = 90061.
    EXPECT_EQ(PlayGamesSdk::LastUpdate().playedTimeSeconds, 90061.0);
    // rfind from position 0 can match only at the start, so this checks the prefix and leaves the
    // rest of the text open.
    EXPECT_EQ(PlayGamesSdk::LastUpdate().description.rfind("Saved game at ", 0), 0u);
    // The explicit length of 29 is needed because a string built from the literal alone would end
    // at its zero byte.
    EXPECT_EQ(Step("GooglePlayGamesManager.LoadGameData('slot')"), std::string("OnLoadGameData(slot,1,a\0b,3);", 29));
    EXPECT_EQ(PlayGamesSdk::Calls().front(), "Open slot 0 1");
}

// A failed open in DeleteGameData deletes nothing and reports the open's status.
TEST_F(PlayGames, DeleteReportsTheOpen) {
    PlayGamesSdk::answers().openStatus = -3;
    EXPECT_EQ(Step("GooglePlayGamesManager.DeleteGameData('slot')"), "OnDeleteGameDataCallback(slot,-3);");
    PlayGamesSdk::answers().openStatus = 1;
    EXPECT_EQ(Step("GooglePlayGamesManager.DeleteGameData('slot')"), "OnDeleteGameDataCallback(slot,1);");
    // DeleteGameData opens the file itself, so no OpenSavedGame is needed before it. Two opens and
    // a single delete show that the delete followed only the open that succeeded.
    EXPECT_EQ(PlayGamesSdk::Calls(), (std::vector<std::string>{"Open slot 0 1", "Open slot 0 1", "Delete slot"}));
}

// Leaderboards reach the scripts as records; the newer load is kept for the next page,
// which always asks for 10 rows after the stored token and does not replace it.
TEST_F(PlayGames, LeaderboardsAndTheirNextPage) {
    Sdk::PlayGamesScoreData first;
    first.title = "Wins";
    // Too large for 32 bits, so a count narrowed on its way to the scripts would print a different
    // number.
    first.approximateCount = 1234567890123ULL;
    first.playerScore = {"lb", 5, 9, "me", "5", 0};
    // The last field is a time in milliseconds since 1970: 86400000 is one day and prints as
    // 1970-01-02 00:00:00. Value comes before rank here, while the script prints rank first:
    // 1/100/p1.
    first.scores = {{"lb", 100, 1, "p1", "100 pts", 86400000}, {"lb", 90, 2, "p2", "90 pts", 0}};
    first.nextPageToken = "t1";
    PlayGamesSdk::answers().boards["lb"] = first;
    // Only the id is set, so this page prints with no title, a count of 0 and no rows: 'page2  0
    // me=0:'. It is found only under t2, the token of the second load.
    PlayGamesSdk::answers().nextPages["t2"].id = "page2";
    EXPECT_EQ(Step("GooglePlayGamesManager.LoadScores('lb', 0, 25, 1, 2)"),
              "Scores(lb Wins 1234567890123 me=9: 1/100/p1/100 pts/1970-01-02 00:00:00 "
              "2/90/p2/90 pts/1970-01-01 00:00:00);");
    first.nextPageToken = "t2";
    first.scores.clear();
    PlayGamesSdk::answers().boards["lb"] = first;
    Step("GooglePlayGamesManager.LoadScores('lb', 0, 25, 1, 2)");
    // The 50 asked for is not passed on: the plug-in gets 10 both times. Both calls send t2, as
    // page2 brings no new token into the store.
    EXPECT_EQ(Step("GooglePlayGamesManager.GetNextPage('lb', 50) GooglePlayGamesManager.GetNextPage('lb', 50)"),
              "Next(page2  0 me=0:);Next(page2  0 me=0:);");
    EXPECT_EQ(Step("GooglePlayGamesManager.GetNextPage('other', 5)"), "");
    const auto calls = PlayGamesSdk::Calls();
    // The request for 'other', a board never loaded, was made last, so a plug-in call for it would
    // be among these two.
    EXPECT_EQ(std::vector<std::string>(calls.end() - 2, calls.end()),
              (std::vector<std::string>{"LoadMoreScores t2 10", "LoadMoreScores t2 10"}));
}

// The call forms that choose between plug-in calls, and the answers they give.
TEST_F(PlayGames, CallFormsAndAnswers) {
    PlayGamesSdk::answers().serverAuthCode = "code";
    PlayGamesSdk::answers().grantedScopes = {"EMAIL", "OPEN_ID"};
    PlayGamesSdk::answers().friendsStatus = 3;
    PlayGamesSdk::answers().authStatus = 1;
    // The arguments pick the plug-in call: 0 steps becomes RevealAchievement, 5 steps
    // SetStepsAtLeast. The leaderboard windows give no answer, and the compare-profile answer
    // comes back as OnLoadFriendsCallback(f1,3).
    EXPECT_EQ(Step(R"(
        local M = GooglePlayGamesManager
        M.SetStepsAtLeast('a1', 0) M.SetStepsAtLeast('a2', 5)
        M.ShowLeaderboardUI('') M.ShowLeaderboardUI('b')
        M.RequestServerSideAccess()
        M.ShowCompareProfileWithAlternativeNameHintsUI('f1', 'other', 'me')
        M.ManuallyAuthenticate()
        M.ReportScore(42, 'b', 'tag')
    )"),
              "OnSetStepsAtLeastCallback(a1,true);OnSetStepsAtLeastCallback(a2,true);"
              "OnServerSideAccessCallback(code,{EMAIL OPEN_ID});OnLoadFriendsCallback(f1,3);"
              "OnAuthenticationCallback(1);OnReportScoreCallback(b,true);");
    // The scopes requested are OPEN_ID PROFILE EMAIL, but the script receives the granted list
    // from the answer, {EMAIL OPEN_ID}.
    EXPECT_EQ(
        PlayGamesSdk::Calls(),
        (std::vector<std::string>{"RevealAchievement a1", "SetStepsAtLeast a2 5", "ShowAllLeaderboardsUI",
                                  "ShowLeaderboardUI b", "RequestServerSideAccess noforce OPEN_ID PROFILE EMAIL",
                                  "ShowCompareProfile f1 other me", "ManuallyAuthenticate", "ReportScore 42 b tag"}));
    // A negative count fails the script call itself, and the error leaves Run as an exception.
    EXPECT_THROW(Run("GooglePlayGamesManager.IncrementEvent('e', -1)"), Lua::LuaException);

    // Without a handler every answer is dropped.
    GooglePlayGamesManager::PlayGamesHandler.reset();
    EXPECT_EQ(Step("GooglePlayGamesManager.LoadFriends(10, true)"), "");
}

} // namespace
