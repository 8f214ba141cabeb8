/*
 * Fetches pairs of AI parameter sets from the pair server and hands the parsed result to the
 * caller's callback. The three fetches all go through SendTestRequest, whose coroutine sends one
 * request and reports success and text. RequestMatchData repeats "CreateAi" with waits in between
 * until a reply parses or the limit is reached; the other two try their own operation once, then
 * pass both callbacks on to it. Parsing signals trouble by exceptions, which the reply handlers
 * turn into a retry or a fallback. Server address and retry settings are static and read at the
 * time of use.
 */
#include "ai/AIBattleHttpHelper.h"

#include <memory>
#include <stdexcept>

#include "core/CoroutineManager.h"
#include "core/JsonArrayHelper.h"
#include "platform/engine/Backoff.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Debug.h"
#include "platform/engine/WebRequest.h"

namespace Voru::Core::AI {

namespace {
// A missing name leaves the field as it was, so the model's default survives; the name is passed
// to ToInt for its error text.
void Int(const Engine::Json& j, const char* name, std::int32_t& field) {
    auto it = j.find(name);
    if (it != j.end()) {
        field = Engine::JsonUtil::ToInt(*it, name);
    }
}
} // namespace

void from_json(const Engine::Json& j, AISkillModel& m) {
    // The cast selects the base overload; without it this function would call itself without end.
    // It comes first because it also rejects a j that is not an object.
    from_json(j, static_cast<AIParamModel&>(m));
    Int(j, "power", m.power);
    Int(j, "spin", m.spin);
    Int(j, "line", m.line);
    Int(j, "accuracy", m.accuracy);
    Int(j, "basicScore", m.basicScore);
    Int(j, "eightBall", m.eightBall);
    Int(j, "bankShot", m.bankShot);
    Int(j, "kickShot", m.kickShot);
    Int(j, "comboShot", m.comboShot);
    Int(j, "caromShot", m.caromShot);
    Int(j, "kissShot", m.kissShot);
    Int(j, "cornerPocket", m.cornerPocket);
    Int(j, "sidePocket", m.sidePocket);
    Int(j, "rating", m.rating);
    Int(j, "trophy", m.trophy);
    Int(j, "battleId", m.battleId);
    Int(j, "stage", m.stage);
    // Read apart from the others because Int fills 32-bit fields, while this value is read as
    // 64-bit.
    auto it = j.find("roomId");
    if (it != j.end()) {
        m.roomId = Engine::JsonUtil::ToInt64(*it, "roomId");
    }
}

void from_json(const Engine::Json& j, TwoAiBattleParam& m) {
    if (!j.is_object()) {
        throw std::invalid_argument("a pair must be an object, not " + Engine::JsonUtil::TypeName(j));
    }
    // Both sides are required, unlike the fields inside them: an object with just ai1 throws "a
    // pair needs ai2".
    for (const char* side : {"ai1", "ai2"}) {
        auto it = j.find(side);
        if (it == j.end()) {
            throw std::invalid_argument(std::string("a pair needs ") + side);
        }
        try {
            // The third character tells the sides apart: side[2] is '1' in "ai1" and '2' in "ai2".
            from_json(*it, side[2] == '1' ? m.ai1 : m.ai2);
        } catch (const std::exception& e) {
            // Both sides are read by the same code, so the side goes in front of the inner message
            // to show which one failed.
            throw std::invalid_argument(std::string(side) + ": " + e.what());
        }
    }
}

} // namespace Voru::Core::AI

namespace {

using Voru::Core::AI::TwoAiBattleParam;

// One request as a task. The routine is a member (the fuzz build's compiler cannot
// build free coroutines); the task keeps its object alive through `self`.
struct RequestTask {
    std::string url, method, args;
    AIBattleHttpHelper::AIBattleHttpCallback callback;
    bool post = false;

