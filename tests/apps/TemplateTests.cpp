// Templates: a stored object tree packed into a container, its component referring to
// a texture in another container, loaded through the typed loader and the facade and
// instantiated; built-in templates and materials referring to built-in textures; bad
// templates.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/AppPaths.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/JsonUtil.h"
#include "platform/engine/MaterialAsset.h"
#include "platform/engine/Prefabs.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/StoredAssets.h"
#include "platform/engine/TemplateAsset.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/Transform.h"
#include "resources/ResourceLoaderManager.h"
#include "resources/ResourcesManager.h"
#include "resources/loader/AssetResourcesLoaderBridge.h"
#include "resources/loader/AssetsBundleLoaderBridge.h"
#include "tests/apps/PackFixture.h"

namespace {

// Filled by the factory registered in SetUp, with one plain property and one asset reference, so
// the tests can tell whether both parts of a stored component arrive.
struct Skin : Engine::Component {
    int layer = 0;
    // Holds the asset that was resolved for the template, so tests compare its pointer with a
    // separately loaded texture instead of comparing pixels.
    Engine::Ref<Engine::Asset> texture;
};

// The root states neither position nor active, so instantiating it also exercises the defaults,
// while Leg sets position, scale and active itself. The texture is named by container and asset
// name: "stone" in "common" is the packed c/Stone.png.
constexpr const char* kTable = R"({"name": "Table", "components": [{"type": "Skin", "properties": {"layer": 3},
    "references": {"texture": {"container": "common", "asset": "stone"}}}],
    "children": [{"name": "Leg", "position": [1, 2, 3], "scale": [2, 2, 2], "active": false}]})";

// Starts each test from two packed containers, "common" with the texture and "tables" with the
// template that refers to it. Tests go through the static loader facade or straight to the bridge,
// and both reach the same loaded assets.
class Templates : public PackTest::PackFixture {
protected:
    // The order matters: the source files are put before Pack, and the loader is installed and
    // initialised last, when the containers exist.
    void SetUp() override {
        PackFixture::SetUp();
        // The properties arrive as JSON text and are parsed here, at instantiation and not at
        // load. A layer that ToInt refuses, such as "x", therefore lets the template load but
        // makes Instantiate return null. The reference needs no parsing, as Referenced gives the
        // asset already resolved, or null.
        Engine::Templates::Register("Skin", [](Engine::GameObject& go, const Engine::TemplateAsset::Component& c) {
            auto* skin = go.AddComponent<Skin>();
            skin->layer = Engine::JsonUtil::ToInt(Engine::JsonUtil::Parse(c.properties).at("layer"), "layer");
            skin->texture = c.Referenced("texture");
        });
        PutPng("c/Stone.png");
        Put("t/Table.template", kTable);
        VoruPack::ContainerSpec tables;
        tables.name = "tables";
        // Declared because the template's texture lives in the other container.
        tables.dependencies = {"common"};
        tables.assets = {{"t/Table.template", "Template", {}}};
        VoruPack::PackDescription d;
        d.containers = {Container("common", {"c/Stone.png"}), tables};
        Pack(d);
        // The fixture keeps its own pointer to the container bridge, so tests can ask it for a raw
        // asset or for its cache state without going through the facade.
        ResourceLoaderManager::Use(bridge, std::make_shared<Velmo::Resources::AssetResourcesLoaderBridge>());
        ResourceLoaderManager::AssetLoader().Init(nullptr);
    }
    // The component factory and the loader are reached through static calls and outlive the
    // fixture object, so both are undone here. Otherwise the next test would start with them still
    // in place.
    void TearDown() override {
        Engine::Templates::Unregister("Skin");
        PackFixture::TearDown();
        ResourceLoaderManager::Reset();
    }
    // Made anew for each test, since gtest builds a fresh fixture object every time; no cached
    // container passes from one test to the next.
    std::shared_ptr<Velmo::Resources::AssetsBundleLoaderBridge> bridge =
        std::make_shared<Velmo::Resources::AssetsBundleLoaderBridge>();
};

