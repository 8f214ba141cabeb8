#pragma once

// The two consent SDKs as a recording stand-in: the user messaging platform's consent
// update and form, its privacy options form, its reset; the Usercentrics SDK's
// options, initialisation, first-layer banner and consents. Calls are recorded by
// name in order. The platform answers the consent flow at once with `umpError`
// (empty: no error), as if from its own callback thread; with `holdUmp` the answer
// waits for AnswerUmp(). The privacy options form answers at once with
// `optionsFormError`. Usercentrics answers only when the test says so
// (AnswerUsercentrics, FailUsercentrics, DismissFirstLayer), from any thread.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/UsercentricsReadyStatus.h"

namespace Sdk {

class ConsentSdk {
public:
    using Done = std::function<void(const std::string& error)>;

    static void UmpRequestUpdateAndShowForm(Done done);
    static void UmpReset();
    static bool UmpPrivacyOptionsRequired();
    // Shows the privacy options form; done(error) on dismissal (empty: none).
    static void UmpShowPrivacyOptionsForm(Done done);
    // False when the platform says ads cannot be requested.
    static bool UmpCanRequestAds();

    using ReadyDone = std::function<void(const std::optional<UsercentricsReadyStatus>& status)>;
    using ErrorDone = std::function<void(const std::string& error)>;
    using FirstLayerDone = std::function<void(const std::optional<std::vector<UsercentricsServiceConsent>>& consents)>;
    static bool UsercentricsHasOptions();
    static void UsercentricsSetOptions(bool debugMode, bool consentMediation);
    static void UsercentricsInitialize(ReadyDone onReady = nullptr, ErrorDone onError = nullptr);
    // Throws std::runtime_error(`firstLayerThrows`) when that is set.
    static void UsercentricsShowFirstLayer(FirstLayerDone done);
    static std::vector<UsercentricsServiceConsent> UsercentricsGetConsents();

    // Answers a held consent flow.
    static void AnswerUmp();
    // Answer the Usercentrics initialisation (false: none waits).
    static bool AnswerUsercentrics(const std::optional<UsercentricsReadyStatus>& status);
    static bool FailUsercentrics(const std::string& error);
    // Dismisses a shown first layer with these consents (none: no response).
    static bool DismissFirstLayer(const std::optional<std::vector<UsercentricsServiceConsent>>& consents);

    static std::vector<std::string> Calls();
    static void Reset();

    inline static std::string umpError;
    inline static bool holdUmp = false;
    inline static bool privacyOptionsRequired = true;
    inline static bool canRequestAds = true;
    inline static std::string optionsFormError;
    inline static bool usercentricsHasOptions = true;
    inline static std::vector<UsercentricsServiceConsent> usercentricsConsents;
    inline static std::string firstLayerThrows;
};

} // namespace Sdk
