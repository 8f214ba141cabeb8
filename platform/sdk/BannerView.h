/*
 * Keeps a banner's load count, last request, response info and flags behind one mutex, while its
 * events are plain function fields the caller assigns. LoadAd only notes the request, so no
 * outcome follows until a Raise method is called. Those methods hand the matching handler to
 * CallHandler along with the mutex, and RaiseLoaded stores the response info before doing so.
 */
#pragma once

// A banner view of the mobile ads SDK, as a scriptable stand-in. The SDK side:
// LoadAd, Show, Hide, Destroy, the response info and the events. The test side
// answers the load and raises the events as the SDK would, from any thread.

#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "platform/sdk/AdError.h"
#include "platform/sdk/AdRequest.h"
#include "platform/sdk/AdResponseInfo.h"
#include "platform/sdk/AdSize.h"
#include "platform/sdk/AdValue.h"
#include "platform/sdk/HandlerCall.h"

namespace Sdk {

class BannerView {
public:
    BannerView(std::string unitId, AdSize size, int position)
        : unitId_(std::move(unitId)), size_(size), position_(position) {}

    // The SDK side.
    void LoadAd(const AdRequest& request) {
        std::lock_guard lock(mutex_);
        // A newer request replaces the older one: after two loads loadCount() is 2 and
        // lastRequest() gives the second.
        ++loadCount_;
        lastRequest_ = request;
    }
    void Show() { Set(visible_, true); }
    void Hide() { Set(visible_, false); }
    // Sets a flag only; visibility, response info and handlers stay as they were.
    void Destroy() { Set(destroyed_, true); }
    AdResponseInfo GetResponseInfo() const {
        std::lock_guard lock(mutex_);
        return info_;
    }

    std::function<void()> OnBannerAdLoaded;
    std::function<void(const AdError&)> OnBannerAdLoadFailed;
    std::function<void()> OnAdFullScreenContentOpened;
    std::function<void()> OnAdClicked;
    std::function<void()> OnAdFullScreenContentClosed;
    std::function<void(const AdValue&)> OnAdPaid;

    // The test side.
    void RaiseLoaded(AdResponseInfo info) {
        {
            // The info is stored first so that a loaded handler calling GetResponseInfo gets the
            // new value. The inner scope releases the lock before Call, since the mutex is not
            // recursive and GetResponseInfo takes it too.
            std::lock_guard lock(mutex_);
            info_ = std::move(info);
        }
        Call(OnBannerAdLoaded);
    }
    void RaiseLoadFailed(const AdError& error) { Call(OnBannerAdLoadFailed, error); }
    void RaiseOpened() { Call(OnAdFullScreenContentOpened); }
    void RaiseClicked() { Call(OnAdClicked); }
    void RaiseClosed() { Call(OnAdFullScreenContentClosed); }
    void RaisePaid(const AdValue& value) { Call(OnAdPaid, value); }

    const std::string& unitId() const { return unitId_; }
    AdSize size() const { return size_; }
    int position() const { return position_; }
    int loadCount() const { return Get(loadCount_); }
    bool visible() const { return Get(visible_); }
    bool destroyed() const { return Get(destroyed_); }
    // Empty until the first LoadAd.
    std::optional<AdRequest> lastRequest() const {
        std::lock_guard lock(mutex_);
        return lastRequest_;
    }

private:
    template <typename V>
    void Set(V& field, V value) {
        std::lock_guard lock(mutex_);
        field = value;
    }
    // Returns a copy made under the lock, so no reference to guarded state leaves the class.
    template <typename V>
    V Get(const V& field) const {
        std::lock_guard lock(mutex_);
        return field;
    }
    template <typename F, typename... A>
    void Call(const F& handler, const A&... args) {
        CallHandler(mutex_, handler, args...);
    }

    mutable std::mutex mutex_;
    std::string unitId_;
    AdSize size_;
    int position_;
    AdResponseInfo info_;
    int loadCount_ = 0;
    // A new banner counts as visible without any Show.
    bool visible_ = true;
    bool destroyed_ = false;
    std::optional<AdRequest> lastRequest_;
};

} // namespace Sdk
