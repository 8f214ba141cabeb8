/*
 * Passes game events and ad revenue to the attribution SDK in the form it takes. Events become a
 * map of names to values, while revenue needs a network recognised from the adapter's name and an
 * amount in whole currency units. Input that does not fit is dropped without a log line.
 */
#include <algorithm>
#include <cctype>
#include <map>

#include "platform/sdk/AdapterMetadata.h"
#include "platform/sdk/AppsFlyerSdk.h"
#include "services/LogHelper.h"

using Velmo::Ads::Base::IntegrationType;

namespace {
std::string Lower(std::string s) {
    // The unsigned char matters: tolower is undefined for the negative values a plain char can
    // hold.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}
} // namespace

void LogHelper::LogAppsflyerEvent(const std::string& eventName, const std::vector<std::string>& keys,
                                  const std::vector<std::string>& values) {
    if (eventName.empty() || keys.size() != values.size())
        return;
    std::map<std::string, std::string> map;
    // A repeated key keeps its last value: keys a, b, a with values 1, 2, 3 send a = 3 and b = 2.
    for (std::size_t i = 0; i < keys.size(); ++i)
        map[keys[i]] = values[i];
    Sdk::AppsFlyerSdk::SendEvent(eventName, std::move(map));
}

void LogHelper::LogAppsFlyerAdRevenue(const std::string& adapter, std::int64_t valueMicros, const std::string& currency,
                                      IntegrationType integration) {
    if (adapter.empty())
        return;
    const std::string lower = Lower(adapter);
    Sdk::AppsFlyerMediationNetwork network;
    // Tested in order on the lowered name, first match wins: "AdMobAdapter" counts as AdMob. An
    // adapter that matches none is not reported.
    if (lower.find("admob") != std::string::npos)
        network = Sdk::AppsFlyerMediationNetwork::GoogleAdMob;
    else if (lower.find(Lower(Sdk::AdapterMetadata::ENGINE_AD_NETWORK)) != std::string::npos)
        network = Sdk::AppsFlyerMediationNetwork::EngineAds;
    else if (lower.find("ironsource") != std::string::npos)
        network = Sdk::AppsFlyerMediationNetwork::IronSource;
    else if (lower.find("chartboost") != std::string::npos)
        network = Sdk::AppsFlyerMediationNetwork::Chartboost;
    else
        return;
    // Any integration other than Max or IronSource is reported as "AdMob".
    const char* monetization = integration == IntegrationType::Max          ? "Max"
                               : integration == IntegrationType::IronSource ? "IronSource"
                                                                            : "AdMob";
    Sdk::AppsFlyerSdk::LogAdRevenue(
        {monetization, network, currency, static_cast<double>(valueMicros) / 1000000.0, {}});
}
