#pragma once

// Marks the replay interface.

#include "platform/engine/Component.h"

class ReplayUI : public Engine::Component {};
