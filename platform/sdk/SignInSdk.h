#pragma once

// The sign-in SDKs as a recording stand-in: the Google Sign-In plug-in's
// configuration, the Play Games plug-in's activation and authentication, the Facebook
// SDK's start-up and app activation, and the analytics start (Firebase). Calls are
// recorded by name in order ("PlayGamesAuthenticate", ...). Play Games answers the
// authentication at once with `playGamesStatus`, Facebook its start-up at once, as
// from their own callback threads; callers move to the main thread themselves.

#include <functional>
#include <string>
#include <vector>

#include "platform/sdk/GoogleSignInSdk.h"

namespace Sdk {

class SignInSdk {
public:
    static void GoogleConfigure(const GoogleSignInConfiguration& configuration);
    static void PlayGamesActivate();
    static void PlayGamesAuthenticate(std::function<void(int status)> done);
    static bool FacebookIsInitialized();
    static void FacebookInit(std::function<void()> onInitComplete, std::function<void(bool shown)> onHide = {});
    static void FacebookActivateApp();
    // Asks for the app link and the deferred app-link data; both answers go to onLink
    // (raised by the test with RaiseAppLink).
    static void FacebookFetchAppLink(std::function<void(const std::string& url)> onLink = {});
    static void RaiseAppLink(const std::string& url);
    static void RaiseFacebookHide(bool shown);
    static void FirebaseInit();

    static std::vector<std::string> Calls();
    static void Reset();

    // The plug-in's sign-in status the authentication answers (0: success).
    inline static int playGamesStatus = 0;
    inline static std::string googleClientId;
    inline static GoogleSignInConfiguration googleConfiguration;
};

} // namespace Sdk
