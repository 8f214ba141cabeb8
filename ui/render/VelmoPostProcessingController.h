#pragma once

// Switches bloom and FXAA of the table's renderer through the feature's process-wide
// overrides, and answers which texture formats the device can blend into.

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

class VelmoPostProcessingController : public Engine::Component {
public:
    VelmoPostProcessingController() = default;
    VelmoPostProcessingController(const VelmoPostProcessingController&) = default;

    bool enableFXAA = true;
    bool enableBloom = false;
    float threshold = 3.0f;
    float intensity = 0.5f;

    // Writes this controller's values into the overrides.
    void Reset();
    // The object's controller resets; without one (or without an object) bloom and FXAA go off.
    static void ResetByGo(Engine::GameObject* go);
    // The object and its active descendants take the layer.
    static void Resetlayer(Engine::GameObject* go, int layer);
    static bool CheckASTC6X6();
    static bool Check16SF();
    static bool Check8UF();

protected:
    void Start() override { Reset(); }
};
