/*
 * Makes the sign-in, social, saved-game and support services callable from Lua by registering
 * their C++ types with the state under dotted script names. Bind first installs the way back into
 * the scripts, then describes one class after another through chained LuaClass calls, and it keeps
 * no state of its own. Most entries hand over a member or function pointer as it is. Lambdas stand
 * where a call has to be reshaped for scripts: an argument filled in, a count checked, a date
 * turned into text or a map flattened into a list.
 */
#include "services/lua/SignInBinding.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/lua/LuaClass.h"
#include "platform/lua/LuaState.h"
#include "services/AppleAuthHelper.h"
#include "services/FacebookManager.h"
#include "services/GoogleLeaderboardScoreData.h"
#include "services/GoogleLoginManager.h"
#include "services/GooglePlayGamesManager.h"
#include "services/ZendeskManager.h"
#include "services/lua/ScriptCallbackCalls.h"

namespace {
using S = const std::string&;
using Velmo::SDK::GoogleLogin::GoogleLoginManager;
using Bytes = const std::vector<std::uint8_t>&;

// Counts from scripts are checked: a negative count would wrap to a huge unsigned one.
unsigned Count(std::int64_t n, const char* what) {
    // The bounds are compared in 64 bits, before anything is narrowed. 4294967295 passes and comes
    // out unchanged, while -1 and 4294967296 both throw, with the parameter's name at the front of
    // the message.
    if (n < 0 || n > 0xFFFFFFFFLL)
        throw Lua::LuaException(std::string(what) + " must be between 0 and 4294967295");
    return static_cast<unsigned>(n);
}
} // namespace