    // The by-value parameter is kept in the coroutine frame, so the task lives until the routine
    // ends, although SendTestRequest drops its own pointer on return.
    Engine::Routine Run(std::shared_ptr<RequestTask> self) {
        if (self->url.empty()) {
            co_await Engine::NextFrame{};
        }
        std::string address = self->url;
        if (!self->method.empty()) {
            address += "/" + self->method;
        }
        std::shared_ptr<Engine::WebRequest> req;
        if (self->post) {
            Engine::WebRequest::Headers headers;
            // A POST without args goes out without a Content-Type header, as there is no body to
            // describe.
            if (!self->args.empty()) {
                headers.emplace_back("Content-Type", "application/json;charset=utf-8");
            }
            req = Engine::WebRequest::Post(address, self->args, headers);
        } else {
            // For a GET, args is the query string without its question mark: "a=1" is appended as
            // "?a=1".
            req = Engine::WebRequest::Get(self->args.empty() ? address : address + "?" + self->args);
        }
        req->Send();
        co_await req->Done();
        const bool ok = req->result() == Engine::WebRequest::Result::Success;
        // Copied out because the request is released before the callback runs, and the callback
        // may start further requests.
        const std::string text = ok ? req->text() : req->error();
        req.reset();
        if (!ok) {
            Engine::Debug::LogError("[AiBattle] http error " + text);
        }
        if (self->callback) {
            self->callback(ok, text);
        }
    }
};

// "CreateAi" with its retries: attempt n after a failure waits RetryDelay(n).
struct CreateAiFetch {
    AIBattleHttpHelper::AIBattleMatchCallback callback;
    AIBattleHttpHelper::GiveUpCallback onGiveUp;
    // Kept in the object because each retry is a new call of Attempt, and the count must carry
    // over.
    int failures = 0;

    static void Start(std::shared_ptr<CreateAiFetch> f) { f->Attempt(f); }

    // The lambda's copy of self keeps the fetch alive until the reply. From there self passes
    // through Failed and Wait back to here, so the object is freed once that chain stops.
    void Attempt(std::shared_ptr<CreateAiFetch> self) {
        AIBattleHttpHelper::SendTestRequest(
            AIBattleHttpHelper::PairServerUrl, "CreateAi", "",
            [self](bool success, const std::string& text) {
                std::string error = text;
                if (success) {
                    // A reply that does not parse counts as a failed attempt, with the parser's
                    // message as its error. The callback runs inside the try too, so a
                    // std::exception leaving it takes the same path.
                    try {
                        auto pairs = AIBattleHttpHelper::ParsePairs(text);
                        if (self->callback) {
                            self->callback(pairs);
                        }
                        return;
                    } catch (const std::exception& e) {
                        error = e.what();
                    }
                }
                self->Failed(self, error);
            },
            true);
    }

    void Failed(std::shared_ptr<CreateAiFetch> self, const std::string& error) {
        // Counted before the test, so RetryLimit is the number of requests, not of repeats: with
        // 8, the eighth failure gives up after seven waits. With a limit of 1 or less, the first
        // failure ends the fetch.
        failures += 1;
        const std::string where = AIBattleHttpHelper::PairServerUrl + "/CreateAi";
        if (failures >= AIBattleHttpHelper::RetryLimit) {
            const std::string msg = "[AiBattle] giving up on " + where + " after " + std::to_string(failures) +
                                    " failed attempts: " + error;
            Engine::Debug::LogError(msg);
            if (onGiveUp) {
                onGiveUp(msg);
            }
            return;
        }
        const float delay = AIBattleHttpHelper::RetryDelay(failures);
        Engine::Debug::LogWarning("[AiBattle] " + where + " failed (" + std::to_string(failures) + " of " +
                                  std::to_string(AIBattleHttpHelper::RetryLimit) + "): " + error + "; again in " +
                                  Engine::JsonUtil::Dump(Engine::JsonUtil::FromFloat(delay)) + " s");
        (void)Velmo::Core::CoroutineManager::Instance()->StartCoroutine(Wait(self, delay));
    }

    // Holds self during the wait, when no pending request keeps the fetch alive.
    Engine::Routine Wait(std::shared_ptr<CreateAiFetch> self, float seconds) {
        co_await Engine::WaitForSeconds{seconds};
        self->Attempt(self);
    }
};

} // namespace

