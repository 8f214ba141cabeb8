/*
 * Exercises the pack manifest end to end: containers are built in memory, indexed, written to a
 * temporary directory and read back as indented JSON or gzip. Most cases build their manifest
 * through the fixture's Of, which fills the container list and then calls Init before any lookup
 * is made. The remaining cases hand raw bytes or an unindexed list to PackManifestUtil to pin down
 * the file format, the checksum name, the stable hash and how damaged input is refused.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "core/Compression/CompressionHelper.h"
#include "core/Tools/Digest.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Workers.h"
#include "resources/PackManifestUtil.h"
#include "tests/platform/engine/EngineTestSupport.h"

namespace {

using Velmo::AssetBuilder::ManifestError;
using Velmo::AssetBuilder::PackAssetBundleInfo;
using Velmo::AssetBuilder::PackAssetBundleManifest;
using Velmo::AssetBuilder::PackManifestUtil;
using Names = std::vector<std::string>;

class Manifests : public EngineTest::EngineTest {
protected:
    // Gives every container the same hash text, so a hash check shows that a lookup found a
    // container but not which one.
    static PackAssetBundleManifest::InfoPtr Info(std::string name, Names assets, Names deps) {
        return std::make_shared<PackAssetBundleInfo>(std::move(name), "00112233445566778899aabbccddeeff",
                                                     std::move(assets), std::move(deps));
    }
    // The list has to be in place before Init runs. In the returned manifest, asset paths are
    // reduced to lower-case file names without folder or extension, so "Assets/UI/Panel.prefab" is
    // looked up as "panel".
    static PackAssetBundleManifest Of(std::vector<PackAssetBundleManifest::InfoPtr> infos) {
        PackAssetBundleManifest m;
        m.AssetBundleInfos = std::move(infos);
        m.Init();
        return m;
    }
    // The stream is a temporary that closes at the end of the statement, so the bytes are on disk
    // before a following Load opens the file. Binary mode keeps newlines and gzip bytes from being
    // translated.
    void Write(const std::filesystem::path& p, std::string_view bytes) {
        std::ofstream(p, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
};

TEST_F(Manifests, SavedAndLoadedEachContainerOnceWithItsAssets) {
    auto m = Of({Info("ui", {"Assets/UI/Panel.prefab", "Assets/UI/Bg.png"}, {"common"}), Info("common", {"Font"}, {})});
    EXPECT_EQ((*m.AssetBundleInfos)[0]->Assets, (Names{"panel", "bg"}));
    const auto path = temp.path() / "Manifest";
    // The keys are "ui", "panel" and "bg". Saving by walking the map would write that container
    // three times, which the exact list after loading would reveal.
    m.Save(path); // the map lists "ui" under three keys
    const auto loaded = PackManifestUtil::Load(path);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->GetAllAssetBundles(), (Names{"ui", "common"}));
    EXPECT_EQ(*loaded->GetBundleName("panel"), "ui");
    // The asset was given as "Font", so keys are lower case after a round trip as well.
    EXPECT_EQ(*loaded->GetBundleName("font"), "common");
    EXPECT_EQ(*loaded->GetBundleName("common"), "common");
    // An unknown name gives a null pointer, not an exception, so callers must test the result
    // before dereferencing it.
    EXPECT_EQ(loaded->GetBundleName("missing"), nullptr);
    EXPECT_EQ(loaded->GetAssetBundleHash("bg"), "00112233445566778899aabbccddeeff");
    EXPECT_EQ(*loaded->GetDirectDependencies("ui"), (Names{"common"}));
    EXPECT_EQ(loaded->GetAllDependencies("missing"), nullptr);
    // An absent file is a null result, unlike a file with bad content, which throws ManifestError.
    EXPECT_EQ(PackManifestUtil::Load(temp.path() / "none"), nullptr);

    // The stored text: indented, the key within the first 24 bytes; plain JSON reads the same.
    const std::string json = PackManifestUtil::ToJson(*m.AssetBundleInfos);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(json.rfind("{\n    \"AssetBundleInfos\"", 0), 0u);
    Write(temp.path() / "Plain", json);
    EXPECT_EQ(PackManifestUtil::Load(temp.path() / "Plain")->GetAllAssetBundles(), (Names{"ui", "common"}));
    auto async = PackManifestUtil::LoadAsync(path);
    // The workers are drained before the frame runs, so reading the result does not depend on
    // thread timing.
    Engine::Workers::WaitIdle();
    Frames(1);
    EXPECT_EQ(async.Result()->GetAllAssetBundles(), (Names{"ui", "common"}));
}

TEST_F(Manifests, SaveWithChecksumWritesThePlainTempAndTheNamedGzip) {
    // Two entries share the name "a" and the list goes to Save without Init. Both stay in the
    // written JSON, and the duplicate is settled on loading.
    const std::vector<PackAssetBundleManifest::InfoPtr> infos = {Info("a", {"x"}, {}), Info("a", {"y"}, {})};
    const auto base = temp.path() / "PackManifest";
    const std::string md5 = PackManifestUtil::Save(infos, base, true);
    ASSERT_EQ(md5.size(), 32u);
    const std::string json = PackManifestUtil::ToJson(infos);
    // The checksum covers the JSON text and not the compressed bytes, so a different compression
    // level would leave it and the file name unchanged.
    EXPECT_EQ(md5, Velmo::Core::Tools::Digest::Md5Hex(json));
    EXPECT_TRUE(std::filesystem::exists(temp.path() / "PackManifestTemp"));
    const auto gz = temp.path() / ("PackManifest" + md5);
    EXPECT_EQ(PackManifestUtil::GetMD5(gz), md5);
    EXPECT_EQ(PackManifestUtil::Load(gz)->GetAllAssetBundles(), (Names{"a"})) << "first entry of a name only";
}

TEST_F(Manifests, DependenciesComeDeepestFirstWithCyclesCut) {
    // From a, the walk reaches c both through b and directly. It is listed once, ahead of b which
    // needs it, and a itself is left out.
    auto m = Of({Info("a", {}, {"b", "c"}), Info("b", {}, {"c"}), Info("c", {}, {})});
    EXPECT_EQ(*m.GetAllDependencies("a"), (Names{"c", "b"}));
    // Here b points back to a. The back edge is dropped, so the result equals the one without the
    // cycle.
    auto cyclic = Of({Info("a", {}, {"b", "c"}), Info("b", {}, {"c", "a"}), Info("c", {}, {})});
    EXPECT_EQ(*cyclic.GetAllDependencies("a"), (Names{"c", "b"}));
    // A dependency with no entry of its own is still reported, in its declared place, and does not
    // stop the walk.
    auto unknown = Of({Info("a", {}, {"gone", "b"}), Info("b", {}, {})});
    EXPECT_EQ(*unknown.GetAllDependencies("a"), (Names{"gone", "b"}));
    // A long chain is walked without deep recursion.
    std::vector<PackAssetBundleManifest::InfoPtr> chain;
    // Each container depends on the next and n19999 on none, so n0 has 19999 dependencies and the
    // deepest, n19999, comes first.
    for (int i = 0; i < 20000; ++i)
        chain.push_back(
            Info("n" + std::to_string(i), {}, i + 1 < 20000 ? Names{"n" + std::to_string(i + 1)} : Names{}));
    auto deep = Of(chain);
    EXPECT_EQ(deep.GetAllDependencies("n0")->size(), 19999u);
    EXPECT_EQ(deep.GetAllDependencies("n0")->front(), "n19999");
}

TEST_F(Manifests, AssetKeysGoToTheLastContainerButNeverTakeAContainersOwnName) {
    // "shared" is an asset of a and c, and the later c wins. "b" is an asset of a but also a
    // container, and the container keeps its key.
    auto m = Of({Info("a", {"shared", "b"}, {}), Info("b", {"x"}, {}), Info("c", {"shared"}, {})});
    EXPECT_EQ(*m.GetBundleName("shared"), "c");
    EXPECT_EQ(*m.GetBundleName("b"), "b");
    // With true as the second argument, the new container's asset takes over even a key that is
    // another container's own name.
    m.UpdateInfo(Info("d", {"b"}, {}), true);
    EXPECT_EQ(*m.GetBundleName("b"), "d") << "forced";
}

TEST_F(Manifests, StableHashIsFixedAcrossRuns) {
    // The literal values pin the algorithm: a change to it would alter these numbers even if it
    // stayed consistent within one run.
    EXPECT_EQ(PackManifestUtil::GetStableHashCode(""), 371857150);
    EXPECT_EQ(PackManifestUtil::GetStableHashCode("abc"), 1099313834);
    for (const char* s : {"", "abc", "ui/panel", "container_17"})
        EXPECT_EQ(PackManifestUtil::GetStableHashCodeStr(s).find('-'), std::string::npos) << s;
}

TEST_F(Manifests, BadManifestsFailWhole) {
    Engine::Debug::Capture capture;
    // Ten bytes cannot hold the 24-byte opening in which the key is expected. The failure must be
    // logged as well as thrown, so the capture is created first.
    Write(temp.path() / "short", "0123456789");
    EXPECT_THROW(PackManifestUtil::Load(temp.path() / "short"), ManifestError);
    EXPECT_TRUE(capture.Contains("test error:"));

    auto gz = [](std::string_view s) {
        const auto b = Velmo::Compression::CompressionHelper::ZipCompress(
            std::span(reinterpret_cast<const std::uint8_t*>(s.data()), s.size()));
        return std::string(b.begin(), b.end());
    };
    // Covers a wrong type at each level: name, asset, list and entry. Then come a gzip with an
    // array at its root, a gzip cut to 20 bytes, and text in neither format. One bad entry rejects
    // the whole file.
    const std::string cases[] = {
        "{\n    \"AssetBundleInfos\": [ {\"Name\": 5} ]}",
        "{\n    \"AssetBundleInfos\": [ {\"Name\": \"a\", \"Assets\": [1]} ]}",
        "{\n    \"AssetBundleInfos\": {}}",
        "{\n    \"AssetBundleInfos\": [ 7 ]}",
        gz("[1, 2, 3]"),
        gz("{\"AssetBundleInfos\": [ {\"Name\": \"a\"} ]").substr(0, 20),
        "this is neither JSON nor gzip, only long text",
    };
    for (const std::string& c : cases) {
        Write(temp.path() / "bad", c);
        EXPECT_THROW(PackManifestUtil::Load(temp.path() / "bad"), ManifestError) << c;
    }
    // A stream that unpacks past the cap is refused.
    const std::string huge(PackManifestUtil::kMaxManifestBytes + 1, ' ');
    // The text is one byte over the limit once unpacked, but a run of spaces compresses to far
    // less. The limit therefore has to apply to the unpacked size, not to the file size.
    Write(temp.path() / "bomb", gz(huge));
    EXPECT_THROW(PackManifestUtil::Load(temp.path() / "bomb"), ManifestError);
    // Missing members read as empty.
    Write(temp.path() / "sparse", "{\n    \"AssetBundleInfos\": [ {\"Name\": \"a\"} ], \"Other\": 1}");
    // The unrecognised member "Other" is ignored and does not make the file invalid.
    EXPECT_EQ(PackManifestUtil::Load(temp.path() / "sparse")->GetAllAssetBundles(), (Names{"a"}));
}

} // namespace
