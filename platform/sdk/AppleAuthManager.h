#pragma once

// The platform's Sign in with Apple as a stand-in: a login request is kept until the
// test answers it (Answer or Fail); the answer is delivered by the next Update, as the
// real manager delivers its events when the game lets it process them. Only iOS has
// the platform's sign-in (IsCurrentPlatformSupported). Main thread.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Sdk {

struct AppleLoginArgs {
    bool requestEmail = false;
    bool requestFullName = false;
    std::string nonce;
    std::string state;
};

// What a sign-in gives: an Apple ID credential (user id, identity token text) or, when
// isAppleId is false, a stored password credential (user only).
struct AppleCredential {
    bool isAppleId = true;
    std::string user;
    std::string identityToken;
};

class AppleAuthManager {
public:
    using Success = std::function<void(const AppleCredential&)>;
    using Failure = std::function<void(const std::string& error)>;

    static bool IsCurrentPlatformSupported();

    void LoginWithAppleId(const AppleLoginArgs& args, Success success, Failure failure);
    // Delivers the answers given since the last Update.
    void Update();

    // Test side: answers the oldest open request.
    bool Answer(const AppleCredential& credential);
    bool Fail(const std::string& error);

    std::vector<AppleLoginArgs> requests;

private:
    struct Open {
        Success success;
        Failure failure;
    };
    struct Ready {
        Open request;
        std::optional<AppleCredential> credential;
        std::string error;
    };
    std::vector<Open> open_;
    std::vector<Ready> ready_;
};

} // namespace Sdk
