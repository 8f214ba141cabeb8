#pragma once

// The help desk's callback receiver that GameLauncher.InitEventSDK installs.

namespace Voru::EventSDK {

class ZendeskCallBackListener {};

} // namespace Voru::EventSDK
