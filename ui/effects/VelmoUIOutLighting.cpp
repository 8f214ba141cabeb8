/*
 * Drives a glow material by layering two extra steps on the generic tool: a canvas-space position
 * and a sample-count keyword. The base step runs first because it supplies the material and tool
 * that ApplyPosition needs. Init and OnValidate force a full refresh, while Update rewrites only a
 * changed position.
 */
#include "ui/effects/VelmoUIOutLighting.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "ui/detail/Approximately.h"
#include "ui/effects/VelmoUIMaterialChangeTool.h"

void VelmoUIOutLighting::Init(VelmoUIMaterialChangeTool& tool, const std::string& name) {
    VelmoUIMaterialChangeToolBase::Init(tool, name);
    ApplyPosition(true);
}

void VelmoUIOutLighting::Update() {
    VelmoUIMaterialChangeToolBase::Update();
    ApplyPosition(false);
}

void VelmoUIOutLighting::OnValidate() {
    VelmoUIMaterialChangeToolBase::OnValidate();
    ApplyPosition(true);
}

void VelmoUIOutLighting::ApplyPosition(bool force) {
    VelmoUIMaterialChangeTool* tool = _tool.Get();
    if (!tool || !_material)
        return;
    // The object's point in the 2D canvas's rectangle (headless the UI camera maps the canvas
    // plane one to one, so the canvas's own space).
    Engine::float3 world = tool->transform().position();
    Engine::float3 local = world;
    if (Engine::Canvas* canvas = _canvas.Get())
        local = canvas->transform().InverseTransformPoint(world);
    const Engine::float2 p{local.x, local.y};
    // Unforced calls stop here while both coordinates are approximately unchanged; a forced call
    // goes on to refresh the keywords even if nothing moved.
    if (!force && UIDetail::Approximately(p.x, _lastPosition.x) && UIDetail::Approximately(p.y, _lastPosition.y))
        return;
    _lastPosition = p;
    _material->SetVector("_ImagePos", {p.x, p.y, 0.0f, 0.0f});
    if (!force)
        return;
    int samples = 0;
    for (const CustomElement& e : tool->intProperties)
        if (e.Name == "sampleTimes") {
            samples = e.IntValue;
            break;
        }
    const char* keywords[3] = {"POWERL", "POWERM", "POWERH"};
    // Values 2, 3 and 4 select POWERL, POWERM and POWERH, and the rest are disabled so that two
    // are never on together. With 3, only i = 1 matches and POWERM is enabled; a missing element
    // leaves 0 and disables them all.
    for (int i = 0; i < 3; ++i) {
        if (samples == i + 2)
            _material->EnableKeyword(keywords[i]);
        else
            _material->DisableKeyword(keywords[i]);
    }
    // The hook may be unset, and calling an empty std::function throws, so it is tested first.
    if (IsLowTextureQuality && IsLowTextureQuality())
        _material->SetFloat("_OutLightingWidthScale", 0.5f);
}
