/*
 * Registers a builder function for each engine component type that templates can name. A builder
 * wraps the template's data in TemplateProperties with a list of property names, adds the
 * component to the object and then reads the values into it. Sphere radius and body mass are
 * checked after the read, and a bad value ends the build with a JsonError.
 */
#include "platform/engine/EngineComponentTemplates.h"

#include <cmath>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Rigidbody.h"
#include "platform/engine/SphereCollider.h"
#include "platform/engine/TemplateProperties.h"
#include "platform/engine/Templates.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"

namespace Engine {

namespace {
// Sizes and masses come from outside (downloaded templates): a body of no or negative
// size or mass is refused here, not left to the physics world.
void Positive(float value, const char* what) {
    // The negated comparison also catches NaN, for which value > 0 is false. Infinity passes that
    // test and is caught by isfinite.
    if (!(value > 0.0f) || !std::isfinite(value))
        throw JsonError(std::string(what) + " is not a positive number");
}
} // namespace

void EngineComponentTemplates::Register() {
    using C = TemplateAsset::Component;
    Templates::Register("RectTransform", [](GameObject& go, const C& c) {
        const TemplateProperties p(c, {"sizeDelta", "pivot", "anchorMin", "anchorMax"});
        auto* rt = go.AddComponent<RectTransform>();
        p.Read("sizeDelta", rt->sizeDelta);
        p.Read("pivot", rt->pivot);
        p.Read("anchorMin", rt->anchorMin);
        p.Read("anchorMax", rt->anchorMax);
    });
    Templates::Register("Text", [](GameObject& go, const C& c) {
        const TemplateProperties p(c, {"text", "fontSize", "enabled"});
        auto* text = go.AddComponent<Text>();
        // The text is applied through SetText, so it is read into a local first. The local starts
        // as the current text, which keeps the default when "text" is left out.
        std::string shown = text->text();
        p.Read("text", shown);
        text->SetText(std::move(shown));
        p.Read("fontSize", text->fontSize);
        p.ReadEnabled(*text);
    });
    Templates::Register("Button", [](GameObject& go, const C& c) {
        const TemplateProperties p(c, {"interactable", "enabled"});
        auto* button = go.AddComponent<Button>();
        p.Read("interactable", button->interactable);
        p.ReadEnabled(*button);
    });
    Templates::Register("SphereCollider", [](GameObject& go, const C& c) {
        const TemplateProperties p(c, {"radius", "enabled"});
        auto* collider = go.AddComponent<SphereCollider>();
        p.Read("radius", collider->radius);
        // Checks the field and not the input, so a default radius is held to the same rule. The
        // collider is already on the object when this throws.
        Positive(collider->radius, "SphereCollider.radius");
        p.ReadEnabled(*collider);
    });
    Templates::Register("Rigidbody", [](GameObject& go, const C& c) {
        const TemplateProperties p(c, {"isKinematic", "mass"});
        auto* body = go.AddComponent<Rigidbody>();
        p.Read("isKinematic", body->isKinematic);
        p.Read("mass", body->mass);
        // The mass must be positive for a kinematic body too, since the check does not depend on
        // isKinematic.
        Positive(body->mass, "Rigidbody.mass");
    });
}

} // namespace Engine
