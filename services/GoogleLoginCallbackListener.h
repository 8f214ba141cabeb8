#pragma once

// The Google sign-in receiver start-up installs; its results reach the scripts with the
// sign-in calls.

#include "services/IGoogleLoginEvent.h"

namespace Voru::EventSDK {

class GoogleLoginCallbackListener : public Velmo::SDK::GoogleLogin::Impl::IGoogleLoginEvent {};

} // namespace Voru::EventSDK