void AIBattleHttpHelper::SendTestRequest(const std::string& url, const std::string& method, const std::string& args,
                                         AIBattleHttpCallback callback, bool bPost) {
    // The strings are copied into the task because the routine goes on after this call has
    // returned, when the caller's references may be gone.
    auto task = std::make_shared<RequestTask>();
    task->url = url;
    task->method = method;
    task->args = args;
    task->callback = std::move(callback);
    task->post = bPost;
    (void)Velmo::Core::CoroutineManager::Instance()->StartCoroutine(task->Run(task));
}

std::vector<TwoAiBattleParam> AIBattleHttpHelper::ParsePairs(const std::string& text) {
    std::vector<TwoAiBattleParam> pairs;
    try {
        pairs = Velmo::Core::JsonArrayHelper::getJsonArray<TwoAiBattleParam>(text);
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string("not a list of pairs: ") + e.what());
    }
    // An empty array is refused like a broken reply, so a match callback fed from here gets at
    // least one pair.
    if (pairs.empty()) {
        throw std::runtime_error("not a list of pairs: the list is empty");
    }
    return pairs;
}

// Reads the settings at each call, so a change applies from the next wait. With the doubling
// described in the header, the defaults give 0.5 s for 1 failure, 1 s for 2, 16 s for 6, and 30 s
// instead of 32 for 7.
float AIBattleHttpHelper::RetryDelay(int failures) {
    return Engine::Backoff{RetryFirstDelaySeconds, RetryMaxDelaySeconds}.Delay(failures);
}

// Each call gets its own fetch object, so calls running side by side count their failures
// separately.
void AIBattleHttpHelper::RequestMatchData(AIBattleMatchCallback callback, GiveUpCallback onGiveUp) {
    auto f = std::make_shared<CreateAiFetch>();
    f->callback = std::move(callback);
    f->onGiveUp = std::move(onGiveUp);
    CreateAiFetch::Start(f);
}

void AIBattleHttpHelper::RequesetRamdomTwoAiScoreMatchData(AIBattleMatchCallback callback, GiveUpCallback onGiveUp) {
    SendTestRequest(
        PairServerUrl, "getAiBattleDifList", "",
        [callback, onGiveUp](bool success, const std::string& text) {
            if (success) {
                try {
                    auto pairs = ParsePairs(text);
                    Engine::Debug::Log("RequesetRamdomTwoAiScoreMatchData success");
                    if (callback) {
                        callback(pairs);
                    }
                    // Without this return a good reply would also start the fallback, and the
                    // callback could run twice.
                    return;
                } catch (const std::exception& e) {
                    Engine::Debug::LogError(std::string("[AiBattle] getAiBattleDifList: ") + e.what());
                }
            }
            Engine::Debug::Log("RequesetRamdomTwoAiScoreMatchData failed");
            // Reached after a failed request and after an unreadable reply. This first failure is
            // not counted by the fallback, so the default limit allows 1 + 8 = 9 requests before
            // onGiveUp.
            RequestMatchData(callback, onGiveUp);
        },
        true);
}

void AIBattleHttpHelper::RequestBigQueryMatchData(AIBattleMatchCallback callback, GiveUpCallback onGiveUp) {
    SendTestRequest(
        PairServerUrl, "getAiBattle", "",
        [callback, onGiveUp](bool success, const std::string& text) {
            if (success) {
                try {
                    // The reply here is a single object, not an array, so it bypasses ParsePairs
                    // and is put into a one-element vector to fit the callback's type.
                    std::vector<TwoAiBattleParam> one(1);
                    from_json(Engine::JsonUtil::Parse(text, "getAiBattle reply"), one[0]);
                    if (callback) {
                        callback(one);
                    }
                    return;
                } catch (const std::exception& e) {
                    Engine::Debug::LogError(std::string("[AiBattle] getAiBattle: not a pair: ") + e.what());
                }
            }
            RequestMatchData(callback, onGiveUp);
        },
        true);
}

void AIBattleHttpHelper::RequestUploadBqBattleResult(int /*battleId*/, std::function<void(bool)> /*callback*/) {}

void AIBattleHttpHelper::RequestUploadResult(int /*id1*/, int /*id2*/, bool /*result*/,
                                             std::function<void(bool)> /*callback*/) {}
