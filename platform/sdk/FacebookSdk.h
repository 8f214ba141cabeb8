#pragma once

// The Facebook SDK (login, Graph API, app requests, sharing, the advertiser-tracking
// switch) as a stand-in a test drives. Start-up (init, app activation, app links) is in
// SignInSdk. Login, Graph and request calls wait until the test answers the oldest one
// of their kind (AnswerLogin, AnswerGraph, AnswerAppRequest); FailNextCall makes the
// next Graph or request call throw. Calls are recorded as lines ("API /me?...").
// Main thread, as the SDK delivers.

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Sdk {

struct FacebookLoginResult {
    std::string error;
    bool cancelled = false;
    std::string rawResult;
};

struct FacebookGraphResult {
    std::string error;
    std::string rawResult; // the reply's JSON text
};

struct FacebookAppRequest {
    std::string message;
    std::vector<std::string> to;
    std::vector<std::string> filters;
    std::string data;
    std::string title;
    int maxRecipients = 0;
};

struct FacebookAppRequestResult {
    std::string error;
    bool cancelled = false;
    std::string rawResult;
    std::vector<std::string> to;
    std::string requestId;
};

class FacebookSdk {
public:
    using LoginDone = std::function<void(const FacebookLoginResult*)>;
    using GraphDone = std::function<void(const FacebookGraphResult&)>;
    using RequestDone = std::function<void(const FacebookAppRequestResult*)>;

    static bool IsLoggedIn();
    // The current access token's text; empty when logged out.
    static std::string AccessToken();
    static void LogInWithReadPermissions(const std::vector<std::string>& permissions, LoginDone done);
    static void LogOut();
    static void API(const std::string& query, GraphDone done);
    static void AppRequest(const FacebookAppRequest& request, RequestDone done);
    static void ShareLink(const std::string& url, const std::string& contentTitle, const std::string& description);
    static void SetAdvertiserTrackingEnabled(bool enabled);

    // Test side. A login answer with a token logs the user in, one without logs out.
    static bool AnswerLogin(const std::string& token, const FacebookLoginResult* result);
    static bool AnswerGraph(const FacebookGraphResult& result);
    static bool AnswerAppRequest(const FacebookAppRequestResult* result);
    static void SetLoggedIn(const std::string& token);
    static void FailNextCall(const std::string& message);
    static int PendingGraphs();
    static std::vector<FacebookAppRequest> Requests();
    static std::vector<std::string> Calls();
    static void Reset();
};

} // namespace Sdk
