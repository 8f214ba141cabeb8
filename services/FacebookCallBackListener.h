#pragma once

// The Facebook receiver start-up installs; its results reach the scripts with the login
// and friend calls.

#include "services/IFacebookEvent.h"

namespace Voru::EventSDK {

class FacebookCallBackListener : public Velmo::FBSdk::IFacebookEvent {};

} // namespace Voru::EventSDK
