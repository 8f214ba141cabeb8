#pragma once

// The attribution SDK's deep-link receiver that GameLauncher.InitEventSDK installs.

namespace Voru::EventSDK {

class AppsFlyerDeepLinkListener {};

} // namespace Voru::EventSDK
