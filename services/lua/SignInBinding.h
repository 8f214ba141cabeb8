#pragma once

// Script binding of the sign-in and social services:
//   Velmo.SDK.GoogleLogin.GoogleLoginManager  Instance, PlatformSupported; on the
//                       instance OnSignIn, OnSignInSilently, OnSignOut, OnDisconnect;
//   GooglePlayGamesManager  every operation (static); getScreenshot gives a texture the
//                       script owns;
//   Velmo.FBSdk.FacebookManager  every operation (static), the state fields (read;
//                       FacebookToken, FriendsIDList, FriendInfoList, IsAttLimited also
//                       write; the lists are copies, assigned whole); Velmo.FBSdk.FBUserInfo,
//                       FBUserPicture, FBPictureData;
//   Velmo.AppleAuth.AppleAuthHelper  SignInWithApple, GetAccountData (static);
//   ZendeskManager      ShowHelpCenter(userInfo, tags (a list of texts), tab);
//   GoogleLeaderboardScoreData, GooglePlayGamesScore  the records, fields read-only
//                       (mDate as the text "yyyy-MM-dd HH:mm:ss").
// RegisterStartUpBindings adds Bind to the script host.

namespace Lua {
class LuaState;
}

struct SignInBinding {
    static void Bind(Lua::LuaState& state);
};
