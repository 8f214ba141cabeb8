#pragma once

// The Sign in with Apple receiver that GameLauncher.InitAppleAuth installs; its results
// reach the scripts with the sign-in calls.

#include "services/IAppleAuthEventHandler.h"

class AppleCallBackListener : public Velmo::AppleAuth::IAppleAuthEventHandler {};
