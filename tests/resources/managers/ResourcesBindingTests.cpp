// One script run through the facade and the typed loader over recording back ends.

#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/MaterialAsset.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/TextAssetObject.h"
#include "platform/lua/LuaEngineBinding.h"
#include "platform/lua/LuaState.h"
#include "resources/ResourceLoader.h"
#include "resources/ResourceLoaderManager.h"
#include "resources/ResourcesManager.h"
#include "resources/lua/ResourcesBinding.h"
#include "tests/resources/managers/ManagerTestSupport.h"

using Velmo::Resources::ResourceLoader;
using namespace ResourcesTest;

namespace {

// Each test fills recording back ends from C++, runs a Lua script against them and checks from
// both sides: Lua asserts inside DoString see what a script sees, while gtest reads globals back
// through GetValue. Asynchronous answers need frames, which C++ runs between two DoString calls.
// Values that the second script or C++ reads later, such as task and got, are therefore Lua
// globals; a local would end with its chunk.
class ResourcesScript : public RegistryTest {
protected:
    void SetUp() override {
        RegistryTest::SetUp();
        Lua::LuaEngineBinding::Bind(state);
        ResourcesBinding::Bind(state);
    }
    Lua::LuaState state;
};

TEST_F(ResourcesScript, ScriptsLoadBySwitchAwaitTasksAndClearWithACallback) {
    Engine::Texture2D* sheet = MakeTexture("common");
    containers->sets["Assets/External/Image/Atlas/common"] = {sheet, MakeSprite("star", sheet)};
    // The same path is stored on both sides with different sizes, so the width tells which one
    // answered: 8 for the containers, 2 for the built-in resources.
    containers->objects["Assets/ui/bg"] = MakeTexture("bg", 8, 4);
    builtIn->objects["Assets/ui/bg"] = MakeTexture("bg", 2, 2);
    builtIn->objects["hit"] = MakeClip("hit");
    Engine::GameObject* root = Engine::GameObject::Create("Root");
    Engine::GameObject::Create("Child", &root->transform());
    state.SetGlobal("root", root);
    // Held answers keep the texture task open, so the script can check it before completion. The
    // synchronous loads in the same script still answer at once.
    containers->holdAsync = true;
    state.DoString(R"(
        local L = Velmo.Resources.ResourceLoader
        assert(L.GetUITexture("Assets/ui/bg", true).width == 8)
        L.TextureUseResourcesLoader = true
        assert(L.GetUITexture("Assets/ui/bg", false).width == 2)
        L.TextureUseResourcesLoader = false
        local sprite = ResourcesManager.GetUISprite("common", "star")
        assert(sprite.name == "star" and sprite.texture.name == "common")
        assert(ResourcesManager.GetUISprite("common", "none") == nil)
        assert(L.GetGameObjectInParentByName("Child", root).name == "Child")
        assert(ResourcesManager.getGameObjectInParentByPath("Nope/Child", root).name == "Child")
        task = L.GetUITextureAsync("Assets/ui/bg", false)
        assert(not task.IsCompleted and task.Result == nil)
        got = nil
        task:OnCompleted(function(t) got = t.width end)
        L.AudioClipUseResourcesLoader = true
        clip = L.LoadAudioClip("hit", true)
        cleared = 0
        ResourcesManager.ClearAssets(function() cleared = cleared + 1 end)
        ResourcesManager.ClearAssets(function() cleared = cleared + 10 end)
        ids = {ResourcesManager.LoadWebTexture("", nil, true), ResourcesManager.LoadWebTextureById(77, "", nil, true)}
    )");
    // The script's assignment to the Lua field reaches the C++ static itself.
    EXPECT_TRUE(ResourceLoader::AudioClipUseResourcesLoader);
    EXPECT_EQ(state.GetValue("got").IsNil(), true);
    containers->ReleaseAll();
    // Both conditions are needed: the first waits for the task's callback, the second for the
    // clear that the script started.
    ASSERT_TRUE(FramesUntil([&] { return !state.GetValue("got").IsNil() && !ResourcesManager::IsUnloading(); }));
    // The task is complete by now, so OnCompleted runs its function at once: late is 4, the height
    // of the 8 by 4 texture, within the same script.
    state.DoString(R"(
        assert(got == 8 and task.IsCompleted and task.Result.width == 8)
        assert(clip.name == "hit")
        assert(ids[1] == 0 and ids[2] == 77)
        late = nil
        task:OnCompleted(function(t) late = t.height end)
        assert(late == 4)
    )");
    // One more frame gives a late callback its chance. The count of 1 means that the second
    // ClearAssets, made while the first was running, never called back; both callbacks would give
    // 11.
    Engine::Runtime::RunFrame(0.02f);
    EXPECT_EQ(state.GetValue("cleared").AsNumber(), 1.0);
}

TEST_F(ResourcesScript, ScriptsReadTextsAndMaterialsOfTheRecordKinds) {
    Engine::Material ground("Ground");
    ground.shader = "Voru/Ground";
    containers->objects["Assets/Art/m"] = Engine::Asset::Adopt(std::make_unique<Engine::MaterialAsset>(ground));
    containers->objects["Assets/Texts/t"] = Engine::Asset::Adopt(std::make_unique<Engine::TextAssetObject>("t", "hi"));
    // The typed loader takes the path with "Assets/" and the facade takes it without, yet both
    // reach the same stored object. Missing assets arrive in Lua as nil.
    state.DoString(R"(
        local L = Velmo.Resources.ResourceLoader
        assert(L.LoadTextAsset("Assets/Texts/t", false).text == "hi")
        assert(ResourcesManager.GetText("Texts/t") == "hi")
        assert(ResourcesManager.GetText("Texts/none") == nil)
        local m = ResourcesManager.GetMaterial("Art/m")
        assert(m.name == "Ground" and m.shader == "Voru/Ground")
        m:SetFloat("_Gloss", 0.5)
        assert(m:GetFloat("_Gloss") == 0.5)
        assert(L.LoadMaterial("Assets/Art/none", false) == nil)
        textTask = L.LoadTextAssetAsync("Assets/Texts/t", false)
    )");
    for (int i = 0; i < 10; ++i)
        Engine::Runtime::RunFrame(0.02f);
    state.DoString(R"(assert(textTask.IsCompleted and textTask.Result.text == "hi"))");
}

} // namespace
