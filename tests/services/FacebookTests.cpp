/*
 * Runs the Facebook and help-centre wrappers, mostly through Lua, against SDK objects that leave a
 * login, graph query or app request open until the test answers it. The script callbacks are
 * recorders that add their name and arguments to a trace, and comparing the whole trace shows what
 * was reported and in which order. Some reports come during the answer and others need frames,
 * which is why certain checks settle first. FacebookManager keeps its state in statics, so the
 * steps within a test build on each other.
 */
#include <string>
#include <vector>

#include "platform/engine/PlayerPrefs.h"
#include "platform/native/CredentialStore.h"
#include "platform/sdk/FacebookSdk.h"
#include "platform/sdk/SignInSdk.h"
#include "platform/sdk/ZendeskSdk.h"
#include "services/FacebookCallBackListener.h"
#include "services/FacebookManager.h"
#include "services/ZendeskManager.h"
#include "tests/services/ServiceTestSupport.h"

namespace {

using Sdk::FacebookSdk;
using Velmo::FBSdk::FacebookManager;

// A friend-list page of ids from..to-1, with a next link when more follow.
std::string FriendPage(int from, int to, const std::string& next) {
    std::string s = R"({"data":[)";
    for (int i = from; i < to; ++i)
        s += (i > from ? "," : "") + std::string(R"({"id":"f)") + std::to_string(i) + R"(","name":"N"})";
    s += "]";
    // An empty next leaves the paging object out altogether, and that is what ends the walk
    // through the pages.
    if (!next.empty())
        s += R"(,"paging":{"next":")" + next + R"("})";
    return s + "}";
}

class Facebook : public ServiceTest::Services {
protected:
    void SetUp() override {
        Services::SetUp();
        FacebookSdk::Reset();
        Sdk::SignInSdk::Reset();
        FacebookManager::Reset();
        // The recorder text must come first, because the lines appended to it call the Record
        // function when the script loads.
        std::string main = ServiceTest::kRecorder;
        for (const char* f : {"FacebookController.GetFBInfoCallback", "FacebookController.BindFaceBook",
                              "FacebookController.BindFaceBookFail", "LFriendManager.postFriendInfo",
                              "ServerDataManager.UpdateAvatarUrl", "FacebookController.OnError",
                              "FacebookController.OnDeepLinkCallback", "FacebookController.OnSendInviteSuccess",
                              "FacebookController.OnSendRequestSuccess"})
            main += std::string("Record('") + f + "')\n";
        WriteScript("Main.lua", main);
        Start();
        FacebookManager::Init<Voru::EventSDK::FacebookCallBackListener>(true);
        Frames(2); // the SDK's start-up answer
    }
    void TearDown() override {
        FacebookManager::Reset();
        Services::TearDown();
    }
    // Taking the trace also empties it, so a comparison covers what was reported since the one
    // before.
    std::string Settle() {
        Frames(2);
        return TakeTrace();
    }
};

// Login: the token is taken from the SDK, kept in the credential store (never the
// preference file) and reported; a login without a user reports the failure alone.
TEST_F(Facebook, LoginBindsAndKeepsTheTokenSecret) {
    // The start-up in the fixture has reported ready exactly once, before any login.
    EXPECT_EQ(FacebookManager::readyCount, 1);
    Run("Velmo.FBSdk.FacebookManager.Login()");
    EXPECT_EQ(FacebookSdk::Calls().front(), "LogInWithReadPermissions public_profile,email,user_friends");
    ASSERT_TRUE(FacebookSdk::AnswerLogin("tok-1", nullptr));
    EXPECT_EQ(Settle(), "BindFaceBook(tok-1);");
    EXPECT_EQ(Native::CredentialStore::Get("FB_TOKEN"), "tok-1");
    EXPECT_EQ(Engine::PlayerPrefs::GetString("FB_TOKEN", "none"), "none");

    Run("Velmo.FBSdk.FacebookManager.ReLogin()");
    // A refused login carries no token. The scripts get BindFaceBookFail without arguments, so the
    // text "denied" does not reach them.
    Sdk::FacebookLoginResult denied{"denied", false, ""};
    ASSERT_TRUE(FacebookSdk::AnswerLogin("", &denied));
    EXPECT_EQ(Settle(), "BindFaceBookFail();");

    // Switching accounts ends in the display name, not in a bind.
    Run("Velmo.FBSdk.FacebookManager.ReLoginForSwitchAccount()");
    ASSERT_TRUE(FacebookSdk::AnswerLogin("tok-2", nullptr));
    // This login is followed by a graph query for the name, and the report waits for its reply so
    // that it can hand over the name and the new token together.
    ASSERT_TRUE(FacebookSdk::AnswerGraph({"", R"({"id":"9","name":"Ann"})"}));
    EXPECT_EQ(Settle(), "GetFBInfoCallback(Ann,tok-2);");
    EXPECT_EQ(Native::CredentialStore::Get("FB_TOKEN"), "tok-2");
}

// 250 friends arrive in three pages and are reported once, with every id in order; no
// friends gives an empty id list and one report.
TEST_F(Facebook, FriendsArePagedAndReportedOnce) {
    FacebookSdk::SetLoggedIn("tok");
    Run("Velmo.FBSdk.FacebookManager.GetFaceBookInfo()");
    ASSERT_TRUE(FacebookSdk::AnswerGraph(
        {"", R"({"id":"7","name":"Me","email":"m@x","picture":{"data":{"url":"http://a/p.png","widht":120}}})"}));
    // Read without running a frame: the avatar is reported while the graph reply is being handled,
    // before any friends have arrived.
    EXPECT_EQ(TakeTrace(), "UpdateAvatarUrl();");
    EXPECT_EQ(FacebookManager::MyAvatarUrl, "http://a/p.png");
    ASSERT_TRUE(FacebookSdk::AnswerGraph({"", FriendPage(0, 100, "page2")}));
    ASSERT_TRUE(FacebookSdk::AnswerGraph({"", FriendPage(100, 200, "page3")}));
    // After 200 friends the list is still incomplete, so the flag stays false until a page comes
    // without a next link.
    EXPECT_FALSE(FacebookManager::HasGotFriendsInfo);
    ASSERT_TRUE(FacebookSdk::AnswerGraph({"", FriendPage(200, 250, "")}));
    EXPECT_EQ(Settle(), "postFriendInfo();");
    ASSERT_EQ(FacebookManager::FriendsIDList.size(), 250u);
    EXPECT_EQ(FacebookManager::FriendsIDList[0], "f0");
    EXPECT_EQ(FacebookManager::FriendsIDList[249], "f249");
    // Entry 0 is the profile query, entry 1 the first friends query, and entries 2 and 3 the
    // follow-up pages. A next link is requested exactly as it was received.
    const auto calls = FacebookSdk::Calls();
    EXPECT_EQ(calls[1], std::string("API ") + FacebookManager::FRIENDS_QUERY);
    EXPECT_EQ(calls[3], "API page3");
    Run("assert(#Velmo.FBSdk.FacebookManager.FriendInfoList == 250)");

    Run("Velmo.FBSdk.FacebookManager.GetPlayerInfo()");
    ASSERT_TRUE(FacebookSdk::AnswerGraph({"", R"({"id":"7","name":"Me"})"}));
    // The empty reply replaces the 250 friends from before instead of adding to them, and is still
    // reported once.
    ASSERT_TRUE(FacebookSdk::AnswerGraph({"", R"({"data":[]})"}));
    EXPECT_EQ(Settle(), "UpdateAvatarUrl();postFriendInfo();");
    EXPECT_TRUE(FacebookManager::FriendsIDList.empty());
}

// Graph errors and unreadable replies leave the state as it was; thrown failures are
// reported with their tags.
TEST_F(Facebook, GraphFailures) {
    FacebookSdk::SetLoggedIn("tok");
    FacebookManager::MyName = "Old";
    // In order: no text, an array instead of an object, an id that is a number, a cut-off object
    // and a bare string. After all of them the name must still be "Old".
    for (const char* reply : {"", "[1]", "{\"id\":5}", "{\"name\":", "\"x\""}) {
        Run("Velmo.FBSdk.FacebookManager.GetPlayerInfo()");
        ASSERT_TRUE(FacebookSdk::AnswerGraph({"", reply}));
    }
    Run("Velmo.FBSdk.FacebookManager.GetPlayerInfo()");
    // The error decides here, although the reply beside it is valid JSON.
    ASSERT_TRUE(FacebookSdk::AnswerGraph({"gone", "{}"}));
    EXPECT_EQ(FacebookManager::MyName, "Old");
    EXPECT_FALSE(FacebookManager::HasGotUserInfo);

    Run("Velmo.FBSdk.FacebookManager.GetFacebookDisplayName()");
    ASSERT_TRUE(FacebookSdk::AnswerGraph({"bad", ""}));
    // Makes the next SDK call throw. The manager has to catch it and pass the message to OnError
    // together with its own tag.
    FacebookSdk::FailNextCall("offline");
    Run("Velmo.FBSdk.FacebookManager.GetFacebookFriends()");
    FacebookSdk::FailNextCall("nope");
    // The failure is reported under the tag InviteNonUsers, the same one that SendSingleRequest
    // uses in the next test, so the tag alone does not tell which call failed.
    Run("Velmo.FBSdk.FacebookManager.RequestAppUsers('hi')");
    EXPECT_EQ(TakeTrace(), "OnError(FacebookNameCallback,bad);OnError(GetFacebookFriends,offline);"
                           "OnError(InviteNonUsers,nope);");
}

// Requests: single requests count from 0 and only while logged in; answers reach the
// scripts; invites need a raw answer and recipients.
TEST_F(Facebook, RequestsAndInvites) {
    // Nobody is logged in, so the call gives -1 and uses up no number; the first request after the
    // login is still 0.
    EXPECT_EQ(FacebookManager::SendSingleRequest("1", "m"), -1);
    FacebookSdk::SetLoggedIn("tok");
    Run("a = Velmo.FBSdk.FacebookManager.SendSingleRequest('1', 'm')"
        " b = Velmo.FBSdk.FacebookManager.SendMultiRequest({'2', '3'}, 'm')"
        " assert(a == 0 and b == 1, tostring(a) .. tostring(b))");
    FacebookSdk::FailNextCall("x");
    EXPECT_EQ(FacebookManager::SendSingleRequest("1", "m"), -1);
    // Single and multiple requests share one counter, and the call that threw did not advance it:
    // 0, 1, then -1, then 2.
    EXPECT_EQ(FacebookManager::SendSingleRequest("1", "m"), 2);
    EXPECT_EQ(TakeTrace(), "OnError(InviteNonUsers,x);");

    // Closes the three requests still open, numbers 0, 1 and 2, so that the answers below meet the
    // invites. The call that threw left nothing to answer.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(FacebookSdk::AnswerAppRequest(nullptr));
    Run("Velmo.FBSdk.FacebookManager.InviteNonUsers('join')");
    // This result names a recipient but has an empty raw answer, so it is ignored: r1 does not
    // appear in the trace, and neither does anything for the null answer.
    Sdk::FacebookAppRequestResult none{"", false, "", {"5"}, "r1"};
    Sdk::FacebookAppRequestResult sent{"", false, "{...}", {"5", "6"}, "r2"};
    EXPECT_TRUE(FacebookSdk::AnswerAppRequest(nullptr));
    FacebookManager::InviteNonUsers("join");
    FacebookSdk::AnswerAppRequest(&none);
    FacebookManager::InviteNonUsers("join");
    FacebookSdk::AnswerAppRequest(&sent);
    FacebookManager::RequestAppUsers("hi");
    FacebookSdk::AnswerAppRequest(&sent);
    // OnSendRequestSuccess is called per recipient, while OnSendInviteSuccess gets the whole list
    // together with the request id.
    EXPECT_EQ(Settle(), "OnSendRequestSuccess(5);OnSendRequestSuccess(6);OnSendInviteSuccess({5 6},r2);");
    const auto requests = FacebookSdk::Requests();
    EXPECT_EQ(requests.back().filters, (std::vector<std::string>{"app_users"}));
    EXPECT_EQ(requests.back().maxRecipients, 0);
}

// App links: the request ids are read undecoded from the query, before the fragment.
TEST_F(Facebook, AppLinks) {
    Sdk::SignInSdk::RaiseAppLink("https://fb.example/app?request_ids=123%2C456&x=1#frag");
    // An empty link is ignored: it adds no callback and leaves the id from the first link in
    // place.
    Sdk::SignInSdk::RaiseAppLink("");
    Frames(1);
    EXPECT_EQ(FacebookManager::MyDeepLinkId, "123%2C456");
    EXPECT_EQ(TakeTrace(), "OnDeepLinkCallback(https://fb.example/app?request_ids=123%2C456&x=1#frag);");
    // A link without request_ids does clear the id, so an old request is not taken for a new one.
    Sdk::SignInSdk::RaiseAppLink("https://fb.example/app?x=1");
    Frames(1);
    EXPECT_EQ(FacebookManager::MyDeepLinkId, "");

    using Map = std::map<std::string, std::string>;
    // The part after # is cut off, b is skipped because it has no equals sign, the second a
    // replaces the first, and c is split at its first equals sign, which leaves "x=y" as its
    // value.
    EXPECT_EQ(FacebookManager::GetQueryStringToUrl("u?a=1&b&a=2&c=x=y#d=4"), (Map{{"a", "2"}, {"c", "x=y"}}));
    EXPECT_EQ(FacebookManager::GetQueryStringToUrl("no-query"), Map{});
    Run("local m = Velmo.FBSdk.FacebookManager.GetQueryStringToUrl('u?k=v') assert(m.k == 'v')");
}

} // namespace

namespace {

class HelpDesk : public ServiceTest::Services {};

// The help centre opens on its tab with the hidden fields read from the player's info;
// empty tags leave the tags as they were.
TEST_F(HelpDesk, ShowHelpCenterSetsFieldsAndTags) {
    Sdk::ZendeskSdk::Reset();
    Start();
    Run("ZendeskManager.ShowHelpCenter('360001_abc|360002_def', {'vip', 'en'}, 'faq')");
    // This is a reference to the live state, so the checks after the second call see what that
    // call changed.
    auto& sdk = Sdk::ZendeskSdk::State();
    EXPECT_EQ(sdk.openedTabs, (std::vector<std::string>{"faq"}));
    EXPECT_EQ(sdk.customFields, (std::map<std::int64_t, std::string>{{360001, "abc"}, {360002, "def"}}));
    // Empty user info and an empty tag list change nothing: the two tags and both fields from the
    // first call remain.
    Run("ZendeskManager.ShowHelpCenter('', {}, 'home')");
    EXPECT_EQ(sdk.tags, (std::vector<std::string>{"vip", "en"}));
    EXPECT_EQ(sdk.customFields.size(), 2u);

    using Map = std::map<std::int64_t, std::string>;
    // Entries are separated by | and the id must be a number. That drops x_y, _v, the 20-digit id
    // that does not fit 64 bits, and the two entries without an underscore. An empty value as in
    // 2_ is kept, and for id 1 the later entry 1_c decides.
    EXPECT_EQ(ZendeskManager::ParseUserInfo("1_a_b|x_y|nounderscore|2_|1_c|_v|99999999999999999999_z|3"),
              (Map{{1, "c"}, {2, ""}}));
}

} // namespace