TEST_F(Templates, APackedTemplateInstantiatesItsTreeWithTheTextureOfAnotherContainer) {
    // The typed loader returns the template asset itself, which is kept for the second Instantiate
    // and the write check below.
    auto* t =
        ResourceLoaderManager::AssetLoader().LoadOriginalAsset<Engine::TemplateAsset>("Assets/t/Table.template", true);
    ASSERT_NE(t, nullptr);
    // The facade takes the path without the "Assets/" prefix and returns an instantiated object,
    // not the template.
    Engine::GameObject* table = ResourcesManager::LoadAsset("t/Table.template");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->name(), "Table");
    // The stored root has no "active" entry, so this checks that a missing one means active.
    EXPECT_TRUE(table->activeSelf());
    auto* skin = table->GetComponent<Skin>();
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->layer, 3);
    // Loading the texture again by its own path must give the very object the template's reference
    // resolved to. Equal pointers show that the two containers share one loaded texture and that
    // no copy was made for the template.
    auto* stone = dynamic_cast<Engine::Texture2D*>(bridge->LoadAsset("Assets/c/Stone.png"));
    ASSERT_NE(stone, nullptr);
    EXPECT_EQ(skin->texture.Get(), stone) << "the loaded texture itself";
    ASSERT_EQ(table->transform().childCount(), 1);
    Engine::GameObject* leg = table->transform().GetChild(0)->gameObject();
    EXPECT_EQ(leg->name(), "Leg");
    EXPECT_FALSE(leg->activeSelf());
    // Small whole numbers such as 2 are exact in a float, so plain equality is enough here.
    EXPECT_EQ(leg->transform().localPosition().y, 2.0f);
    EXPECT_EQ(leg->transform().localScale().x, 2.0f);

    Engine::GameObject* second = t->Instantiate();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, table) << "a new tree each time";

    // Write, read, then write again: equal results show that nothing the writer stores is lost in
    // reading, without tying the test to the layout of the stored form.
    const auto written = Engine::StoredAssets::Write(*t);
    ASSERT_TRUE(written);
    std::string error;
    auto again = Engine::StoredAssets::Read("Template", "Table", *written, error);
    ASSERT_NE(again, nullptr) << error;
    EXPECT_EQ(Engine::StoredAssets::Write(*again), written);
}

// The table facade and the typed scene-object loads, at once and asynchronously, make a
// tree from a template at the path; a kind that is no object gives none and copies
// nothing; a path no container serves falls back to the prefab built in code.
TEST_F(Templates, TablesAndTypedSceneObjectLoadsInstantiateTemplates) {
    auto& loader = ResourceLoaderManager::AssetLoader();
    // No asset was packed under this path, yet the packed t/Table.template answers, and the
    // "tables" container is cached afterwards.
    Engine::GameObject* table = ResourcesManager::GetTablePrefab("Assets/Art/Tables/Table");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->name(), "Table");
    EXPECT_EQ(table->GetComponent<Skin>()->layer, 3);
    EXPECT_TRUE(bridge->IsCached("tables")) << "the table's scene container";

    // A second load of the same template must build a separate tree, hence the comparison with the
    // first table.
    Engine::GameObject* typed = loader.LoadInstantiatedObject<Engine::GameObject>("Assets/t/Table.template", true);
    ASSERT_NE(typed, nullptr);
    EXPECT_NE(typed, table);
    EXPECT_NE(typed->GetComponent<Skin>(), nullptr);
    auto later = loader.AsyncInstantiatedObject<Engine::GameObject>("Assets/t/Table.template", false);
    // Waits ten frames at most, so a load that never completes fails at the assertion below
    // instead of hanging the run.
    for (int i = 0; i < 10 && !later.IsCompleted(); ++i)
        Frames(1);
    ASSERT_TRUE(later.IsCompleted());
    ASSERT_NE(later.Result(), nullptr);
    EXPECT_EQ(later.Result()->transform().childCount(), 1);

    Engine::Debug::Capture logs;
    // Counted before the load that must fail. The stone is a texture and not an object, so an
    // unchanged count shows that no stray copy was left in the scene.
    const int roots = Engine::SceneManager::RootCount();
    EXPECT_EQ(loader.LoadInstantiatedObject<Engine::GameObject>("Assets/c/Stone.png", false), nullptr);
    EXPECT_EQ(Engine::SceneManager::RootCount(), roots);

    // Registered with the "Assets/" prefix and requested without it, so both spellings have to
    // lead to the same entry.
    Engine::Prefabs::Register("Assets/Art/Tables/Coded", [](Engine::GameObject& go) { go.AddComponent<Skin>(); });
    Engine::GameObject* coded = ResourcesManager::GetTablePrefab("Art/Tables/Coded");
    ASSERT_NE(coded, nullptr);
    EXPECT_NE(coded->GetComponent<Skin>(), nullptr);
    EXPECT_EQ(ResourcesManager::GetTablePrefab("Assets/Art/Tables/Missing"), nullptr);
}

