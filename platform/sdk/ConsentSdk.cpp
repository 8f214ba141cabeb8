#include "platform/sdk/ConsentSdk.h"

#include <mutex>

namespace Sdk {

namespace {
struct State {
    std::mutex mutex;
    std::vector<std::string> calls;
    ConsentSdk::Done held;
};
State& Shared() {
    static auto* s = new State();
    return *s;
}
void Record(const std::string& call) {
    std::lock_guard lock(Shared().mutex);
    Shared().calls.push_back(call);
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
    if (done)
        done(umpError);
}

void ConsentSdk::UmpReset() {
    Record("UmpReset");
}

bool ConsentSdk::UmpPrivacyOptionsRequired() {
    return privacyOptionsRequired;
}

void ConsentSdk::UsercentricsInitialize() {
    Record("UsercentricsInitialize");
}

std::vector<std::string> ConsentSdk::Calls() {
    std::lock_guard lock(Shared().mutex);
    return Shared().calls;
}

void ConsentSdk::Reset() {
    std::lock_guard lock(Shared().mutex);
    Shared().calls.clear();
    Shared().held = nullptr;
    umpError.clear();
    holdUmp = false;
    privacyOptionsRequired = true;
}

} // namespace Sdk
