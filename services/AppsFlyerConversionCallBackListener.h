#pragma once

// The attribution SDK's conversion-data receiver that GameLauncher.InitEventSDK
// installs: each callback goes at once to its function under "ServerDataUtils".

#include <string>

namespace Voru::EventSDK {

class AppsFlyerConversionCallBackListener {
public:
    virtual ~AppsFlyerConversionCallBackListener() = default;
    virtual void onConversionDataSuccess(const std::string& conversionData);
    virtual void onConversionDataFail(const std::string& error);
    virtual void onAppOpenAttribution(const std::string& attributionData);
    virtual void onAppOpenAttributionFailure(const std::string& error);
};

} // namespace Voru::EventSDK
