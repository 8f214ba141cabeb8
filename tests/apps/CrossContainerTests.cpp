// References across containers: a material in one container names a texture in
// another (and one of its own); the reference finds the texture only while the
// container holding it is loaded, so dependencies must load first.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/engine/Debug.h"
#include "platform/engine/MaterialAsset.h"
#include "platform/engine/StoredAssets.h"
#include "platform/engine/Texture2D.h"
#include "resources/loader/AssetsBundleLoaderBridge.h"
#include "tests/apps/PackFixture.h"

namespace {

using Velmo::Resources::AssetsBundleLoaderBridge;

class CrossContainer : public PackTest::PackFixture {
protected:
    // Both materials carry the same _MainTex reference to common/stone; they differ in _Detail and
    // in whether their container declares common as a dependency.
    void SetUp() override {
        PackFixture::SetUp();
        PutPng("c/Stone.png");
        PutPng("m/Dirt.png");
        PutPng("l/Moss.png");
        // An asset is referred to by its lower-case file name without folder or extension, so
        // c/Stone.png is "stone". _Detail names no container and is therefore looked up in the
        // material's own: dirt in mats, moss in loose.
        for (const auto& [file, own] : {std::pair{"m/Ground.mat", "dirt"}, std::pair{"l/Loose.mat", "moss"}})
            std::ofstream(source / file) << R"({"shader": "Voru/Ground", "textures": {
                "_MainTex": {"container": "common", "asset": "stone"}, "_Detail": {"asset": ")"
                                         << own << R"("}}})";
        VoruPack::PackDescription d;
        auto common = Container("common", {"c/Stone.png"});
        auto mats = Container("mats", {"m/Dirt.png"}, {"common"});
        // Added by hand because Container() records each source as Texture2D, and a material needs
        // its own kind.
        mats.assets.push_back({"m/Ground.mat", "Material", {}});
        // Names the same texture without depending on its container.
        VoruPack::ContainerSpec loose;
        loose.name = "loose";
        loose.assets = {{"l/Loose.mat", "Material", {}}, {"l/Moss.png", "Texture2D", {}}};
        d.containers = {common, mats, loose};
        Pack(d);
        // Comes after Pack, which writes the containers that the bridge loads from.
        bridge.Init(nullptr, nullptr);
    }
    Engine::Material* MaterialAt(const std::string& path) {
        // The cast gives null both for an asset that did not load and for one of another kind. The
        // returned material still belongs to its asset, so the pointer must not be used once the
        // asset's container is unloaded with its objects.
        auto* asset = dynamic_cast<Engine::MaterialAsset*>(bridge.LoadAsset(path));
        return asset ? asset->material.get() : nullptr;
    }
    AssetsBundleLoaderBridge bridge;
};

TEST_F(CrossContainer, AMaterialFindsItsTexturesOnceTheirContainersAreLoaded) {
    Engine::Material* ground = MaterialAt("Assets/m/Ground.mat");
    ASSERT_NE(ground, nullptr);
    // The test asked for nothing but a material in mats; common was opened because mats declares
    // it, and ahead of mats.
    EXPECT_EQ(bridge.OpenOrder(), (std::vector<std::string>{"common", "mats"})) << "dependencies first";
    auto* stone = dynamic_cast<Engine::Texture2D*>(bridge.LoadAsset("Assets/c/Stone.png"));
    ASSERT_NE(stone, nullptr);
    EXPECT_EQ(ground->GetTexture("_MainTex"), stone) << "the same object, not a copy";
    EXPECT_EQ(ground->GetTexture("_Detail"), bridge.LoadAsset("Assets/m/Dirt.png")) << "its own container's";

    auto* asset = dynamic_cast<Engine::MaterialAsset*>(bridge.LoadAsset("Assets/m/Ground.mat"));
    // Writing the loaded material back must keep the container name beside the asset name, or a
    // rewritten material would look for stone in its own container.
    const auto written = Engine::StoredAssets::Write(*asset);
    ASSERT_TRUE(written);
    EXPECT_NE(written->find("\"container\": \"common\""), std::string::npos) << *written;

    // The texture's container unloaded with its objects: the reference reads as none.
    bridge.UnloadAssetBundle("common", true);
    // The ground pointer stays usable here because mats is still loaded. _MainTex turns to none
    // while _Detail, which lives in mats, is unaffected.
    EXPECT_EQ(ground->GetTexture("_MainTex"), nullptr);
    EXPECT_NE(ground->GetTexture("_Detail"), nullptr);
}

TEST_F(CrossContainer, AReferenceToAContainerNotLoadedGivesNoneAndSaysSo) {
    Engine::Debug::Capture logs;
    Engine::Material* loose = MaterialAt("Assets/l/Loose.mat");
    ASSERT_NE(loose, nullptr) << "the material itself loads";
    EXPECT_EQ(loose->GetTexture("_MainTex"), nullptr);
    EXPECT_NE(loose->GetTexture("_Detail"), nullptr);
    // Both ends of the reference are logged as container/asset: "loose/loose" is Loose.mat in the
    // container loose.
    EXPECT_TRUE(
        logs.Contains("loose/loose refers to common/stone, which gives none: container \"common\" is not loaded"));

    // Loaded in the other order, the same reference finds it.
    ASSERT_NE(bridge.LoadAsset("Assets/c/Stone.png"), nullptr);
    // Unloading loose makes the next MaterialAt load the material again, this time with common
    // already there. The old pointer dies with the container, hence the new assignment before any
    // further use.
    bridge.UnloadAssetBundle("loose", true);
    loose = MaterialAt("Assets/l/Loose.mat");
    ASSERT_NE(loose, nullptr);
    EXPECT_NE(loose->GetTexture("_MainTex"), nullptr);
}

} // namespace
