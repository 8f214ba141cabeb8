#pragma once

// A touch region driven by its module "LGameRegionTouchTrigger", which is also told
// ("OnEnable", "OnDisable", with the region's object) when the region is enabled and
// disabled.

#include "core/Lua/LuaBehaviour.h"

class GameRegionTouchTrigger : public LuaBehaviour {
protected:
    void OnEnable() override;
    void OnDisable() override;
};
