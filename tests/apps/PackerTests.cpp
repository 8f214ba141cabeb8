/*
 * Checks the packer from both ends: what it writes can be read back by the runtime's own list,
 * manifest and container readers, and what it cannot pack is refused with a PackError. The first
 * test packs one plain and one enciphered container and follows the rows of the file list to the
 * files on disk. The second feeds it descriptions that each break one rule, then does the same for
 * the JSON form.
 */
#include <gtest/gtest.h>

#include "core/Tools/Digest.h"
#include "platform/engine/Files.h"
#include "resources/CsvFileListUtil.h"
#include "resources/PackManifestUtil.h"
#include "resources/SecurityUtils.h"
#include "tests/apps/PackFixture.h"

namespace {

using VoruPack::PackDescription;
using VoruPack::PackError;
using Names = std::vector<std::string>;

class Packing : public PackTest::PackFixture {};

TEST_F(Packing, WritesContainersManifestAndFileListThatReadBack) {
    PutPng("ui/Panel.png");
    PutPng("ui/icons/Star.png");
    PutPng("common/Font.png");
    PackDescription d;
    d.containers = {Container("ui", {"ui/Panel.png", "ui/icons/Star.png"}, {"common"}),
                    Container("common", {"common/Font.png"}, {}, 3)};
    const auto result = Pack(d);

    const auto list = Velmo::AssetBuilder::CsvFileListUtil::LoadDicAtPath(Dest() / "FileList.csv");
    ASSERT_TRUE(list);
    // Rows follow the order of the description, not the dependency order, with the manifest after
    // the containers.
    EXPECT_EQ(Velmo::AssetBuilder::CsvFileListUtil::GetAllID(*list), (Names{"ui", "common", "Manifest"}));
    const auto& ui = **list->Find("ui");
    // rfind with position 0 can match at the start only, so this is a prefix test; the rest of the
    // name varies with the content.
    EXPECT_EQ(ui.BundleName.rfind("ui_", 0), 0u);
    EXPECT_EQ(ui.EncryptKeyType, -1);
    EXPECT_EQ(ui.Location, 1);
    // A checksum of 0 would mean "do not check" when the container is opened.
    EXPECT_NE(ui.CRC32, 0u);
    EXPECT_EQ(ui.MD5, Velmo::Core::Tools::Digest::Md5HexFile(Dest() / ui.BundleName));
    // Size is in KiB as a float, so a file of 1536 bytes is listed as 1.5.
    EXPECT_NEAR(ui.Size, static_cast<float>(std::filesystem::file_size(Dest() / ui.BundleName)) / 1024.0f, 0.001f);

    // The enciphered container opens only after deciphering, and then passes its CRC.
    const auto& common = **list->Find("common");
    EXPECT_EQ(common.EncryptKeyType, 3);
    const std::string text = Engine::Files::ReadGuarded(Dest() / common.BundleName);
    // Copied into a byte vector because Decrypt works in place on the buffer that is opened
    // afterwards.
    std::vector<std::uint8_t> bytes(text.begin(), text.end());
    std::string error;
    // The same CRC fails here and passes after Decrypt, as it is taken over the plain bytes,
    // whereas MD5 covers the file as it lies on disk.
    EXPECT_FALSE(Engine::AssetContainer::OpenFromMemory(bytes, common.CRC32, error));
    Velmo::AssetBuilder::SecurityUtils::Decrypt(bytes, *keys[3]);
    auto opened = Engine::AssetContainer::OpenFromMemory(bytes, common.CRC32, error);
    ASSERT_TRUE(opened) << error;
    EXPECT_TRUE(opened->Contains("font"));

    const auto& row = **list->Find("Manifest");
    const auto manifest = Velmo::AssetBuilder::PackManifestUtil::Load(Dest() / row.BundleName);
    ASSERT_TRUE(manifest);
    // The digest is part of the file name, so a changed manifest gets a new name.
    EXPECT_EQ(row.BundleName, "Manifest" + row.MD5);
    // Found by "star" although the source is ui/icons/Star.png: folders, extension and capitals
    // are dropped from the lookup name.
    EXPECT_EQ(*manifest->GetBundleName("star"), "ui");
    EXPECT_EQ(*manifest->GetAllDependencies("ui"), (Names{"common"}));
    EXPECT_EQ(result.manifest->GetAllAssetBundles(), (Names{"ui", "common"}));

    // The installer's copy list: every listed file, then the list itself.
    const auto copy = Velmo::AssetBuilder::CsvFileListUtil::LoadDicAtPath(Dest() / "CopyFileList.csv");
    ASSERT_TRUE(copy);
    EXPECT_EQ(Velmo::AssetBuilder::CsvFileListUtil::GetAllID(*copy),
              (Names{"ui", "common", "Manifest", "FileList.csv"}));
    // The list cannot contain its own digest, so the copy list carries it; FileList.csv must be
    // complete before this row is made.
    EXPECT_EQ((*copy->Find("FileList.csv"))->MD5, Velmo::Core::Tools::Digest::Md5HexFile(Dest() / "FileList.csv"));

    // The same content packs to the same file names.
    const auto again = Pack(d);
    EXPECT_EQ((*again.fileList.Find("ui"))->BundleName, ui.BundleName);
}

TEST_F(Packing, BadDescriptionsAreRefusedWithTheReason) {
    PutPng("a.png");
    struct Case {
        const char* why;
        VoruPack::ContainerSpec spec;
    };
    // a.png exists and "a" is a usable container name, so each case fails for the reason given in
    // its text and for no other.
    const Case cases[] = {
        {"source outside the content", Container("a", {"../a.png"})},
        {"missing source", Container("a", {"missing.png"})},
        {"undecodable index name", Container("A", {"a.png"})},
        {"path as a name", Container("x/a", {"a.png"})},
        {"unknown dependency", Container("a", {"a.png"}, {"nowhere"})},
        {"empty key slot", Container("a", {"a.png"}, {}, 2)},
        {"key slot past the table", Container("a", {"a.png"}, {}, 16)},
        {"asset twice", Container("a", {"a.png", "a.png"})},
    };
    for (const Case& c : cases) {
        PackDescription d;
        d.containers = {c.spec};
        EXPECT_THROW(Pack(d), PackError) << c.why;
    }
    PackDescription twice;
    // Two containers of one name do not fit the table above, whose cases hold a single container.
    twice.containers = {Container("a", {"a.png"}), Container("a", {"a.png"})};
    EXPECT_THROW(Pack(twice), PackError);

    // In order: a wrong root type, no containers, a name that is not a string, a container without
    // assets, and text that does not parse. All must surface as PackError, not as the parser's own
    // error.
    for (const char* json : {"[]", "{}", "{\"containers\": [{\"name\": 1, \"assets\": []}]}",
                             "{\"containers\": [{\"name\": \"a\"}]}", "not json"})
        EXPECT_THROW(PackDescription::FromJson(json), PackError) << json;
    const auto d = PackDescription::FromJson(
        R"({"location": 0, "containers": [{"name": "a", "keySlot": 3, "dependencies": [],
            "assets": [{"source": "a.png", "kind": "Texture2D", "sprites": [{"name": "s", "w": 2, "h": 2}]}]}]})");
    // Packing without setting a location gave rows with 1, so 0 here shows that the value came
    // from the JSON.
    EXPECT_EQ(d.location, 0);
    ASSERT_EQ(d.containers.size(), 1u);
    EXPECT_EQ(d.containers[0].keySlot, 3);
    EXPECT_EQ(d.containers[0].assets[0].sprites[0].w, 2);
}

} // namespace
