#include "platform/sdk/ConsentSdk.h"

#include <mutex>

#include "platform/sdk/CallLog.h"

namespace Sdk {

namespace {
struct State {
    std::mutex mutex;
    CallLog log;
    ConsentSdk::Done held;
};
State& Shared() {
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
    return Shared().log.Calls();
}

void ConsentSdk::Reset() {
    Shared().log.Clear();
    std::lock_guard lock(Shared().mutex);
    Shared().held = nullptr;
    umpError.clear();
    holdUmp = false;
    privacyOptionsRequired = true;
}

} // namespace Sdk