// Runs as one sequence on the given state. The order matters around the Facebook class: the Lua
// chunk after it looks that class up by its global path and adds a function to it, so the class
// must be registered before the chunk runs.
void SignInBinding::Bind(Lua::LuaState& state) {
    // The service listeners' calls reach the scripts once these are bound.
    ScriptCallbackCalls::Install();
    // Instance hands out the address of the C++ singleton, so scripts work on the same object as
    // the C++ code. The four operations are bound with Method and need that instance, unlike the
    // StaticMethod entries of the classes below.
    Lua::LuaClass<GoogleLoginManager>(state, "Velmo.SDK.GoogleLogin.GoogleLoginManager")
        .StaticProperty("Instance", [] { return &GoogleLoginManager::Instance(); })
        .StaticProperty("PlatformSupported", [] { return GoogleLoginManager::PlatformSupported(); })
        .Method("OnSignIn", &GoogleLoginManager::OnSignIn)
        .Method("OnSignInSilently", &GoogleLoginManager::OnSignInSilently)
        .Method("OnSignOut", &GoogleLoginManager::OnSignOut)
        .Method("OnDisconnect", &GoogleLoginManager::OnDisconnect);

    // Each property has a getter and no setter, which is what keeps a score read-only for scripts.
    // The lambdas return by value, so a script gets a copy and cannot reach into the record. mDate
    // is formatted again on each read.
    Lua::LuaClass<GooglePlayGamesScore>(state, "GooglePlayGamesScore")
        .Property("mLbId", [](GooglePlayGamesScore& s) { return s.mLbId; })
        .Property("mValue", [](GooglePlayGamesScore& s) { return s.mValue; })
        .Property("mRank", [](GooglePlayGamesScore& s) { return s.mRank; })
        .Property("mPlayerId", [](GooglePlayGamesScore& s) { return s.mPlayerId; })
        .Property("mMetadata", [](GooglePlayGamesScore& s) { return s.mMetadata; })
        .Property("mDate", [](GooglePlayGamesScore& s) { return s.mDate.ToString("yyyy-MM-dd HH:mm:ss"); });

    // The cast on mScores changes only the type of the member pointer: it adds const to the
    // vector, so the binding is given a list it cannot assign to. The plain values beside it get
    // the same protection from getters without setters.
    Lua::LuaClass<GoogleLeaderboardScoreData>(state, "GoogleLeaderboardScoreData")
        .Property("mId", [](GoogleLeaderboardScoreData& d) { return d.mId; })
        .Property("mStatus", [](GoogleLeaderboardScoreData& d) { return d.mStatus; })
        .Property("mApproxCount", [](GoogleLeaderboardScoreData& d) { return d.mApproxCount; })
        .Property("mTitle", [](GoogleLeaderboardScoreData& d) { return d.mTitle; })
        .Property("mPlayerScore", [](GoogleLeaderboardScoreData& d) { return d.mPlayerScore; })
        .Field("mScores", static_cast<const std::vector<GooglePlayGamesScore> GoogleLeaderboardScoreData::*>(
                              &GoogleLeaderboardScoreData::mScores));

    using Velmo::FBSdk::FBPictureData;
    using Velmo::FBSdk::FBUserInfo;
    using Velmo::FBSdk::FBUserPicture;
    // The strings are the keys that scripts use, widht among them. Changing one here changes the
    // script interface even if the C++ member keeps its name.
    Lua::LuaClass<FBPictureData>(state, "Velmo.FBSdk.FBPictureData")
        .Field("height", &FBPictureData::height)
        .Field("is_silhouette", &FBPictureData::is_silhouette)
        .Field("url", &FBPictureData::url)
        .Field("widht", &FBPictureData::widht);
    // This record only nests the one above, so a script reaches the address of a picture from a
    // user record as info.picture.data.url.
    Lua::LuaClass<FBUserPicture>(state, "Velmo.FBSdk.FBUserPicture").Field("data", &FBUserPicture::data);
    // Of the three Facebook records this is the one with a registered constructor, without
    // arguments, so a script can create a user record itself.
    Lua::LuaClass<FBUserInfo>(state, "Velmo.FBSdk.FBUserInfo")
        .Constructor<>()
        .Field("id", &FBUserInfo::id)
        .Field("name", &FBUserInfo::name)
        .Field("email", &FBUserInfo::email)
        .Field("picture", &FBUserInfo::picture);

    using F = Velmo::FBSdk::FacebookManager;
    // GetFacebookFriends is registered twice under one name, and the form without an argument
    // supplies next itself; a function pointer carries no default arguments, hence the lambdas.
    // State values come in two groups: a StaticProperty with a getter alone cannot be written by
    // scripts, while a StaticField hands over the address of the static. IsAttLimited has a setter
    // too, so a script's assignment runs SetIsAttLimited.
    Lua::LuaClass<F>(state, "Velmo.FBSdk.FacebookManager")
        .StaticMethod("GetFBConnected", &F::GetFBConnected)
        .StaticMethod("ResetFetchState", &F::ResetFetchState)
        .StaticMethod("Login", &F::Login)
        .StaticMethod("Logout", &F::Logout)
        .StaticMethod("ReLogin", &F::ReLogin)
        .StaticMethod("ReLoginForSwitchAccount", &F::ReLoginForSwitchAccount)
        .StaticMethod("RefreshAttLimited", &F::RefreshAttLimited)
        .StaticMethod("GetFacebookDisplayName", &F::GetFacebookDisplayName)
        .StaticMethod("SaveFBToken", &F::SaveFBToken)
        .StaticMethod("GetFaceBookInfo", &F::GetFaceBookInfo)
        .StaticMethod("GetPlayerInfo", &F::GetPlayerInfo)
        .StaticMethod("GetFacebookFriends", [] { F::GetFacebookFriends(""); })
        .StaticMethod("GetFacebookFriends", [](S next) { F::GetFacebookFriends(next); })
        .StaticMethod("InviteNonUsers", &F::InviteNonUsers)
        .StaticMethod("InviteLink", &F::InviteLink)
        .StaticMethod("RequestAppUsers", &F::RequestAppUsers)
        .StaticMethod("SendSingleRequest", &F::SendSingleRequest)
        .StaticMethod("SendMultiRequest", &F::SendMultiRequest)
        .StaticMethod("SetAdTrackingEnabled", &F::SetAdTrackingEnabled)
        .StaticMethod("GetQueryStringPairs",
                      [](S url) {
                          // The map is flattened to key, value, key, value, so the length is
                          // always even. A map of a to 1 and b to 2 gives the four entries a, 1,
                          // b, 2, and the Lua helper below rebuilds the table by stepping through
                          // them two at a time.
                          std::vector<std::string> flat;
                          for (const auto& [k, v] : F::GetQueryStringToUrl(url)) {
                              // The key must go in before its value: the helper takes odd
                              // positions as keys and even ones as values.
                              flat.push_back(k);
                              flat.push_back(v);
                          }
                          return flat;
                      })
        .StaticProperty("HasGotUserInfo", [] { return F::HasGotUserInfo; })
        .StaticProperty("HasGotFriendsInfo", [] { return F::HasGotFriendsInfo; })
        .StaticProperty("MyFBID", [] { return F::MyFBID; })
        .StaticProperty("MyEmail", [] { return F::MyEmail; })
        .StaticProperty("MyName", [] { return F::MyName; })
        .StaticProperty("MyAvatarUrl", [] { return F::MyAvatarUrl; })
        .StaticProperty("MyDeepLinkId", [] { return F::MyDeepLinkId; })
        .StaticField("FacebookToken", &F::FacebookToken)
        .StaticField("FriendsIDList", &F::FriendsIDList)
        .StaticField("FriendInfoList", &F::FriendInfoList)
        .StaticProperty(
            "IsAttLimited", [] { return F::GetIsAttLimited(); }, [](bool v) { F::SetIsAttLimited(v); });

    // The query map as a script table, built from the flat pairs.
    state.DoString(R"(rawset(Velmo.FBSdk.FacebookManager, 'GetQueryStringToUrl', function(url)
        local t, p = {}, Velmo.FBSdk.FacebookManager.GetQueryStringPairs(url)
        for i = 1, #p, 2 do t[p[i]] = p[i + 1] end
        return t
    end))",
                   "=SignInBinding");

    using Velmo::AppleAuth::AppleAuthHelper;
    Lua::LuaClass<AppleAuthHelper>(state, "Velmo.AppleAuth.AppleAuthHelper")
        .StaticMethod("SignInWithApple", &AppleAuthHelper::SignInWithApple)
        .StaticMethod("GetAccountData", &AppleAuthHelper::GetAccountData);

    // tags arrives as a vector that belongs to this one call and is gone when the lambda returns,
    // so code that needs the tags later must hold its own copy.
    Lua::LuaClass<ZendeskManager>(state, "ZendeskManager")
        .StaticMethod("ShowHelpCenter", [](S userInfo, std::vector<std::string> tags, S tab) {
            ZendeskManager::ShowHelpCenter(userInfo, tags, tab);
        });

    using M = GooglePlayGamesManager;
    // SaveGame has two forms: the shorter one passes a null image, the longer one passes on the
    // texture pointer it is given. getScreenshot wraps its result in a shared_ptr, so the texture
    // lives as long as something still holds it. The counts are taken as signed 64-bit numbers and
    // go through Count on their way to the service.
    Lua::LuaClass<M>(state, "GooglePlayGamesManager")
        .StaticMethod("IsAuthenticated", &M::IsAuthenticated)
        .StaticMethod("GetUserId", &M::GetUserId)
        .StaticMethod("GetUserImageUrl", &M::GetUserImageUrl)
        .StaticMethod("InitAuthenticate", &M::InitAuthenticate)
        .StaticMethod("ManuallyAuthenticate", &M::ManuallyAuthenticate)
        .StaticMethod("RequestServerSideAccess", &M::RequestServerSideAccess)
        .StaticMethod("RequestProgress", &M::RequestProgress)
        .StaticMethod("IncrementAchievement", &M::IncrementAchievement)
        .StaticMethod("SetStepsAtLeast", &M::SetStepsAtLeast)
        .StaticMethod("ShowAchievementsUI", &M::ShowAchievementsUI)
        .StaticMethod("ShowSelectUI",
                      [](S title, std::int64_t max, bool create, bool del) {
                          // Count runs while the arguments are evaluated, so a bad number throws
                          // before any UI is opened. A max of -1 gives the text "maxNumToDisplay
                          // must be between 0 and 4294967295".
                          M::ShowSelectUI(title, Count(max, "maxNumToDisplay"), create, del);
                      })
        .StaticMethod("OpenSavedGame", &M::OpenSavedGame)
        .StaticMethod("SaveGame", [](S name, Bytes data, int d, int h, int m,
                                     int s) { M::SaveGame(name, data, d, h, m, s, nullptr); })
        .StaticMethod("SaveGame", [](S name, Bytes data, int d, int h, int m, int s,
                                     const Engine::Texture2D* image) { M::SaveGame(name, data, d, h, m, s, image); })
        .StaticMethod("getScreenshot", [] { return std::shared_ptr<Engine::Texture2D>(M::getScreenshot()); })
        .StaticMethod("LoadGameData", &M::LoadGameData)
        .StaticMethod("DeleteGameData", &M::DeleteGameData)
        .StaticMethod("ReportScore", &M::ReportScore)
        .StaticMethod("ShowLeaderboardUI", &M::ShowLeaderboardUI)
        .StaticMethod("LoadScores", &M::LoadScores)
        .StaticMethod("GetNextPage", &M::GetNextPage)
        .StaticMethod("IncrementEvent",
                      [](S id, std::int64_t steps) { M::IncrementEvent(id, Count(steps, "stepsToIncrement")); })
        .StaticMethod("GetLoadFriendsStatus", &M::GetLoadFriendsStatus)
        .StaticMethod("AskForLoadFriendsResolution", &M::AskForLoadFriendsResolution)
        .StaticMethod("LoadFriends", &M::LoadFriends)
        .StaticMethod("LoadMoreFriends", &M::LoadMoreFriends)
        .StaticMethod("ShowCompareProfileWithAlternativeNameHintsUI", &M::ShowCompareProfileWithAlternativeNameHintsUI);
}
