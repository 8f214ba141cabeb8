#pragma once

// The events of one kind of MAX ad (rewarded, interstitial or banner). Handlers are
// added (+=, never removed, as the game does); the test side raises an event from any
// thread and every handler added by then hears it, outside the lock, so a handler may
// call back into the SDK. A kind's events that do not apply to it are never raised.

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/sdk/MaxAdInfo.h"
#include "platform/sdk/MaxErrorInfo.h"
#include "platform/sdk/MaxReward.h"

namespace Sdk {

class MaxAdEvents {
public:
    using Str = const std::string&;
    using InfoHandler = std::function<void(Str unit, const MaxAdInfo& info)>;
    using ErrorHandler = std::function<void(Str unit, const MaxErrorInfo& error)>;
    using DisplayErrorHandler = std::function<void(Str unit, const MaxErrorInfo& error, const MaxAdInfo& info)>;
    using CreativeHandler = std::function<void(Str unit, Str creativeId, const MaxAdInfo& info)>;
    using RewardHandler = std::function<void(Str unit, const MaxReward& reward, const MaxAdInfo& info)>;
    // info is null when the SDK gives no ad information.
    using RevenueHandler = std::function<void(Str unit, const MaxAdInfo* info)>;

    void AddLoaded(InfoHandler h) { Add(loaded_, std::move(h)); }
    void AddLoadFailed(ErrorHandler h) { Add(loadFailed_, std::move(h)); }
    void AddDisplayed(InfoHandler h) { Add(displayed_, std::move(h)); }
    void AddDisplayFailed(DisplayErrorHandler h) { Add(displayFailed_, std::move(h)); }
    void AddClicked(InfoHandler h) { Add(clicked_, std::move(h)); }
    void AddRevenuePaid(RevenueHandler h) { Add(revenuePaid_, std::move(h)); }
    void AddHidden(InfoHandler h) { Add(hidden_, std::move(h)); }
    void AddReviewCreativeIdGenerated(CreativeHandler h) { Add(creative_, std::move(h)); }
    void AddReceivedReward(RewardHandler h) { Add(reward_, std::move(h)); }
    void AddExpanded(InfoHandler h) { Add(expanded_, std::move(h)); }
    void AddCollapsed(InfoHandler h) { Add(collapsed_, std::move(h)); }

    // The test side.
    void RaiseLoaded(Str unit, const MaxAdInfo& info) { Raise(loaded_, unit, info); }
    void RaiseLoadFailed(Str unit, const MaxErrorInfo& error) { Raise(loadFailed_, unit, error); }
    void RaiseDisplayed(Str unit, const MaxAdInfo& info) { Raise(displayed_, unit, info); }
    void RaiseDisplayFailed(Str unit, const MaxErrorInfo& error, const MaxAdInfo& info) {
        Raise(displayFailed_, unit, error, info);
    }
    void RaiseClicked(Str unit, const MaxAdInfo& info) { Raise(clicked_, unit, info); }
    void RaiseRevenuePaid(Str unit, const MaxAdInfo* info) { Raise(revenuePaid_, unit, info); }
    void RaiseHidden(Str unit, const MaxAdInfo& info) { Raise(hidden_, unit, info); }
    void RaiseReviewCreativeIdGenerated(Str unit, Str creativeId, const MaxAdInfo& info) {
        Raise(creative_, unit, creativeId, info);
    }
    void RaiseReceivedReward(Str unit, const MaxReward& reward, const MaxAdInfo& info) {
        Raise(reward_, unit, reward, info);
    }
    void RaiseExpanded(Str unit, const MaxAdInfo& info) { Raise(expanded_, unit, info); }
    void RaiseCollapsed(Str unit, const MaxAdInfo& info) { Raise(collapsed_, unit, info); }

    // Handlers of the loaded event (every kind subscribes to it).
    std::size_t LoadedHandlers() const {
        std::lock_guard lock(mutex_);
        return loaded_.size();
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        loaded_.clear();
        loadFailed_.clear();
        displayed_.clear();
        displayFailed_.clear();
        clicked_.clear();
        revenuePaid_.clear();
        hidden_.clear();
        creative_.clear();
        reward_.clear();
        expanded_.clear();
        collapsed_.clear();
    }

private:
    template <typename H>
    void Add(std::vector<H>& list, H h) {
        std::lock_guard lock(mutex_);
        list.push_back(std::move(h));
    }
    template <typename H, typename... A>
    void Raise(const std::vector<H>& list, const A&... args) {
        std::vector<H> copy;
        {
            std::lock_guard lock(mutex_);
            copy = list;
        }
        for (const auto& h : copy)
            if (h)
                h(args...);
    }

    mutable std::mutex mutex_;
    std::vector<InfoHandler> loaded_;
    std::vector<ErrorHandler> loadFailed_;
    std::vector<InfoHandler> displayed_;
    std::vector<DisplayErrorHandler> displayFailed_;
    std::vector<InfoHandler> clicked_;
    std::vector<RevenueHandler> revenuePaid_;
    std::vector<InfoHandler> hidden_;
    std::vector<CreativeHandler> creative_;
    std::vector<RewardHandler> reward_;
    std::vector<InfoHandler> expanded_;
    std::vector<InfoHandler> collapsed_;
};

} // namespace Sdk
