#pragma once

// The engine's own component types as templates name them, registered with
// Templates (start-up, main thread; a second call registers them again):
//   "RectTransform"  sizeDelta, pivot, anchorMin, anchorMax ([x, y])
//   "Text"           text, fontSize, enabled
//   "Button"         interactable, enabled
//   "SphereCollider" radius (world units), enabled
//   "Rigidbody"      isKinematic, mass
// Members left out keep the component's defaults (TemplateProperties).

namespace Engine {

class EngineComponentTemplates {
public:
    static void Register();
};

} // namespace Engine