TEST_F(Templates, BuiltInTemplatesAndMaterialsFindBuiltInTexturesByPath) {
    // The content path is global state, so the old value is kept and put back once the assets are
    // loaded.
    const auto content = Engine::AppPaths::ContentPath();
    PutPng("Art/Felt.png");
    // Rack has no "name", which makes its name come from the file. Its reference uses "path", the
    // form for built-in assets, and leaves out the extension.
    Put("Prefabs/Rack.template",
        R"({"components": [{"type": "Skin", "properties": {"layer": 1}, "references": {"texture": {"path": "Art/Felt"}}}]})");
    // Refers to its own path, so resolving the reference asks for an asset whose load has not
    // finished yet.
    Put("Prefabs/Loop.template",
        R"({"components": [{"type": "Skin", "properties": {"layer": 1}, "references": {"texture": {"path": "Prefabs/Loop"}}}]})");
    // One texture exists and one does not: the material must still load, with the missing slot
    // empty and a message in the log.
    Put("Art/Baize.mat", R"({"textures": {"_MainTex": {"asset": "Art/Felt"}, "_Detail": {"asset": "Art/None"}}})");
    Engine::Debug::Capture logs;
    Engine::AppPaths::SetContentPath(source);
    auto* t = Engine::Resources::Load<Engine::TemplateAsset>("Prefabs/Rack");
    auto* loop = Engine::Resources::Load<Engine::TemplateAsset>("Prefabs/Loop");
    auto* baize = Engine::Resources::Load<Engine::MaterialAsset>("Art/Baize");
    // Loaded after the template and the material that use it. The pointer comparisons below hold
    // only if this call returns the object their references were given.
    Engine::Texture2D* felt = Engine::Resources::Load<Engine::Texture2D>("Art/Felt");
    // Restored before the first ASSERT, because a failing ASSERT returns from the test at once and
    // would leave the changed path to later tests.
    Engine::AppPaths::SetContentPath(content);
    ASSERT_NE(t, nullptr);
    Engine::GameObject* rack = t->Instantiate();
    ASSERT_NE(rack, nullptr);
    EXPECT_EQ(rack->name(), "Rack") << "named after the file";
    ASSERT_NE(felt, nullptr);
    EXPECT_EQ(rack->GetComponent<Skin>()->texture.Get(), felt);

    ASSERT_NE(loop, nullptr) << "a reference back to itself gives none, not a loop";
    // The component itself is kept; just its reference is null.
    EXPECT_EQ(loop->root.components.at(0).Referenced("texture"), nullptr);
    EXPECT_TRUE(logs.Contains("the reference leads back to an asset being loaded"));

    ASSERT_NE(baize, nullptr);
    EXPECT_EQ(baize->material->GetTexture("_MainTex"), felt);
    EXPECT_EQ(baize->material->GetTexture("_Detail"), nullptr);
    EXPECT_TRUE(logs.Contains("Resources.Load of \"Art/Baize\" refers to Art/None, which gives none"));
}

