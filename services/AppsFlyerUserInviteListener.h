#pragma once

// The attribution SDK's user-invite receiver that GameLauncher.InitEventSDK installs.

namespace Voru::EventSDK {

class AppsFlyerUserInviteListener {};

} // namespace Voru::EventSDK
