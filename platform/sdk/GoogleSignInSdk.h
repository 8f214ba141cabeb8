#pragma once

// The Google Sign-In plug-in as a stand-in a test drives. Each sign-in call returns the
// plug-in's native pending result, which stays pending until the test completes it
// (Complete, any thread); sign-out and disconnect only record. `failNextCall` makes the
// next call throw the plug-in's sign-in failure instead. Calls are recorded by name
// ("SignIn", "SignInSilently", "SignOut", "Disconnect").

#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/sdk/CallLog.h"

namespace Sdk {

// The configuration installed before any sign-in.
struct GoogleSignInConfiguration {
    bool UseGameSignIn = false;
    std::string WebClientId;
    bool RequestAuthCode = false;
    bool ForceTokenRefresh = false;
    bool RequestEmail = false;
    bool RequestIdToken = false;
    bool RequestProfile = false;
    bool HidePopups = false;
    std::string AccountName;
    std::vector<std::string> AdditionalScopes;
};

// What the plug-in knows of a signed-in account.
struct GoogleSignInAccount {
    std::string AuthCode;
    std::string Email;
    std::string IdToken;
    std::string DisplayName;
    std::string GivenName;
    std::string FamilyName;
    std::string ImageUrl;
    std::string UserId;
};

// The plug-in's failure, thrown by a call or carried by a result; status is the
// plug-in's status number.
class GoogleSignInFailure : public std::runtime_error {
public:
    GoogleSignInFailure(int status, const std::string& message) : std::runtime_error(message), status_(status) {}
    int Status() const { return status_; }

private:
    int status_;
};

// The native pending result: pending until completed with a status (and, on success,
// the account).
class GoogleSignInResult {
public:
    bool Pending() const {
        std::lock_guard lock(mutex_);
        return pending_;
    }
    int Status() const {
        std::lock_guard lock(mutex_);
        return status_;
    }
    GoogleSignInAccount Result() const {
        std::lock_guard lock(mutex_);
        return account_;
    }
    void Complete(int status, GoogleSignInAccount account = {}) {
        std::lock_guard lock(mutex_);
        status_ = status;
        account_ = std::move(account);
        pending_ = false;
    }

private:
    mutable std::mutex mutex_;
    bool pending_ = true;
    int status_ = 0;
    GoogleSignInAccount account_;
};

class GoogleSignInSdk {
public:
    static std::shared_ptr<GoogleSignInResult> SignIn() { return Start("SignIn"); }
    static std::shared_ptr<GoogleSignInResult> SignInSilently() { return Start("SignInSilently"); }
    static void SignOut() { Plain("SignOut"); }
    static void Disconnect() { Plain("Disconnect"); }

    // The result of the last sign-in call, or null.
    static std::shared_ptr<GoogleSignInResult> Last() {
        std::lock_guard lock(Mutex());
        return Data().last;
    }
    static void FailNextCall(int status, const std::string& message) {
        std::lock_guard lock(Mutex());
        Data().fail = GoogleSignInFailure(status, message);
    }
    static std::vector<std::string> Calls() { return Data().log.Calls(); }
    static void Reset() {
        Data().log.Clear();
        std::lock_guard lock(Mutex());
        Data().last.reset();
        Data().fail.reset();
    }

private:
    struct State {
        CallLog log;
        std::shared_ptr<GoogleSignInResult> last;
        std::optional<GoogleSignInFailure> fail;
    };
    static std::mutex& Mutex() {
        static auto* m = new std::mutex();
        return *m;
    }
    static State& Data() {
        static auto* s = new State();
        return *s;
    }
    static void ThrowIfFailing() {
        std::optional<GoogleSignInFailure> fail;
        {
            std::lock_guard lock(Mutex());
            fail.swap(Data().fail);
        }
        if (fail)
            throw *fail;
    }
    static void Plain(const char* name) {
        Data().log.Record(name);
        ThrowIfFailing();
    }
    static std::shared_ptr<GoogleSignInResult> Start(const char* name) {
        Plain(name);
        auto result = std::make_shared<GoogleSignInResult>();
        std::lock_guard lock(Mutex());
        Data().last = result;
        return result;
    }
};

} // namespace Sdk
