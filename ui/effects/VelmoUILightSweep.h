#pragma once

// A light sweep over a UI image: the generic tool plus its mask and light textures.

#include "ui/effects/VelmoUIMaterialChangeToolBase.h"

class VelmoUILightSweep : public VelmoUIMaterialChangeToolBase {
public:
    void Init(VelmoUIMaterialChangeTool& tool, const std::string& name) override;
    void OnValidate() override;

private:
    void SetTextures();
};
