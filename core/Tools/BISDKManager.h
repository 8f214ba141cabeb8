#pragma once

// A scene component without behaviour (kept for the scenes that hold it).

#include "platform/engine/Component.h"

class BISDKManager : public Engine::Component {};
