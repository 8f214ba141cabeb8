// The record kinds (materials, shaders, clips, controllers, texts, data assets) through
// the typed loader and the game's facade, over recording back ends and content files.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string_view>

#include "platform/engine/AnimationClip.h"
#include "platform/engine/DataAssets.h"
#include "platform/engine/JsonUtil.h"
#include "platform/engine/MaterialAsset.h"
#include "platform/engine/Shader.h"
#include "platform/engine/TextAssetObject.h"
#include "platform/engine/VideoClip.h"
#include "tests/resources/managers/ManagerTestSupport.h"

using Velmo::Resources::ResourceLoader;
using namespace ResourcesTest;

namespace {

// Data asset types as the layers above register them.
class Layout : public Engine::Asset {
public:
    // Filled from the JSON, or set by hand in a test.
    int id = 0;
    static std::unique_ptr<Layout> FromJson(std::string_view text) {
        auto out = std::make_unique<Layout>();
        out->id = Engine::JsonUtil::ToInt(Engine::JsonUtil::Parse(text).at("id"), "id");
        return out;
    }
};
// Derives from Layout on purpose: a plain cast to Layout would accept a Curves object, so the
// tests can show that data assets are told apart by their registered type.
class Curves : public Layout {
public:
    // Hides the inherited FromJson, which would build a Layout. The text is ignored, so any
    // content gives a default object.
    static std::unique_ptr<Curves> FromJson(std::string_view) { return std::make_unique<Curves>(); }
};

class AssetKinds : public RegistryTest {
protected:
    void SetUp() override {
        RegistryTest::SetUp();
        // The names are registered globally, so TearDown removes them again before the base
        // fixture is taken down and other tests do not see them.
        Engine::DataAssets::Register<Layout>("MapConfigure");
        Engine::DataAssets::Register<Curves>("AnimationCurvePreset");
    }
    void TearDown() override {
        Engine::DataAssets::Unregister("MapConfigure");
        Engine::DataAssets::Unregister("AnimationCurvePreset");
        RegistryTest::TearDown();
    }
    // Hands the new asset over to the engine, which owns it from then on. The pointer returned is
    // for comparing and setting up, and must not be deleted.
    template <class T, class... A>
    static T* Make(A&&... args) {
        return Engine::Asset::Adopt(std::make_unique<T>(std::forward<A>(args)...));
    }
    void Put(const std::string& rel, const std::string& text) {
        ::EngineTest::PutFile(temp.path() / "content", rel, text);
    }
};

TEST_F(AssetKinds, TheFacadeGivesEachKindItselfOrACopyAndNoneOfAnotherKind) {
    auto* mat = Make<Engine::MaterialAsset>(Engine::Material("Mat_Ground_01"));
    auto* shader = Make<Engine::Shader>("Voru/Ground");
    auto* clip = Make<Engine::AnimationClip>("walk");
    auto* video = Make<Engine::VideoClip>("intro");
    auto* text = Make<Engine::TextAssetObject>("t", "hello");
    auto* layout = Make<Layout>();
    layout->id = 5;
    auto* curves = Make<Curves>();
    // What the container back end can serve, by path. The facade calls below leave out the leading
    // "Assets/", which is added for them. The bare Mat_Ground_01 entry has no folder, because the
    // ground material is looked up by its name alone.
    containers->objects = {
        {"Assets/Art/m", mat},       {"Assets/Shaders/s", shader}, {"Assets/Anim/a", clip},
        {"Assets/Video/v", video},   {"Assets/Texts/t", text},     {"Assets/Maps/1", layout},
        {"Assets/Curves/c", curves}, {"Mat_Ground_01", mat},       {"Assets/Art/tex", MakeTexture("tex")}};

    EXPECT_EQ(ResourcesManager::GetMaterial("Art/m"), mat);
    // The path does exist here but holds a texture, so the null comes from the check of the kind
    // and not from a failed lookup.
    EXPECT_EQ(ResourcesManager::GetMaterial("Art/tex"), nullptr) << "another kind";
    EXPECT_EQ(ResourcesManager::GetShader("Shaders/s"), shader);
    EXPECT_EQ(ResourcesManager::GetAnimationClip("Anim/a"), clip);
    EXPECT_EQ(ResourcesManager::GetVideoClip("Video/v"), video);
    EXPECT_EQ(ResourcesManager::GetText("Texts/t"), "hello");
    // A missing text gives no value, which keeps it apart from a text that is empty.
    EXPECT_EQ(ResourcesManager::GetText("Texts/none"), std::nullopt);
    EXPECT_EQ(ResourceLoader::LoadMaterial("Assets/Art/m", true), mat);
    // The true in the call above asked for caching, and the entry is kept under the full path.
    EXPECT_EQ(ResourceLoaderManager::AssetLoader().AssetsMap().count("Assets/Art/m"), 1u);

    EXPECT_EQ(ResourcesManager::GetMapConfigure("Maps/1", true), layout);
    EXPECT_EQ(ResourceLoaderManager::AssetLoader().AssetsMap().count("Assets/Maps/1"), 1u) << "cached when asked";
    EXPECT_EQ(ResourcesManager::GetMapConfigure("Curves/c", false), nullptr) << "another data type";

    // Taken before the preset is loaded, so the one copy shows as exactly one more live asset. The
    // request for the wrong type in between must not add a second.
    const int live = Engine::Asset::LiveCount();
    Engine::Asset* preset = ResourcesManager::LoadAnimationCurvePreset("Curves/c");
    ASSERT_NE(preset, nullptr);
    EXPECT_NE(preset, curves);
    EXPECT_EQ(Engine::DataAssets::TypeNameOf(*preset), "AnimationCurvePreset");
    EXPECT_EQ(ResourcesManager::LoadAnimationCurvePreset("Maps/1"), nullptr);
    EXPECT_EQ(Engine::Asset::LiveCount(), live + 1) << "nothing copied for another type";

    // This full path is not in the container, so the material can only have come from the last
    // part of the path.
    auto* ground = ResourcesManager::GetSceneGroundMaterial("Assets/Art/Stage/Mat_Ground_01");
    ASSERT_NE(ground, nullptr);
    EXPECT_NE(ground, mat);
    EXPECT_EQ(ground->name, "Mat_Ground_01(Clone)");
    // The copy has a material of its own, so changing it for one scene leaves the shared asset as
    // it was.
    EXPECT_NE(ground->material, mat->material);
    // LoadAsset hands out a copy, whereas GetAnimationClip above returned the shared clip itself.
    auto* clipCopy = ResourcesManager::LoadAsset<Engine::AnimationClip>("Anim/a");
    ASSERT_NE(clipCopy, nullptr);
    EXPECT_NE(clipCopy, clip);
    EXPECT_EQ(ResourcesManager::LoadAsset<Engine::AnimationClip>("Video/v"), nullptr);

    auto async = ResourceLoader::LoadMaterialAsync("Assets/Art/m", false);
    ASSERT_TRUE(FramesUntil([&] { return async.IsCompleted(); }));
    // The async load gives the shared material, not a copy, just as the synchronous one does.
    EXPECT_EQ(async.Result(), mat);
}

TEST_F(AssetKinds, UntilContentIsPackedTheBuiltInFilesServeWhatNoContainerHas) {
    // The container holds none of these paths, so every result below has to come from the files.
    // Material and video clip are small JSON records that the loader turns into assets.
    Put("Art/Mat_Ground_01.mat", R"({"shader": "Voru/Ground", "floats": {"_Gloss": 0.25}})");
    Put("Video/Intro.videoclip", R"({"width": 640, "height": 360, "frameRate": 25, "frameCount": 50})");
    Put("Texts/t.txt", "plain");
    Put("External/LocalData/AIAbilityConfig.json", "{}");
    auto* mat = ResourcesManager::GetMaterial("Art/Mat_Ground_01");
    ASSERT_NE(mat, nullptr);
    EXPECT_EQ(mat->material->GetFloat("_Gloss"), 0.25f);
    ResourceLoader::VideoClipUseResourcesLoader = true; // as the launcher sets it
    auto* video = ResourcesManager::GetVideoClip("Assets/Video/Intro");
    ASSERT_NE(video, nullptr);
    // The length is worked out from the record: 50 frames at 25 a second make 2 s.
    EXPECT_DOUBLE_EQ(video->length(), 2.0);
    EXPECT_EQ(ResourcesManager::GetText("Texts/t"), "plain");
    // The caller gives just the name; the External/LocalData folder and the extension are added on
    // the way.
    EXPECT_EQ(ResourcesManager::GetLocalDataContent("AIAbilityConfig"), "{}");
    // With neither a container entry nor a file, the answer is null and not an exception.
    EXPECT_EQ(ResourcesManager::GetMaterial("Art/Missing"), nullptr);
}

} // namespace
