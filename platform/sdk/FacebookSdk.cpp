/*
 * Plays the SDK from three first-in, first-out queues, one each for logins, Graph calls and app
 * requests. A call records its line and then appends its callback; the Answer method of that kind
 * takes the front one, so answers go out in call order. Login state changes only through
 * SetLoggedIn, which AnswerLogin also uses, LogOut and Reset.
 */
#include "platform/sdk/FacebookSdk.h"

#include <deque>
#include <optional>
#include <utility>

#include "platform/sdk/CallLog.h"

namespace Sdk {

namespace {
struct State {
    CallLog log;
    bool loggedIn = false;
    std::string token;
    std::deque<FacebookSdk::LoginDone> logins;
    std::deque<FacebookSdk::GraphDone> graphs;
    std::deque<FacebookSdk::RequestDone> requests;
    std::vector<FacebookAppRequest> sent;
    // Optional and not a plain string, so that an empty message still makes a call fail.
    std::optional<std::string> fail;
};
State& S() {
    static auto* s = new State();
    return *s;
}
void ThrowIfFailing() {
    // The exchange clears the failure before throwing, so one FailNextCall fails one call: after
    // FailNextCall("x") the next API throws "x" and the one after it queues normally.
    if (auto fail = std::exchange(S().fail, std::nullopt))
        throw std::runtime_error(*fail);
}
// Takes the entry off the queue before the caller runs it, so a callback can add or answer further
// calls. The queue must not be empty.
template <class Q>
auto Pop(Q& queue) {
    auto done = std::move(queue.front());
    queue.pop_front();
    return done;
}
std::string Join(const std::vector<std::string>& v) {
    std::string s;
    // The separator goes in only once s has text: {"a", "b"} gives "a,b", and an empty list gives
    // "".
    for (const auto& e : v)
        s += (s.empty() ? "" : ",") + e;
    return s;
}
} // namespace

bool FacebookSdk::IsLoggedIn() {
    return S().loggedIn;
}

std::string FacebookSdk::AccessToken() {
    return S().loggedIn ? S().token : std::string();
}

void FacebookSdk::LogInWithReadPermissions(const std::vector<std::string>& permissions, LoginDone done) {
    S().log.Record("LogInWithReadPermissions " + Join(permissions));
    S().logins.push_back(std::move(done));
}

void FacebookSdk::LogOut() {
    S().log.Record("LogOut");
    S().loggedIn = false;
    S().token.clear();
}

void FacebookSdk::API(const std::string& query, GraphDone done) {
    S().log.Record("API " + query);
    // Placed between recording and queueing, so a failed call is logged but leaves no callback for
    // AnswerGraph to find.
    ThrowIfFailing();
    S().graphs.push_back(std::move(done));
}

void FacebookSdk::AppRequest(const FacebookAppRequest& request, RequestDone done) {
    S().log.Record("AppRequest " + Join(request.to) + " " + Join(request.filters));
    ThrowIfFailing();
    // Kept apart from the callback queue, so Requests() still lists a request after it was
    // answered.
    S().sent.push_back(request);
    S().requests.push_back(std::move(done));
}

void FacebookSdk::ShareLink(const std::string& url, const std::string& contentTitle, const std::string& description) {
    S().log.Record("ShareLink " + url + " " + contentTitle + " " + description);
}

void FacebookSdk::SetAdvertiserTrackingEnabled(bool enabled) {
    S().log.Record(std::string("SetAdvertiserTrackingEnabled ") + (enabled ? "true" : "false"));
}

bool FacebookSdk::AnswerLogin(const std::string& token, const FacebookLoginResult* result) {
    // With no login waiting the token is ignored too, and the login state stays unchanged.
    if (S().logins.empty())
        return false;
    // Done before the callback runs, so that IsLoggedIn and AccessToken already show the new state
    // inside it.
    SetLoggedIn(token);
    auto done = Pop(S().logins);
    // An empty callback still uses up its turn, and the answer counts as delivered.
    if (done)
        done(result);
    return true;
}

bool FacebookSdk::AnswerGraph(const FacebookGraphResult& result) {
    if (S().graphs.empty())
        return false;
    auto done = Pop(S().graphs);
    if (done)
        done(result);
    return true;
}

bool FacebookSdk::AnswerAppRequest(const FacebookAppRequestResult* result) {
    if (S().requests.empty())
        return false;
    auto done = Pop(S().requests);
    if (done)
        done(result);
    return true;
}

void FacebookSdk::SetLoggedIn(const std::string& token) {
    S().loggedIn = !token.empty();
    S().token = token;
}

void FacebookSdk::FailNextCall(const std::string& message) {
    // A second message set before any call fails replaces the first; they do not queue.
    S().fail = message;
}

int FacebookSdk::PendingGraphs() {
    return static_cast<int>(S().graphs.size());
}

std::vector<FacebookAppRequest> FacebookSdk::Requests() {
    return S().sent;
}

std::vector<std::string> FacebookSdk::Calls() {
    return S().log.Calls();
}

void FacebookSdk::Reset() {
    S().log.Clear();
    S().loggedIn = false;
    S().token.clear();
    // Pending callbacks are discarded without being called.
    S().logins.clear();
    S().graphs.clear();
    S().requests.clear();
    S().sent.clear();
    S().fail.reset();
}

} // namespace Sdk
