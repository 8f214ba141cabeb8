#pragma once

// The test match's client of its pair server: one request helper run as a task on the
// framework's task host, the three pair fetches and the two result uploads (which do
// nothing). The server's base address (scheme, host and port, no path) is a setting;
// the operation name is appended as the path.
//
// A failed "CreateAi" (network error, error status, or a reply that is not a non-empty
// JSON array of pairs) is tried again after a back-off that doubles from
// RetryFirstDelaySeconds up to RetryMaxDelaySeconds of engine time, each failure logged
// with its count; after RetryLimit attempts the fetch gives up and calls onGiveUp with
// an error naming the server. The two other fetches fall back to "CreateAi" once.

#include <functional>
#include <string>
#include <vector>

#include "ai/AISkillModel.h"
#include "ai/TwoAiBattleParam.h"
#include "platform/engine/JsonUtil.h"

namespace Voru::Core::AI {

// Skill rows and pairs as the pair server sends them; a field of the wrong type fails
// the whole text, naming the field.
void from_json(const Engine::Json& j, AIParamModel& m);
void from_json(const Engine::Json& j, AISkillModel& m);
void from_json(const Engine::Json& j, TwoAiBattleParam& m);

} // namespace Voru::Core::AI

class AIBattleHttpHelper {
public:
    using TwoAiBattleParam = Voru::Core::AI::TwoAiBattleParam;
    using AIBattleHttpCallback = std::function<void(bool success, const std::string& strResult)>;
    using AIBattleMatchCallback = std::function<void(const std::vector<TwoAiBattleParam>& result)>;
    using GiveUpCallback = std::function<void(const std::string& error)>;

    // Settings of the test build.
    static inline std::string PairServerUrl = "http://127.0.0.1:8080";
    static inline int RetryLimit = 8;
    static inline float RetryFirstDelaySeconds = 0.5f;
    static inline float RetryMaxDelaySeconds = 30.0f;

    // Starts SendTestRequestTask with the same arguments on the framework's task host.
    static void SendTestRequest(const std::string& url, const std::string& method, const std::string& args,
                                AIBattleHttpCallback callback, bool bPost);

    static void RequestMatchData(AIBattleMatchCallback callback, GiveUpCallback onGiveUp = {});
    static void RequesetRamdomTwoAiScoreMatchData(AIBattleMatchCallback callback, GiveUpCallback onGiveUp = {});
    static void RequestBigQueryMatchData(AIBattleMatchCallback callback, GiveUpCallback onGiveUp = {});
    static void RequestUploadBqBattleResult(int battleId, std::function<void(bool)> callback);
    static void RequestUploadResult(int id1, int id2, bool result, std::function<void(bool)> callback);

    // A JSON array of pairs; throws std::runtime_error with the parser's message for
    // anything else and for an empty array.
    static std::vector<TwoAiBattleParam> ParsePairs(const std::string& text);
    // Back-off before attempt n + 1 after n failures (n >= 1).
    static float RetryDelay(int failures);
};
