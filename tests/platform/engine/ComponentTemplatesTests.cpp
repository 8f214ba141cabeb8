// The engine's component types as templates name them: stored properties onto the
// components, left-out members at their defaults, refused properties naming the member.

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Debug.h"
#include "platform/engine/EngineComponentTemplates.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Rigidbody.h"
#include "platform/engine/SphereCollider.h"
#include "platform/engine/StoredAssets.h"
#include "platform/engine/TemplateAsset.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Transform.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "tests/platform/engine/EngineTestSupport.h"

namespace {

using Engine::float2;

// Registers the engine's component types after the base set-up and removes them by name before the
// base tear-down, so that the static template registry does not carry them into other tests.
class ComponentTemplates : public EngineTest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Engine::EngineComponentTemplates::Register();
    }
    void TearDown() override {
        for (const char* t : {"RectTransform", "Text", "Button", "SphereCollider", "Rigidbody"})
            Engine::Templates::Unregister(t);
        EngineTest::TearDown();
    }
    // The tree of a template text, or null (the reader's or Instantiate's error in error).
    Engine::GameObject* Make(const std::string& text, std::string& error) {
        // Text that cannot be read and an asset of another type both end in a null cast, since
        // dynamic_cast of null is null. For unreadable text, error already holds the reader's
        // reason.
        auto t = Engine::StoredAssets::Read("Template", "Box", text, error);
        auto* asset = dynamic_cast<Engine::TemplateAsset*>(t.get());
        if (!asset)
            return nullptr;
        // Instantiate returns only null on a refusal and puts the reason in the log, so the
        // capture must be alive before the call. The first message becomes the error.
        Engine::Debug::Capture log;
        Engine::GameObject* go = asset->Instantiate();
        if (!go && !log.Messages().empty())
            error = log.Messages().front();
        return go;
    }
};

TEST_F(ComponentTemplates, PropertiesReachTheComponentsAndLeftOutOnesKeepTheirDefaults) {
    std::string error;
    // The box sets properties on all five types, while its child names four of them without any,
    // so one tree shows both stored values and defaults. Font size, enabled, radius and
    // isKinematic are given values that differ from the defaults checked below; a property that
    // was ignored would be noticed.
    Engine::GameObject* box = Make(R"({"components": [
        {"type": "RectTransform", "properties": {"sizeDelta": [800, 500], "pivot": [0, 1]}},
        {"type": "Text", "properties": {"text": "Hi", "fontSize": 30, "enabled": false}},
        {"type": "Button", "properties": {"interactable": false}},
        {"type": "SphereCollider", "properties": {"radius": 0.03, "enabled": false}},
        {"type": "Rigidbody", "properties": {"isKinematic": false, "mass": 2.5}}],
        "children": [{"name": "Plain", "components": [{"type": "RectTransform"}, {"type": "Text"},
                      {"type": "SphereCollider"}, {"type": "Rigidbody"}]}]})",
                                   error);
    ASSERT_NE(box, nullptr) << error;
    auto* rt = box->GetComponent<Engine::RectTransform>();
    EXPECT_EQ(rt->sizeDelta, (float2{800, 500}));
    EXPECT_EQ(rt->pivot, (float2{0, 1}));
    // anchorMin is left out although its neighbours are set: a partly filled property list must
    // not disturb the other members.
    EXPECT_EQ(rt->anchorMin, (float2{0.5f, 0.5f}));
    auto* text = box->GetComponent<Engine::Text>();
    EXPECT_EQ(text->text(), "Hi");
    EXPECT_EQ(text->fontSize, 30);
    EXPECT_FALSE(text->enabled());
    EXPECT_FALSE(box->GetComponent<Engine::Button>()->interactable);
    auto* collider = box->GetComponent<Engine::SphereCollider>();
    EXPECT_EQ(collider->radius, 0.03f);
    EXPECT_FALSE(collider->enabled());
    auto* body = box->GetComponent<Engine::Rigidbody>();
    EXPECT_FALSE(body->isKinematic);
    EXPECT_EQ(body->mass, 2.5f);

    Engine::GameObject* plain = box->transform().GetChild(0)->gameObject();
    // The size is compared with a freshly constructed component instead of a literal, so this
    // check follows the class if its default changes.
    const Engine::RectTransform defaultsRect;
    EXPECT_EQ(plain->GetComponent<Engine::RectTransform>()->sizeDelta, defaultsRect.sizeDelta);
    EXPECT_EQ(plain->GetComponent<Engine::Text>()->text(), "");
    EXPECT_EQ(plain->GetComponent<Engine::Text>()->fontSize, 14);
    EXPECT_TRUE(plain->GetComponent<Engine::Text>()->enabled());
    EXPECT_EQ(plain->GetComponent<Engine::SphereCollider>()->radius, 0.5f);
    EXPECT_TRUE(plain->GetComponent<Engine::Rigidbody>()->isKinematic);
}

TEST_F(ComponentTemplates, RefusedPropertiesGiveNoTreeAndNameTheMember) {
    struct Case {
        const char* component;
        const char* reason;
    };
    // The cases cover an unknown name, a fraction for a whole number, a number for a flag, a list
    // of the wrong length, a list element of the wrong type, and numbers out of range. 1e60 is a
    // finite double but exceeds the largest float, about 3.4e38, so it must be refused before it
    // is stored as infinity.
    const Case cases[] = {
        {R"({"type": "Text", "properties": {"txet": "Hi"}})", "Text has no property \"txet\""},
        {R"({"type": "Text", "properties": {"fontSize": 1.5}})", "Text.fontSize"},
        {R"({"type": "Button", "properties": {"interactable": 1}})", "Button.interactable"},
        {R"({"type": "RectTransform", "properties": {"sizeDelta": [1, 2, 3]}})",
         "RectTransform.sizeDelta is not a list of 2 numbers"},
        {R"({"type": "RectTransform", "properties": {"pivot": ["a", 1]}})", "RectTransform.pivot"},
        {R"({"type": "SphereCollider", "properties": {"radius": 0}})", "SphereCollider.radius is not a positive"},
        {R"({"type": "SphereCollider", "properties": {"radius": 1e60}})", "SphereCollider.radius is not a positive"},
        {R"({"type": "Rigidbody", "properties": {"mass": -1}})", "Rigidbody.mass is not a positive"},
    };
    for (const Case& c : cases) {
        std::string error;
        // Each fragment is wrapped as the only component of a template. One bad property is enough
        // to refuse the whole tree, not just that component.
        EXPECT_EQ(Make(std::string(R"({"components": [)") + c.component + "]}", error), nullptr) << c.component;
        // The reason is searched for as a part of the message, so the wording around it may
        // change, but the component and member names must stay.
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.component << ": " << error;
    }
}

} // namespace
