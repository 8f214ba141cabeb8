// The record asset kinds packed into a container and loaded through the typed loader and
// the game's facade over the containers' manager.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "platform/engine/AnimationClip.h"
#include "platform/engine/MaterialAsset.h"
#include "platform/engine/RuntimeAnimatorController.h"
#include "resources/ResourceLoader.h"
#include "resources/ResourceLoaderManager.h"
#include "resources/ResourcesManager.h"
#include "resources/loader/AssetResourcesLoaderBridge.h"
#include "resources/loader/AssetsBundleLoaderBridge.h"
#include "tests/apps/PackFixture.h"

namespace {

using Velmo::Resources::ResourceLoader;

class RecordKindsOverContainers : public PackTest::PackFixture {
protected:
    void SetUp() override {
        PackFixture::SetUp();
        // Three valid records and one broken one, whose colour is a word where a colour value
        // belongs. Packing accepts all four; the broken one is refused when it is loaded.
        Put("Art/Mat_Ground_01.mat", R"({"shader": "Voru/Ground", "floats": {"_Gloss": 0.75}})");
        Put("Art/Walk.anim", R"({"curves": [{"property": "localPosition.x", "keys": [{"time": 2}]}]})");
        Put("Art/Hero.controller", R"({"states": [{"name": "Idle", "clip": "Walk"}]})");
        Put("Art/Broken.mat", R"({"colors": {"_Color": "red"}})");
        VoruPack::ContainerSpec art;
        art.name = "art";
        // The kind is stated per file, since the packer's Container() helper would mark them all
        // as textures.
        art.assets = {{"Art/Mat_Ground_01.mat", "Material", {}},
                      {"Art/Walk.anim", "AnimationClip", {}},
                      {"Art/Hero.controller", "RuntimeAnimatorController", {}},
                      {"Art/Broken.mat", "Material", {}}};
        VoruPack::PackDescription d;
        d.containers = {art};
        Pack(d);
        ResourceLoaderManager::Use(bridge, std::make_shared<Velmo::Resources::AssetResourcesLoaderBridge>());
        ResourceLoaderManager::AssetLoader().Init(nullptr);
        // The loader's switches are static, so they are reset before the test and again in
        // TearDown to keep one test's settings out of the next.
        ResourceLoader::ResetSwitches();
    }
    void TearDown() override {
        ResourceLoader::ResetSwitches();
        PackFixture::TearDown();
        ResourceLoaderManager::Reset();
    }
    std::shared_ptr<Velmo::Resources::AssetsBundleLoaderBridge> bridge =
        std::make_shared<Velmo::Resources::AssetsBundleLoaderBridge>();
};

TEST_F(RecordKindsOverContainers, PackedRecordsLoadAsTheirKindsAndABadOneAsNone) {
    // ResourceLoader takes the full path with "Assets/", while ResourcesManager takes the path
    // below it.
    auto* mat = ResourceLoader::LoadMaterial("Assets/Art/Mat_Ground_01.mat", true);
    ASSERT_NE(mat, nullptr);
    EXPECT_EQ(mat->material->GetFloat("_Gloss"), 0.75f);
    // Comparing pointers shows that both routes lead to the same loaded object, not to two equal
    // ones.
    EXPECT_EQ(ResourcesManager::GetMaterial("Art/Mat_Ground_01.mat"), mat) << "one shared load";
    auto* clip = ResourcesManager::GetAnimationClip("Art/Walk.anim");
    ASSERT_NE(clip, nullptr);
    // The length comes from the keys: the single key lies at time 2, so the clip lasts 2.0.
    EXPECT_EQ(clip->length, 2.0f);
    auto async = ResourceLoader::LoadRuntimeAnimatorControllerAsync("Assets/Art/Hero.controller", false);
    // Frames have to be run for the asynchronous load to progress. The limit of 100 turns a load
    // that never completes into a failed ASSERT, and Result() is read only after completion is
    // confirmed.
    for (int i = 0; i < 100 && !async.IsCompleted(); ++i)
        Engine::Runtime::RunFrame(0.02f);
    ASSERT_TRUE(async.IsCompleted());
    ASSERT_NE(async.Result(), nullptr);
    // The record names no default state, so its one state, Idle, becomes the default.
    EXPECT_EQ(async.Result()->defaultState, "Idle");
    // The asset exists but is a Material; asking for it as a clip gives null and not a pointer of
    // the wrong type.
    EXPECT_EQ(ResourceLoader::LoadAnimationClip("Assets/Art/Mat_Ground_01.mat", false), nullptr) << "another kind";

    // The material with the unreadable colour gives none as a whole, not a material with that
    // colour left out.
    EXPECT_EQ(ResourceLoader::LoadMaterial("Assets/Art/Broken.mat", false), nullptr);
}

} // namespace
