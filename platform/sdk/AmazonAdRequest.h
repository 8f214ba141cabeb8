#pragma once

// One bid request of the Amazon publisher bidding SDK (a stand-in): an interstitial
// or a sized banner slot, marked for the mediation network it serves, with its
// success and failure callbacks. The test side answers it from any thread; each
// request answers at most once, and not after its fetch manager was destroyed.

#include <functional>
#include <mutex>
#include <string>

namespace Sdk {

struct AmazonAdResponse {
    std::string BidInfo;
};

struct AmazonAdError {
    int Code = 0;
    std::string Message;
};

class AmazonAdRequest {
public:
    enum class Kind { Interstitial, Banner };
    enum class Network { None, Max };

    AmazonAdRequest(Kind kind, std::string slotId, int width = 0, int height = 0)
        : kind_(kind), slotId_(std::move(slotId)), width_(width), height_(height) {}

    void SetNetwork(Network network) { network_ = network; }
    std::function<void(const AmazonAdResponse&)> onSuccess;
    std::function<void(const AmazonAdError&)> onFailure;
    void LoadAd() {
        std::lock_guard lock(mutex_);
        loaded_ = true;
    }
    void DestroyFetchManager() {
        std::lock_guard lock(mutex_);
        destroyed_ = true;
    }

    Kind kind() const { return kind_; }
    const std::string& slotId() const { return slotId_; }
    int width() const { return width_; }
    int height() const { return height_; }
    Network network() const { return network_; }
    bool loadStarted() const {
        std::lock_guard lock(mutex_);
        return loaded_;
    }
    bool destroyed() const {
        std::lock_guard lock(mutex_);
        return destroyed_;
    }

    // The test side: false when not loading, already answered or destroyed.
    bool Succeed(const AmazonAdResponse& response) { return Answer() && Call(onSuccess, response); }
    bool Fail(const AmazonAdError& error) { return Answer() && Call(onFailure, error); }

private:
    bool Answer() {
        std::lock_guard lock(mutex_);
        if (!loaded_ || answered_ || destroyed_)
            return false;
        answered_ = true;
        return true;
    }
    template <typename F, typename A>
    static bool Call(const F& f, const A& a) {
        if (f)
            f(a);
        return true;
    }

    Kind kind_;
    std::string slotId_;
    int width_, height_;
    Network network_ = Network::None;
    mutable std::mutex mutex_;
    bool loaded_ = false, answered_ = false, destroyed_ = false;
};

} // namespace Sdk
