#pragma once

// The two consent SDKs as a recording stand-in: the user messaging platform's consent
// update and form, its reset, and the Usercentrics launch. Calls are recorded by name
// in order. The platform answers the consent flow at once with `umpError` (empty: no
// error), as if from its own callback thread; with `holdUmp` the answer waits for
// AnswerUmp().

#include <functional>
#include <string>
#include <vector>

namespace Sdk {

class ConsentSdk {
public:
    using Done = std::function<void(const std::string& error)>;

    static void UmpRequestUpdateAndShowForm(Done done);
    static void UmpReset();
    static bool UmpPrivacyOptionsRequired();
    static void UsercentricsInitialize();
    // Answers a held consent flow.
    static void AnswerUmp();

    static std::vector<std::string> Calls();
    static void Reset();

    inline static std::string umpError;
    inline static bool holdUmp = false;
    inline static bool privacyOptionsRequired = true;
};

} // namespace Sdk
