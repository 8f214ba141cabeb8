/*
 * Checks the JSON forms in which materials, clips, controllers, videos, shaders and data assets
 * are stored, along three routes: read directly from text, loaded as files through Resources, and
 * loaded from a zip container with an index. The sample texts are shared by the three routes. The
 * fixture registers Layout as a data asset type for the length of each test, since reading and
 * copying data assets depend on that registration. The last test covers ownership and copying of
 * assets once they exist in memory.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include <zip.h>

#include "platform/engine/AnimationClip.h"
#include "platform/engine/AssetContainer.h"
#include "platform/engine/DataAssets.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/JsonUtil.h"
#include "platform/engine/MaterialAsset.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Resources.h"
#include "platform/engine/RuntimeAnimatorController.h"
#include "platform/engine/Shader.h"
#include "platform/engine/StoredAssets.h"
#include "platform/engine/Tasks.h"
#include "platform/engine/VideoClip.h"
#include "tests/platform/engine/EngineTestSupport.h"

namespace {

// A data asset type of the tests, registered as the layers above register theirs.
class Layout : public Engine::Asset {
public:
    int id = 0;
    std::vector<int> balls;
    // The id is required and balls may be missing, which gives an empty list. The second argument
    // of the JSON helpers is the place named in an error: an id of "seven" is reported under
    // "Layout.id".
    static std::unique_ptr<Layout> FromJson(std::string_view text) {
        const Engine::Json j = Engine::JsonUtil::Parse(text, "Layout");
        auto out = std::make_unique<Layout>();
        out->id = Engine::JsonUtil::ToInt(j.at("id"), "Layout.id");
        for (const auto& b : j.value("balls", Engine::Json::array()))
            out->balls.push_back(Engine::JsonUtil::ToInt(b, "Layout.balls"));
        return out;
    }
};

// A kind with no copies.
class Handle : public Engine::Asset {};

// The "extra" key has no meaning to the reader and must be skipped without an error.
const char* kMaterial = R"({"shader": "Voru/Ground", "colors": {"_Color": [1, 0.5, 0.25, 1]},
  "floats": {"_Gloss": 0.1}, "vectors": {"_Tiling": [2, 2, 0, 0]}, "extra": "ignored"})";
// No length is given, so it has to come from the latest key, at 1.25. The second curve has no
// path, which reads as an empty string.
const char* kClip = R"({"frameRate": 30, "loop": true, "curves": [
  {"path": "Arm", "property": "localPosition.x", "keys": [{"time": 0, "value": 1}, {"time": 0.5, "value": 2, "outTangent": 3}]},
  {"property": "m_Color.a", "keys": [{"time": 1.25, "value": 0}]}]})";
// The default is deliberately the second state, so a reader that simply took the first one would
// fail.
const char* kController =
    R"({"states": [{"name": "Idle", "clip": "idle"}, {"name": "Run", "clip": "run", "speed": 1.5}],
  "defaultState": "Run"})";
const char* kVideo = R"({"width": 1280, "height": 720, "frameRate": 30, "frameCount": 90, "audioTrackCount": 1})";

class StoredAssets : public EngineTest::EngineTest {
protected:
    // The base fixture is set up first and torn down last, so the type is registered only while
    // the engine is in place.
    void SetUp() override {
        EngineTest::EngineTest::SetUp();
        Engine::DataAssets::Register<Layout>("Test.Layout");
    }
    void TearDown() override {
        // Also runs after the copy test, which has already unregistered the type itself, so a name
        // that is not registered must be accepted here.
        Engine::DataAssets::Unregister("Test.Layout");
        EngineTest::EngineTest::TearDown();
    }
    // Writes below the content folder of the temporary directory, where Resources looks when given
    // the same path without its extension.
    void Put(const std::string& rel, const std::string& text) {
        ::EngineTest::PutFile(temp.path() / "content", rel, text);
    }
    // Names every asset "x". The check is an EXPECT because gtest's ASSERT macros cannot be used
    // in a function that returns a value; a failed read therefore returns null, and callers assert
    // on the pointer they cast from it.
    static std::unique_ptr<Engine::Asset> Read(std::string_view kind, std::string_view text) {
        std::string error;
        auto a = Engine::StoredAssets::Read(kind, "x", text, error);
        EXPECT_TRUE(a) << kind << ": " << error;
        return a;
    }
};

TEST_F(StoredAssets, EachKindReadsItsFormAndWritesItBackTheSame) {
    auto mat = Read("Material", kMaterial);
    // Borrowed from the unique_ptr above, which must stay alive until the write loop at the end of
    // the test.
    auto* m = dynamic_cast<Engine::MaterialAsset*>(mat.get());
    ASSERT_TRUE(m);
    EXPECT_EQ(m->name, "x");
    EXPECT_EQ(m->material->name, "x");
    EXPECT_EQ(m->material->shader, "Voru/Ground");
    EXPECT_EQ(m->material->GetColor("_Color").y, 0.5f);
    EXPECT_EQ(m->material->GetFloat("_Gloss"), 0.1f);
    EXPECT_EQ(m->material->GetVector("_Tiling").x, 2.0f);

    auto clipAsset = Read("AnimationClip", kClip);
    auto* clip = dynamic_cast<Engine::AnimationClip*>(clipAsset.get());
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->frameRate, 30.0f);
    EXPECT_TRUE(clip->loop);
    ASSERT_EQ(clip->curves.size(), 2u);
    EXPECT_EQ(clip->curves[0].path, "Arm");
    EXPECT_EQ(clip->curves[0].curve.keys[1].outTangent, 3.0f);
    EXPECT_EQ(clip->curves[1].path, "");
    EXPECT_EQ(clip->length, 1.25f) << "without a length: the last key's time";

    auto ctlAsset = Read("RuntimeAnimatorController", kController);
    auto* ctl = dynamic_cast<Engine::RuntimeAnimatorController*>(ctlAsset.get());
    ASSERT_TRUE(ctl);
    EXPECT_EQ(ctl->defaultState, "Run");
    EXPECT_EQ(ctl->FindState("Run")->speed, 1.5f);
    EXPECT_EQ(ctl->FindState("Idle")->clip, "idle");
    auto firstAsset = Read("RuntimeAnimatorController", R"({"states": [{"name": "A"}]})");
    auto* first = dynamic_cast<Engine::RuntimeAnimatorController*>(firstAsset.get());
    ASSERT_TRUE(first);
    EXPECT_EQ(first->defaultState, "A") << "without one named: the first state";

    auto videoAsset = Read("VideoClip", kVideo);
    auto* video = dynamic_cast<Engine::VideoClip*>(videoAsset.get());
    ASSERT_TRUE(video);
    EXPECT_EQ(video->width, 1280);
    // 90 frames at 30 per second make 3 seconds.
    EXPECT_DOUBLE_EQ(video->length(), 3.0);

    // A name inside the text wins over the name passed to Read. With an empty object the passed
    // name "x" remains.
    auto shader = Read("Shader", R"({"name": "Voru/Ground"})");
    EXPECT_EQ(shader->name, "Voru/Ground") << "a shader is named as materials name it";
    EXPECT_EQ(Read("Shader", "{}")->name, "x");

    // The outer object is only an envelope: type selects the registered reader, and data is what
    // that reader receives.
    auto data = Read("DataAsset", R"({"type": "Test.Layout", "data": {"id": 7, "balls": [1, 2]}})");
    auto* layout = dynamic_cast<Layout*>(data.get());
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->id, 7);
    EXPECT_EQ(layout->name, "x");
    EXPECT_EQ(Engine::DataAssets::TypeNameOf(*layout), "Test.Layout");
    // An empty result, not an error. This is why the data asset is missing from the loop below.
    EXPECT_FALSE(Engine::StoredAssets::Write(*layout)) << "data assets keep their bytes";

    for (const auto& [kind, asset] : {std::pair{"Material", mat.get()}, std::pair{"AnimationClip", clipAsset.get()},
                                      std::pair{"RuntimeAnimatorController", ctlAsset.get()},
                                      std::pair{"VideoClip", videoAsset.get()}, std::pair{"Shader", shader.get()}}) {
        // The first written text is compared with a second one, not with the sample: the sample
        // holds an ignored key and leaves out values that have defaults, so it need not match what
        // is written.
        const auto text = Engine::StoredAssets::Write(*asset);
        ASSERT_TRUE(text) << kind;
        auto again = Read(kind, *text);
        ASSERT_TRUE(again) << kind;
        EXPECT_EQ(Engine::StoredAssets::Write(*again), text) << kind;
    }
}

TEST_F(StoredAssets, BadFormsAreRefusedNamingWhatIsWrong) {
    const struct {
        const char* kind;
        const char* text;
        // A part of the expected message, mostly the path of the offending field, such as
        // curves[0].keys[1].time for a key at 0.5 that follows one at 1. The value 1e300 is valid
        // JSON and a finite double, but too large for a float, hence "finite".
        const char* says;
    } cases[] = {
        {"Material", "not json", "Cannot read"},
        {"Material", "[1]", "not a JSON object"},
        {"Material", R"({"colors": {"_Color": [1, 2, 3]}})", "Material.colors._Color"},
        {"Material", R"({"floats": {"_Gloss": "high"}})", "Material.floats._Gloss"},
        {"Material", R"({"floats": {"_Gloss": 1e300}})", "finite"},
        {"Material", R"({"shader": 5})", "Material.shader"},
        {"AnimationClip", R"({"curves": [{"keys": [{"time": 1}, {"time": 0.5}]}]})", "curves[0].keys[1].time"},
        {"AnimationClip", R"({"frameRate": 0})", "frameRate"},
        {"AnimationClip", R"({"length": -1})", "length"},
        {"AnimationClip", R"({"curves": {}})", "curves"},
        {"VideoClip", R"({"width": -1})", "width"},
        {"VideoClip", R"({"frameCount": 1.5})", "frameCount"},
        {"VideoClip", R"({"audioTrackCount": 70000})", "audioTrackCount"},
        {"RuntimeAnimatorController", R"({"states": [{"name": "A"}, {"name": "A"}]})", "states[1].name"},
        {"RuntimeAnimatorController", R"({"states": [{"clip": "a"}]})", "has no name"},
        {"RuntimeAnimatorController", R"({"states": [{"name": "A"}], "defaultState": "B"})", "defaultState"},
        {"DataAsset", R"({"data": {}})", "no type"},
        {"DataAsset", R"({"type": "Nobody.Registered", "data": {}})", "Nobody.Registered"},
        {"DataAsset", R"({"type": "Test.Layout", "data": {"id": "seven"}})", "Layout.id"},
        {"Texture2D", "{}", "no stored form"},
    };
    for (const auto& c : cases) {
        // Fresh for each case, so that a message from an earlier case cannot satisfy the search
        // below.
        std::string error;
        EXPECT_FALSE(Engine::StoredAssets::Read(c.kind, "x", c.text, error)) << c.kind << " " << c.text;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.text << ": " << error;
    }
}

TEST_F(StoredAssets, BuiltInFilesLoadByTheirExtensionsKind) {
    Put("Art/Mat_Ground_01.mat", kMaterial);
    Put("Art/Walk.anim", kClip);
    Put("Art/Hero.controller", kController);
    Put("Video/Intro.videoclip", kVideo);
    // The extension is in capitals on purpose: its kind must be found regardless of case.
    Put("Shaders/Ground.SHADER", "{}");
    Put("Maps/One.asset", R"({"type": "Test.Layout", "data": {"id": 3}})");
    // Well-formed, but its type is not registered. Loading it gives null and one warning, not an
    // exception.
    Put("Maps/Unknown.asset", R"({"type": "Gone", "data": {}})");

    auto* mat = Engine::Resources::Load<Engine::MaterialAsset>("Art/Mat_Ground_01");
    ASSERT_TRUE(mat);
    // The asset is named after the file alone, without folder or extension.
    EXPECT_EQ(mat->name, "Mat_Ground_01");
    EXPECT_EQ(Engine::Resources::Load("Art/Mat_Ground_01"), mat) << "one shared load";
    EXPECT_TRUE(Engine::Resources::Load<Engine::AnimationClip>("Art/Walk"));
    EXPECT_TRUE(Engine::Resources::Load<Engine::RuntimeAnimatorController>("Art/Hero"));
    EXPECT_TRUE(Engine::Resources::Load<Engine::VideoClip>("Video/Intro"));
    EXPECT_TRUE(Engine::Resources::Load<Engine::Shader>("Shaders/Ground"));
    auto* layout = Engine::Resources::Load<Layout>("Maps/One");
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->id, 3);
    EXPECT_EQ(layout->name, "One");

    Engine::Debug::Capture capture;
    EXPECT_FALSE(Engine::Resources::Load("Maps/Unknown"));
    EXPECT_EQ(capture.Count(Engine::LogType::Warning), 1u);

    Engine::Task<Engine::Asset*> async = Engine::Resources::LoadAsync("Art/Walk");
    // The number of frames an asynchronous load takes is not fixed, so this polls. The limit of
    // 200 turns a load that never ends into a failed assertion instead of a hang.
    for (int i = 0; i < 200 && !async.IsCompleted(); ++i)
        Frames(1);
    ASSERT_TRUE(async.IsCompleted());
    // The clip was already loaded above. Both ways of loading must lead to the same shared object,
    // hence the pointer comparison.
    EXPECT_EQ(async.Result(), Engine::Resources::Load("Art/Walk"));
}

TEST_F(StoredAssets, ContainersLoadTheKindsOfTheirIndex) {
    const auto file = temp.path() / "art.bundle";
    // The first entry is the index: it maps each asset name to a kind and to the zip entry with
    // its text. The buffers are handed to libzip without a copy and are read when the archive is
    // closed, so this vector must stay unchanged until then.
    const std::vector<std::pair<std::string, std::string>> entries = {
        {"container.json", R"({"version": 1, "name": "art", "assets": [
            {"name": "art/mat_ground_01", "kind": "Material", "entry": "m.mat"},
            {"name": "art/walk", "kind": "AnimationClip", "entry": "w.anim"},
            {"name": "art/one", "kind": "DataAsset", "entry": "one.asset"},
            {"name": "art/bad", "kind": "VideoClip", "entry": "bad.videoclip"}]})"},
        {"m.mat", kMaterial},
        {"w.anim", kClip},
        {"one.asset", R"({"type": "Test.Layout", "data": {"id": 9}})"},
        {"bad.videoclip", R"({"width": "wide"})"}};
    int err = 0;
    zip_t* z = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    ASSERT_TRUE(z);
    for (const auto& [name, data] : entries)
        zip_file_add(z, name.c_str(), zip_source_buffer(z, data.data(), data.size(), 0), 0);
    // The archive is written to disk only here, so it has to succeed before the container is
    // opened.
    ASSERT_EQ(zip_close(z), 0);

    std::string error;
    auto c = Engine::AssetContainer::OpenFromFile(file, 0, error);
    ASSERT_TRUE(c) << error;
    // The index holds this name in lower case, so finding it shows that the lookup ignores case.
    auto* mat = dynamic_cast<Engine::MaterialAsset*>(c->LoadAsset("Art/Mat_Ground_01", error));
    ASSERT_TRUE(mat) << error;
    EXPECT_EQ(mat->material->shader, "Voru/Ground");
    EXPECT_TRUE(dynamic_cast<Engine::AnimationClip*>(c->LoadAsset("art/walk", error)));
    auto* one = dynamic_cast<Layout*>(c->LoadAsset("art/one", error));
    ASSERT_TRUE(one) << error;
    EXPECT_EQ(one->id, 9);
    // The broken video did not keep the container from opening. Its content is parsed on demand,
    // and the failure concerns this one asset.
    EXPECT_FALSE(c->LoadAsset("art/bad", error));
    EXPECT_NE(error.find("VideoClip.width"), std::string::npos) << error;
    // Returns the object that was already loaded and not a second one, because the comparison is
    // by pointer.
    EXPECT_EQ(c->LoadAllOfKind("Material"), std::vector<Engine::Asset*>{mat});
}

TEST_F(StoredAssets, CopiesAreAssetsOfTheirOwnAndMaterialsGoOnRenderers) {
    // Adopt takes over the unique_ptr and returns a plain pointer, which stays valid until
    // Release. The asset takes its name from the material, as "Ground(Clone)" shows below.
    auto* mat = Engine::Asset::Adopt(std::make_unique<Engine::MaterialAsset>(Engine::Material("Ground")));
    mat->material->SetFloat("_Gloss", 0.5f);
    auto* go = Engine::CreatePrimitive(Engine::PrimitiveType::Quad);
    auto* renderer = go->GetComponent<Engine::MeshRenderer>();
    renderer->SetSharedMaterial(mat->material);
    EXPECT_EQ(renderer->sharedMaterial(), mat->material);
    // Asking for material() gives the renderer an instance of its own, so setting 1.0 leaves the
    // shared material at 0.5.
    renderer->material().SetFloat("_Gloss", 1.0f);
    EXPECT_EQ(mat->material->GetFloat("_Gloss"), 0.5f) << "the renderer's instance is its own";

    auto* copy = Engine::Asset::Instantiate(*mat);
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, mat);
    EXPECT_EQ(copy->name, "Ground(Clone)");
    // The copy goes one level deep: if both assets pointed to one material, the change to 0.0
    // below would show in the original.
    EXPECT_NE(copy->material, mat->material);
    copy->material->SetFloat("_Gloss", 0.0f);
    EXPECT_EQ(mat->material->GetFloat("_Gloss"), 0.5f);

    Engine::Ref<Engine::MaterialAsset> ref = mat;
    // Takes effect at once: the reference is null without a frame in between, unlike
    // Object::Destroy.
    Engine::Asset::Release(mat);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(copy->material) << "a copy lives on";

    auto* layout = Engine::Asset::Adopt(std::make_unique<Layout>());
    layout->id = 4;
    auto* layoutCopy = Engine::Asset::Instantiate(*layout);
    ASSERT_TRUE(layoutCopy) << "data assets copy by their registered type";
    EXPECT_EQ(layoutCopy->id, 4);
    // Copying a data asset depends on the registration, not on the object: the same layout that
    // was copied above now gives null, and its type name is empty.
    Engine::DataAssets::Unregister("Test.Layout");
    EXPECT_FALSE(Engine::Asset::Instantiate(*layout));
    EXPECT_EQ(Engine::DataAssets::TypeNameOf(*layout), "");

    auto* handle = Engine::Asset::Adopt(std::make_unique<Handle>());
    // Taken after the handle was adopted, so an equal count shows that the refused copy left no
    // asset behind.
    const int live = Engine::Asset::LiveCount();
    EXPECT_FALSE(Engine::Asset::Instantiate(*handle)) << "a kind without copies";
    EXPECT_EQ(Engine::Asset::LiveCount(), live);
}

} // namespace
