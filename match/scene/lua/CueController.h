#pragma once

// The cue, driven by its module "LCueController".

#include "core/Lua/LuaBehaviour.h"

class CueController : public LuaBehaviour {};
