/*
 * Records consent calls and parks the callbacks that a test answers later, in one slot per kind,
 * so a second call of a kind replaces the callback still waiting from the first. Answering moves
 * the callback out under the lock and runs it after the lock is released, so it runs at most once
 * and may call back into this class without deadlock. The scripted results live in the class's
 * public static fields, and Reset returns them to their starting values.
 */
#include "platform/sdk/ConsentSdk.h"

#include <mutex>
#include <stdexcept>

#include "platform/sdk/CallLog.h"

namespace Sdk {

namespace {
struct State {
    std::mutex mutex;
    CallLog log;
    ConsentSdk::Done held;
    ConsentSdk::ReadyDone ucReady;
    ConsentSdk::ErrorDone ucError;
    ConsentSdk::FirstLayerDone firstLayer;
};
State& Shared() {
    // Created on first use and never deleted, so it stays usable while other static objects are
    // destroyed at exit.
    static auto* s = new State();
    return *s;
}
void Record(const std::string& call) {
    Shared().log.Record(call);
}
} // namespace

void ConsentSdk::UmpRequestUpdateAndShowForm(Done done) {
    Record("UmpRequestUpdateAndShowForm");
    if (holdUmp) {
        std::lock_guard lock(Shared().mutex);
        Shared().held = std::move(done);
        return;
    }
    if (done)
        done(umpError);
}

void ConsentSdk::AnswerUmp() {
    Done done;
    {
        std::lock_guard lock(Shared().mutex);
        done = std::move(Shared().held);
        Shared().held = nullptr;
    }
    // umpError is read here and not when the flow was requested, so a test can choose the outcome
    // while the answer is held.
    if (done)
        done(umpError);
}

void ConsentSdk::UmpReset() {
    Record("UmpReset");
}

bool ConsentSdk::UmpPrivacyOptionsRequired() {
    return privacyOptionsRequired;
}

void ConsentSdk::UmpShowPrivacyOptionsForm(Done done) {
    Record("UmpShowPrivacyOptionsForm");
    if (done)
        done(optionsFormError);
}

bool ConsentSdk::UmpCanRequestAds() {
    return canRequestAds;
}

bool ConsentSdk::UsercentricsHasOptions() {
    return usercentricsHasOptions;
}

void ConsentSdk::UsercentricsSetOptions(bool debugMode, bool consentMediation) {
    Record(std::string("UsercentricsSetOptions:") + (debugMode ? "true" : "false") + "," +
           (consentMediation ? "true" : "false"));
}

void ConsentSdk::UsercentricsInitialize(ReadyDone onReady, ErrorDone onError) {
    Record("UsercentricsInitialize");
    std::lock_guard lock(Shared().mutex);
    Shared().ucReady = std::move(onReady);
    Shared().ucError = std::move(onError);
}

void ConsentSdk::UsercentricsShowFirstLayer(FirstLayerDone done) {
    Record("UsercentricsShowFirstLayer");
    // Thrown after recording but before storing: the call shows up in Calls(), while a callback
    // from an earlier first layer keeps waiting.
    if (!firstLayerThrows.empty())
        throw std::runtime_error(firstLayerThrows);
    std::lock_guard lock(Shared().mutex);
    Shared().firstLayer = std::move(done);
}

std::vector<UsercentricsServiceConsent> ConsentSdk::UsercentricsGetConsents() {
    return usercentricsConsents;
}

namespace {
// Takes a waiting answer out, so it runs once and outside the lock.
template <typename F>
F TakeHeld(F& held) {
    std::lock_guard lock(Shared().mutex);
    F f = std::move(held);
    // A moved-from std::function is not guaranteed to be empty, so the slot is cleared explicitly;
    // otherwise a second answer might find a callback here.
    held = nullptr;
    return f;
}
} // namespace

bool ConsentSdk::AnswerUsercentrics(const std::optional<UsercentricsReadyStatus>& status) {
    auto done = TakeHeld(Shared().ucReady);
    // Ready and error are two outcomes of one initialisation, so answering with one discards the
    // other. After this, FailUsercentrics returns false until the next UsercentricsInitialize.
    TakeHeld(Shared().ucError);
    // An initialisation made without a ready callback also ends here, as an empty function looks
    // the same as none waiting.
    if (!done)
        return false;
    done(status);
    return true;
}

bool ConsentSdk::FailUsercentrics(const std::string& error) {
    auto done = TakeHeld(Shared().ucError);
    TakeHeld(Shared().ucReady);
    if (!done)
        return false;
    done(error);
    return true;
}

bool ConsentSdk::DismissFirstLayer(const std::optional<std::vector<UsercentricsServiceConsent>>& consents) {
    auto done = TakeHeld(Shared().firstLayer);
    if (!done)
        return false;
    done(consents);
    return true;
}

std::vector<std::string> ConsentSdk::Calls() {
    return Shared().log.Calls();
}

void ConsentSdk::Reset() {
    Shared().log.Clear();
    std::lock_guard lock(Shared().mutex);
    // Waiting callbacks are dropped without being called.
    Shared().held = nullptr;
    Shared().ucReady = nullptr;
    Shared().ucError = nullptr;
    Shared().firstLayer = nullptr;
    canRequestAds = true;
    optionsFormError.clear();
    usercentricsHasOptions = true;
    usercentricsConsents.clear();
    firstLayerThrows.clear();
    umpError.clear();
    holdUmp = false;
    privacyOptionsRequired = true;
}

} // namespace Sdk
