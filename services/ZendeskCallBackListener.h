#pragma once

// The help desk's callback receiver that GameLauncher.InitEventSDK installs: each
// callback goes at once to its function under "ZendeskCallbackUtil".

#include <string>

namespace Voru::EventSDK {

class ZendeskCallBackListener {
public:
    virtual ~ZendeskCallBackListener() = default;
    virtual void OnError(const std::string& errorMsg);
    virtual void PauseApplicationInternal();
    virtual void ResumeApplicationInternal();
};

} // namespace Voru::EventSDK