TEST_F(Templates, BadTemplatesAreRefusedAndUnresolvedReferencesGiveNone) {
    // Pairs a stored text with a part of the error expected for it; a part is enough, so the rest
    // of the wording may change.
    struct Case {
        const char* text;
        const char* reason;
    };
    // One broken rule per entry. Where the position of the fault is checked, the error gives the
    // way to it: the two-number position of the first child is reported as
    // Template.children[0].position. The number 1 for "active" is refused, not taken as true.
    const Case refused[] = {
        {R"({"components": [{"type": "Glow"}]})", "\"Glow\" is not a registered component type"},
        {R"({"components": [{"properties": {}}]})", "has no type"},
        {R"({"children": [{"position": [1, 2]}]})", "Template.children[0].position is not a list of three"},
        {R"({"active": 1})", "Template.active is not true or false"},
        {R"({"components": [{"type": "Skin", "references": {"t": {"path": "a", "asset": "b"}}}]})",
         "names a built-in path and a container asset"},
        {R"({"components": [{"type": "Skin", "references": {"t": {"container": "x"}}}]})", "names no asset"},
        {"[]", "not a JSON object"},
    };
    // The text goes straight to the reader, with no file or container, so the reason comes back in
    // the error string and not through the log.
    for (const Case& c : refused) {
        std::string error;
        EXPECT_EQ(Engine::StoredAssets::Read("Template", "t", c.text, error), nullptr) << c.text;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    // Each pass wraps the text in one more parent, so 70 passes around "{}" give 71 nested
    // objects. The reader must stop at its depth limit with an error instead of following the
    // input down.
    std::string deep = "{}";
    for (int i = 0; i < 70; ++i)
        deep = R"({"children": [)" + deep + "]}";
    std::string error;
    EXPECT_EQ(Engine::StoredAssets::Read("Template", "t", deep, error), nullptr);
    EXPECT_NE(error.find("nested more than"), std::string::npos) << error;

    // Unresolved: the template loads, the reference is none, and the log names both ends.
    Engine::Debug::Capture logs;
    // Three things are wrong here, yet none stops the load: the container "absent" does not exist,
    // neither does the built-in path, and layer is a text where the factory wants a number.
    Put("u/Lone.template",
        R"({"components": [{"type": "Skin", "properties": {"layer": "x"},
            "references": {"texture": {"container": "absent", "asset": "stone"}, "icon": {"path": "Art/Nothing"}}}]})");
    VoruPack::ContainerSpec lone;
    lone.name = "lone";
    lone.assets = {{"u/Lone.template", "Template", {}}};
    VoruPack::PackDescription d;
    d.containers = {lone};
    Pack(d);
    // Pack has just written a different set of containers, so the bridge is initialised again
    // before "lone" is asked for.
    bridge->Init(nullptr, nullptr);
    auto* t = dynamic_cast<Engine::TemplateAsset*>(bridge->LoadAsset("Assets/u/Lone.template"));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->root.components.at(0).Referenced("texture"), nullptr);
    // The log writes an asset as container/asset, so Lone.template in the container "lone" appears
    // as lone/lone.
    EXPECT_TRUE(logs.Contains("lone/lone refers to absent/stone, which gives none"));
    EXPECT_EQ(t->root.components.at(0).Referenced("icon"), nullptr);
    EXPECT_TRUE(logs.Contains("lone/lone refers to the built-in \"Art/Nothing\", which gives none"));
    // Its factory refuses the properties: no tree, the error names the component.
    EXPECT_EQ(t->Instantiate(), nullptr);
    EXPECT_TRUE(logs.Contains("Instantiate of template \"lone\" failed: component \"Skin\" of \"lone\""));
}

} // namespace
