/*
 * Adds the two textures to what the base class writes, as the base's Apply leaves texture elements
 * alone.
 */
#include "ui/effects/VelmoUILightSweep.h"

#include "ui/effects/VelmoUIMaterialChangeTool.h"

void VelmoUILightSweep::SetTextures() {
    VelmoUIMaterialChangeTool* tool = _tool.Get();
    if (!tool || !_material)
        return;
    for (const CustomElement& e : tool->texProperties)
        if (e.Name == "_MaskTexture" || e.Name == "_LightTexture")
            _material->SetTexture(e.Name, e.TexValue);
}

void VelmoUILightSweep::Init(VelmoUIMaterialChangeTool& tool, const std::string& name) {
    VelmoUIMaterialChangeToolBase::Init(tool, name);
    // Has to follow the base Init, which sets _tool and _material; SetTextures does nothing
    // without them.
    SetTextures();
}

void VelmoUILightSweep::OnValidate() {
    VelmoUIMaterialChangeToolBase::OnValidate();
    SetTextures();
}
