/*
 * Pairs sign-in requests with their answers in two steps: Answer or Fail moves the oldest open
 * request to the ready list with its outcome, and a later Update runs the matching callback.
 */
#include "platform/sdk/AppleAuthManager.h"

#include "platform/native/Device.h"

namespace Sdk {

bool AppleAuthManager::IsCurrentPlatformSupported() {
    return Native::Device::Facts().platform == 1;
}

void AppleAuthManager::LoginWithAppleId(const AppleLoginArgs& args, Success success, Failure failure) {
    requests.push_back(args);
    open_.push_back({std::move(success), std::move(failure)});
}

bool AppleAuthManager::Answer(const AppleCredential& credential) {
    if (open_.empty())
        return false;
    ready_.push_back({std::move(open_.front()), credential, {}});
    open_.erase(open_.begin());
    return true;
}

bool AppleAuthManager::Fail(const std::string& error) {
    if (open_.empty())
        return false;
    ready_.push_back({std::move(open_.front()), std::nullopt, error});
    open_.erase(open_.begin());
    return true;
}

void AppleAuthManager::Update() {
    std::vector<Ready> ready;
    // Emptying ready_ before the loop means a callback that logs in and answers again queues for
    // the next Update, instead of growing the vector being walked.
    ready.swap(ready_);
    for (Ready& r : ready) {
        if (r.credential && r.request.success)
            r.request.success(*r.credential);
        else if (!r.credential && r.request.failure)
            r.request.failure(r.error);
    }
}

} // namespace Sdk
