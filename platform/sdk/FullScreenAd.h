#pragma once

// A loaded full-screen ad of the mobile ads SDK (rewarded or interstitial), as a
// scriptable stand-in. The SDK side: CanShowAd, Show, Destroy, the response info and
// the events. The test side raises the events as the SDK would, from any thread: an
// event without a subscriber is lost, as on the phone. A shown ad cannot be shown
// again.

#include <functional>
#include <mutex>
#include <string>

#include "platform/sdk/AdError.h"
#include "platform/sdk/AdResponseInfo.h"
#include "platform/sdk/AdReward.h"
#include "platform/sdk/AdValue.h"
#include "platform/sdk/HandlerCall.h"

namespace Sdk {

class FullScreenAd {
public:
    enum class Format { Rewarded, Interstitial };

    FullScreenAd(Format format, std::string unitId, AdResponseInfo info)
        : format_(format), unitId_(std::move(unitId)), info_(std::move(info)) {}

    // The SDK side.
    bool CanShowAd() const {
        std::lock_guard lock(mutex_);
        return canShow_ && !destroyed_;
    }
    // onReward: rewarded ads only.
    void Show(std::function<void(const AdReward&)> onReward = nullptr) {
        std::lock_guard lock(mutex_);
        ++showCount_;
        canShow_ = false;
        onReward_ = std::move(onReward);
    }
    void Destroy() {
        std::lock_guard lock(mutex_);
        destroyed_ = true;
    }
    const AdResponseInfo& GetResponseInfo() const { return info_; }
    Format format() const { return format_; }
    const std::string& unitId() const { return unitId_; }

    std::function<void()> OnAdFullScreenContentOpened;
    std::function<void()> OnAdClicked;
    std::function<void(const AdError&)> OnAdFullScreenContentFailed;
    std::function<void()> OnAdFullScreenContentClosed;
    std::function<void(const AdValue&)> OnAdPaid;

    // The test side.
    void RaiseOpened() { Call(OnAdFullScreenContentOpened); }
    void RaiseClicked() { Call(OnAdClicked); }
    void RaiseClosed() { Call(OnAdFullScreenContentClosed); }
    void RaiseFailedToShow(const AdError& error) { Call(OnAdFullScreenContentFailed, error); }
    void RaisePaid(const AdValue& value) { Call(OnAdPaid, value); }
    // The reward callback given to Show, if any.
    void RaiseReward(const AdReward& reward) { Call(onReward_, reward); }
    int showCount() const {
        std::lock_guard lock(mutex_);
        return showCount_;
    }
    bool destroyed() const {
        std::lock_guard lock(mutex_);
        return destroyed_;
    }

private:
    template <typename F, typename... A>
    void Call(const F& handler, const A&... args) {
        CallHandler(mutex_, handler, args...);
    }

    mutable std::mutex mutex_;
    Format format_;
    std::string unitId_;
    AdResponseInfo info_;
    bool canShow_ = true;
    bool destroyed_ = false;
    int showCount_ = 0;
    std::function<void(const AdReward&)> onReward_;
};

} // namespace Sdk
