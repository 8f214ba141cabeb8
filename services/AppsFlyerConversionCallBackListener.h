#pragma once

// The attribution SDK's conversion-data receiver that GameLauncher.InitEventSDK
// installs; its data reaches the scripts with the attribution calls.

namespace Voru::EventSDK {

class AppsFlyerConversionCallBackListener {};

} // namespace Voru::EventSDK
