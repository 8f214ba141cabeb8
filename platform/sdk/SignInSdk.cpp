#include "platform/sdk/SignInSdk.h"

#include <mutex>

#include "platform/sdk/CallLog.h"

namespace Sdk {

namespace {
struct State {
    std::mutex mutex;
    CallLog log;
    bool facebookInitialized = false;
};
State& Shared() {
    static auto* s = new State();
    return *s;
}
void Record(const std::string& call) {
    Shared().log.Record(call);
}
} // namespace

void SignInSdk::GoogleConfigure(const std::string& webClientId, bool requestEmail, bool requestIdToken) {
    Record("GoogleConfigure");
    googleClientId = webClientId;
    (void)requestEmail;
    (void)requestIdToken;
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

void SignInSdk::FacebookInit(std::function<void()> onInitComplete) {
    Record("FacebookInit");
    {
        std::lock_guard lock(Shared().mutex);
        Shared().facebookInitialized = true;
    }
    if (onInitComplete)
        onInitComplete();
}

void SignInSdk::FacebookActivateApp() {
    Record("FacebookActivateApp");
}

void SignInSdk::FacebookFetchAppLink() {
    Record("FacebookFetchAppLink");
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
    playGamesStatus = 0;
    googleClientId.clear();
}

} // namespace Sdk
