#pragma once

// The match input, driven by its module "LInputController".

#include "core/Lua/LuaBehaviour.h"

class InputController : public LuaBehaviour {};
