#pragma once

// The analytics and attribution SDKs, the start-up part: Init starts the analytics
// helper once and creates the instance, which holds the attribution receivers that
// start-up installs. Instance before Init logs an error and gives null.

#include <memory>

#include "services/AppsFlyerConversionCallBackListener.h"
#include "services/AppsFlyerDeepLinkListener.h"
#include "services/AppsFlyerUserInviteListener.h"

namespace Velmo::SDK {

class EventSDK {
public:
    static void Init();
    static EventSDK* Instance();
    static void Reset();

    std::shared_ptr<Voru::EventSDK::AppsFlyerConversionCallBackListener> ConversionDataCallBack;
    std::shared_ptr<Voru::EventSDK::AppsFlyerUserInviteListener> UserInviteCallBack;
    std::shared_ptr<Voru::EventSDK::AppsFlyerDeepLinkListener> DeepLinkCallBack;

    inline static bool firebaseInitialized = false;
};

} // namespace Velmo::SDK
