/*
 * Records the sign-in calls by name and plays back the results a test has chosen. Authentication
 * and the Facebook start-up answer inside the call, while the app-link and hide handlers are
 * stored and run later through the Raise methods. The handlers and the initialised flag sit behind
 * one mutex; the Google configuration and the Play Games status are plain static members.
 */
#include "platform/sdk/SignInSdk.h"

#include <mutex>

#include "platform/sdk/CallLog.h"
#include "platform/sdk/HandlerCall.h"

namespace Sdk {

namespace {
struct State {
    std::mutex mutex;
    CallLog log;
    bool facebookInitialized = false;
    std::function<void(const std::string&)> onLink;
    std::function<void(bool)> onHide;
};
State& Shared() {
    static auto* s = new State();
    return *s;
}
void Record(const std::string& call) {
    Shared().log.Record(call);
}
} // namespace

void SignInSdk::GoogleConfigure(const GoogleSignInConfiguration& configuration) {
    Record("GoogleConfigure");
    googleClientId = configuration.WebClientId;
    googleConfiguration = configuration;
}

void SignInSdk::PlayGamesActivate() {
    Record("PlayGamesActivate");
}

void SignInSdk::PlayGamesAuthenticate(std::function<void(int)> done) {
    Record("PlayGamesAuthenticate");
    if (done)
        done(playGamesStatus);
}

bool SignInSdk::FacebookIsInitialized() {
    std::lock_guard lock(Shared().mutex);
    return Shared().facebookInitialized;
}

void SignInSdk::FacebookInit(std::function<void()> onInitComplete, std::function<void(bool)> onHide) {
    Record("FacebookInit");
    {
        // The lock covers the assignments only. It is released before onInitComplete, so that
        // callback can ask FacebookIsInitialized, which takes the same non-recursive mutex, and
        // already gets true.
        std::lock_guard lock(Shared().mutex);
        Shared().facebookInitialized = true;
        Shared().onHide = std::move(onHide);
    }
    if (onInitComplete)
        onInitComplete();
}

void SignInSdk::FacebookActivateApp() {
    Record("FacebookActivateApp");
}

void SignInSdk::FacebookFetchAppLink(std::function<void(const std::string&)> onLink) {
    Record("FacebookFetchAppLink");
    std::lock_guard lock(Shared().mutex);
    // Replaces the handler of an earlier fetch; nothing is answered until RaiseAppLink.
    Shared().onLink = std::move(onLink);
}

void SignInSdk::RaiseAppLink(const std::string& url) {
    CallHandler(Shared().mutex, Shared().onLink, url);
}

void SignInSdk::RaiseFacebookHide(bool shown) {
    CallHandler(Shared().mutex, Shared().onHide, shown);
}

void SignInSdk::FirebaseInit() {
    Record("FirebaseInit");
}

std::vector<std::string> SignInSdk::Calls() {
    return Shared().log.Calls();
}

void SignInSdk::Reset() {
    Shared().log.Clear();
    std::lock_guard lock(Shared().mutex);
    Shared().facebookInitialized = false;
    // Dropping the handlers also releases whatever they captured, so nothing from one test is
    // called in the next.
    Shared().onLink = nullptr;
    Shared().onHide = nullptr;
    playGamesStatus = 0;
    googleClientId.clear();
    googleConfiguration = {};
}

} // namespace Sdk
