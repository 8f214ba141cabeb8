/*
 * Turns ad back-end activity into plain strings, so that a test can compare a list of calls in
 * order or count them by prefix. Event-handle calls are kept inside the recorder as name, numeric
 * mode and remaining arguments. Script callbacks go to a vector the caller owns, joined by bars.
 * The two logs are separate, so the order between a handle call and a script callback is not
 * recorded. Separators inside an argument are not escaped.
 */
#pragma once

// What the ad back-end tests share: an event handle that records every call as one
// line of text, and script callbacks that record theirs as "func|arg|arg...".

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "services/ads/IVelmoAdsEventHandle.h"

namespace AdsTest {

using namespace Velmo::Ads::Base;

// Every event-handle call as one line of text.
class RecordingHandle : public IVelmoAdsEventHandle {
public:
    std::vector<std::string> lines;
    void OnAdStartToLoad(AdsMode k, IntegrationType, const std::string& u) override { Add("start", k, u); }
    void OnAdLoaded(AdsMode k, IntegrationType, const std::string& u, const std::string& a) override {
        Add("loaded", k, u + "|" + a);
    }
    void OnAdFailedToLoad(AdsMode k, IntegrationType, const std::string& u, const std::string& m, const std::string& e,
                          int c) override {
        Add("loadFailed", k, u + "|" + m + "|" + e + "|" + std::to_string(c));
    }
    void OnAdOpening(AdsMode k, IntegrationType, const std::string& u, const std::string& a) override {
        Add("opening", k, u + "|" + a);
    }
    // The second message string is left unnamed and never reaches the line, so a test can't check
    // it here, unlike in the load failure above.
    void OnAdFailedToShow(AdsMode k, IntegrationType, const std::string& u, const std::string& m, const std::string&,
                          int c) override {
        Add("showFailed", k, u + "|" + m + "|" + std::to_string(c));
    }
    void OnAdClosed(AdsMode k, IntegrationType, const std::string& u) override { Add("closed", k, u); }
    void OnAdClicked(AdsMode k, IntegrationType, const std::string& u) override { Add("clicked", k, u); }
    // The integration type is written last, as its enum number; the other handlers drop it.
    void OnAdPaid(AdsMode k, IntegrationType i, const std::string& u, const std::string& a, std::int64_t v,
                  const std::string& c, const std::string& p, int valueK) override {
        Add("paid", k,
            u + "|" + a + "|" + std::to_string(v) + "|" + c + "|" + p + "|" + std::to_string(valueK) + "|" +
                std::to_string(static_cast<int>(i)));
    }
    // The amount is truncated to an int, so 1.9 is recorded as "1".
    void OnEarnReward(AdsMode k, IntegrationType, const std::string& u, const std::string& a, const std::string& t,
                      double amount) override {
        Add("reward", k, u + "|" + a + "|" + t + "|" + std::to_string(static_cast<int>(amount)));
    }
    // rfind with position 0 matches at the start of a line only. "load" would count both "loaded"
    // and "loadFailed" lines; "loaded:" counts the first kind alone.
    int Count(const std::string& prefix) const {
        return static_cast<int>(
            std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
    }

private:
    // A close of unit "u" in the mode numbered 1 becomes "closed:1:u", so renumbering the enum
    // changes the expected texts.
    void Add(const char* what, AdsMode k, const std::string& rest) {
        lines.push_back(std::string(what) + ":" + std::to_string(static_cast<int>(k)) + ":" + rest);
    }
};

// Sets all six callback fields of a back end to append their calls to got.
template <typename M>
void RecordCallbacks(M* ads, std::vector<std::string>& got) {
    // The bar is added once s has text: {"f", "", "x"} gives "f||x", so an empty argument after
    // the function name still shows.
    auto join = [](std::initializer_list<std::string> parts) {
        std::string s;
        for (const auto& p : parts)
            s += (s.empty() ? "" : "|") + p;
        return s;
    };
    // The callbacks hold got by reference, so the vector must outlive their last call; join is a
    // local and is therefore captured by copy.
    ads->OnCallBackArg0 = [&got](const std::string& f) { got.push_back(f); };
    ads->OnCallBackArg1 = [&got, join](const std::string& f, const std::string& u) { got.push_back(join({f, u})); };
    ads->OnCallBackArg2 = [&got, join](const std::string& f, const std::string& u, const std::string& m) {
        got.push_back(join({f, u, m}));
    };
    // The double is cut to its whole part, as in the reward line of the handle.
    ads->OnCallBackArg4 = [&got, join](const std::string& f, const std::string& u, const std::string& m,
                                       const std::string& t, double a) {
        got.push_back(join({f, u, m, t, std::to_string(static_cast<int>(a))}));
    };
    ads->OnCallBackArg5 = [&got, join](const std::string& f, const std::string& u, const std::string& m,
                                       const std::string& v, const std::string& c, const std::string& p) {
        got.push_back(join({f, u, m, v, c, p}));
    };
    ads->OnCallBackArg6 = [&got, join](const std::string& f, const std::string& u, const std::string& m,
                                       const std::string& v, const std::string& l, const std::string& c,
                                       const std::string& p) {
        got.push_back(join({f, u, m, v, l, c, p}));
    };
}

} // namespace AdsTest
