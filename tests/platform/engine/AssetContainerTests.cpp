/*
 * Builds real zip containers on disk and checks how Engine::AssetContainer opens, loads, unloads
 * and refuses them. The fixture's Good() packs an index and two PNG files through Zip, which
 * returns the archive as bytes, so a test can open it from the file or from memory, or damage it
 * first. Asset::LiveCount() is shared by all containers and shows what a load adopted or an unload
 * let go. Failures are reported as a null result plus a text in the caller's error string.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include <png.h>
#include <zip.h>
#include <zlib.h>

#include "platform/engine/AssetContainer.h"
#include "platform/engine/AssetReferences.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Texture2D.h"
#include "tests/platform/engine/EngineTestSupport.h"
#include "tests/platform/engine/PngFixture.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Png(int w, int h) {
    Bytes out = EngineTest::PngBytes(w, h);
    // EXPECT is used because ASSERT returns without a value, which a function returning Bytes
    // can't do.
    EXPECT_FALSE(out.empty());
    return out;
}

// Writes a real zip file with the given entries and reads it back.
Bytes Zip(const std::filesystem::path& file, const std::vector<std::pair<std::string, std::string>>& entries) {
    int err = 0;
    zip_t* z = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    EXPECT_NE(z, nullptr);
    std::vector<std::string> keep;
    // zip_source_buffer keeps a pointer to the data rather than a copy. Without the reserve, a
    // growing vector would move the strings, and short ones stored inside the string object would
    // change address.
    keep.reserve(entries.size());
    for (const auto& [name, data] : entries) {
        keep.push_back(data);
        zip_source_t* src = zip_source_buffer(z, keep.back().data(), keep.back().size(), 0);
        EXPECT_GE(zip_file_add(z, name.c_str(), src, ZIP_FL_OVERWRITE), 0) << name;
    }
    // libzip reads the sources and writes the archive here, so keep must still be alive and the
    // file can be read only afterwards.
    EXPECT_EQ(zip_close(z), 0);
    std::ifstream in(file, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

std::string Str(const Bytes& b) {
    return std::string(b.begin(), b.end());
}

// The name "UI/Sheet" has capitals while the tests ask for "ui/sheet" and "ui/SHEET", so lookups
// have to ignore case. Sprite b ends at x 2+2=4 and y 0+4=4, exactly the edge of the 4x4 sheet
// made in Good().
const char* kIndex = R"({"version": 1, "name": "ui",
  "assets": [{"name": "UI/Sheet", "kind": "Texture2D", "entry": "ui/sheet.png",
              "sprites": [{"name": "a", "x": 0, "y": 0, "w": 2, "h": 2}, {"name": "b", "x": 2, "y": 0, "w": 2, "h": 4, "px": 0, "py": 1}]},
             {"name": "ui/plain", "kind": "Texture2D", "entry": "ui/plain.png"}],
  "scenes": ["Main"]})";

class Containers : public EngineTest::EngineTest {
protected:
    Bytes Good() {
        return Zip(temp.path() / "ui.bundle",
                   {{"container.json", kIndex}, {"ui/sheet.png", Str(Png(4, 4))}, {"ui/plain.png", Str(Png(1, 1))}});
    }
};

TEST_F(Containers, OpensFromFileAndBytesAndSharesOneLoad) {
    const Bytes bytes = Good();
    std::string error;
    // The expected CRC covers the whole archive file, not one entry. Other calls pass 0, which
    // opens an archive without comparing it.
    auto c = Engine::AssetContainer::OpenFromFile(
        temp.path() / "ui.bundle", static_cast<std::uint32_t>(crc32_z(0, bytes.data(), bytes.size())), error);
    ASSERT_TRUE(c) << error;
    EXPECT_EQ(c->name(), "ui");
    EXPECT_EQ(c->version(), 1);
    EXPECT_EQ(c->scenes(), std::vector<std::string>{"Main"});
    EXPECT_TRUE(c->Contains("ui/sheet"));

    auto all = c->LoadAll("ui/SHEET", error);
    // Three objects come from one name: the texture first, then sprites a and b in index order.
    ASSERT_EQ(all.size(), 3u) << error;
    auto* tex = dynamic_cast<Engine::Texture2D*>(all[0]);
    auto* b = dynamic_cast<Engine::Sprite*>(all[2]);
    ASSERT_TRUE(tex && b);
    EXPECT_EQ(tex->width(), 4);
    EXPECT_EQ(b->name, "b");
    EXPECT_EQ(b->texture.Get(), tex);
    EXPECT_EQ((b->rect), (Engine::RectInt{2, 0, 2, 4}));
    EXPECT_EQ(c->LoadAsset("ui/sheet", error), tex); // one shared load
    // Also loads ui/plain, which adds the fourth object to the live count checked at the end.
    EXPECT_EQ(c->LoadAllOfKind("Texture2D").size(), 2u);
    EXPECT_EQ(c->LoadAsset("ui/none", error), nullptr);
    EXPECT_NE(error.find("no asset"), std::string::npos);

    Engine::Ref<Engine::Texture2D> kept(tex);
    c->Unload(false);
    EXPECT_TRUE(kept); // taken objects stay
    // After Unload(false) the container has forgotten its objects, so the same name gives a new
    // texture while the old one is still alive.
    EXPECT_NE(c->LoadAsset("ui/sheet", error), tex);
    c->Unload(true);
    // The first load's three, kept by their taker, and the plain texture of the
    // first unload, which kept what was taken.
    EXPECT_EQ(Engine::Asset::LiveCount(), 4);

    auto fromBytes = Engine::AssetContainer::OpenFromMemory(bytes, 0, error);
    ASSERT_TRUE(fromBytes) << error;
}

TEST_F(Containers, AssetsReleasedAsUnusedLoadAgainAndASheetInUseKeepsItsTexture) {
    std::string error;
    auto c = Engine::AssetContainer::OpenFromMemory(Good(), 0, error);
    ASSERT_TRUE(c) << error;
    auto sheet = c->LoadAll("ui/sheet", error);
    ASSERT_EQ(sheet.size(), 3u) << error;
    // These Refs watch the assets without keeping them: a and plain are released below although
    // Refs to them exist.
    Engine::Ref<Engine::Asset> tex = sheet[0], a = sheet[1], b = sheet[2];
    Engine::Ref<Engine::Asset> plain = c->LoadAsset("ui/plain", error);
    // Only b is reported as in use; its texture survives because the sprite refers to it.
    Engine::AssetReferences::Root inUse([b](Engine::AssetReferences& refs) { refs.Add(b); });
    // Newly made assets are spared by a release pass, so frames must go by before the pass can
    // take them.
    Frames(2);

    Engine::Resources::UnloadUnusedAssets();
    EXPECT_FALSE(a);
    EXPECT_FALSE(plain);
    ASSERT_TRUE(b && tex) << "the sprite in use keeps its texture";
    auto again = c->LoadAll("ui/sheet", error);
    ASSERT_EQ(again.size(), 3u) << error;
    // The reload fills the gap: the surviving texture and sprite b are returned as they are, and
    // the new sprite a is tied to that same texture.
    EXPECT_EQ(again[0], tex.Get());
    EXPECT_EQ(again[2], b.Get());
    EXPECT_EQ(dynamic_cast<Engine::Sprite*>(again[1])->texture.Get(), tex.Get());
    Engine::Asset* plainAgain = c->LoadAsset("ui/plain", error);
    ASSERT_NE(plainAgain, nullptr) << error;
    // Compares ids because a new object may get the freed one's address. The Ref still gives the
    // id after its asset has gone.
    EXPECT_NE(plainAgain->GetInstanceID(), plain.InstanceID());
}

TEST_F(Containers, DamagedContainersAreRefusedWithTheirReason) {
    const Bytes good = Good();
    // A zip's directory sits at the end of the file, so half an archive has none.
    Bytes truncated(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2));
    const std::string png = Str(Png(2, 2));
    auto zip = [&](const char* name, std::vector<std::pair<std::string, std::string>> e) {
        return Zip(temp.path() / name, e);
    };
    // Rows differ in how far the open gets before it fails, so each needs its own message. In
    // "duplicate" the names "a" and "A" clash because case is ignored.
    const struct {
        const char* what;
        Bytes bytes;
        std::uint32_t crc;
        const char* message;
    } cases[] = {
        {"wrong crc", good, 1, "CRC mismatch"},
        {"truncated", truncated, 0, "not a container"},
        {"not a zip", Bytes{'x', 'y'}, 0, "not a container"},
        {"no index", zip("a", {{"a.png", png}}), 0, "no container.json"},
        {"bad json", zip("b", {{"container.json", "{nope"}}), 0, "not a JSON object"},
        {"no name", zip("c", {{"container.json", R"({"version":1})"}}), 0, "no version or name"},
        {"climbing entry",
         zip("d", {{"container.json",
                    R"({"version":1,"name":"x","assets":[{"name":"a","kind":"Texture2D","entry":"../x"}]})"}}),
         0, "bad entry name"},
        {"absolute entry",
         zip("e", {{"container.json",
                    R"({"version":1,"name":"x","assets":[{"name":"a","kind":"Texture2D","entry":"/x"}]})"}}),
         0, "bad entry name"},
        {"duplicate",
         zip("f",
             {{"container.json",
               R"({"version":1,"name":"x","assets":[{"name":"a","kind":"Texture2D","entry":"a.png"},{"name":"A","kind":"Texture2D","entry":"a.png"}]})"},
              {"a.png", png}}),
         0, "duplicated"},
        {"missing entry",
         zip("g", {{"container.json",
                    R"({"version":1,"name":"x","assets":[{"name":"a","kind":"Texture2D","entry":"a.png"}]})"}}),
         0, "missing entry"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(Engine::AssetContainer::OpenFromMemory(c.bytes, c.crc, error)) << c.what;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
    }
    // A flipped byte is caught either at the open or at the load of what it damaged.
    for (std::size_t at : {std::size_t{40}, good.size() / 2, good.size() - 30}) {
        // Offset 40 falls in the first entry's name, which follows a 30-byte local header. The
        // offset 30 from the end falls in the central directory, ahead of the 22-byte end record.
        Bytes flipped = good;
        flipped[at] ^= 0x5a;
        std::string error;
        auto c = Engine::AssetContainer::OpenFromMemory(flipped, 0, error);
        bool loadedAll = c != nullptr;
        // LoadAsset stands left of the &&, so both names are tried even when the first fails.
        if (c)
            for (const char* name : {"ui/sheet", "ui/plain"})
                loadedAll = c->LoadAsset(name, error) != nullptr && loadedAll;
        EXPECT_FALSE(loadedAll) << at;
        EXPECT_FALSE(error.empty()) << at;
    }
    std::string error;
    const int before = Engine::Asset::LiveCount();
    auto outside = Engine::AssetContainer::OpenFromMemory(
        zip("h",
            {{"container.json",
              R"({"version":1,"name":"x","assets":[{"name":"a","kind":"Texture2D","entry":"a.png","sprites":[{"name":"s","x":1,"y":1,"w":2,"h":2}]},{"name":"b","kind":"Mesh","entry":"a.png"}]})"},
             {"a.png", png}}),
        0, error);
    // The open succeeds because these faults show at load time: the sprite reaches 1+2=3 on a
    // texture 2 wide, and "Mesh" is a kind the loader doesn't know.
    ASSERT_TRUE(outside) << error;
    EXPECT_EQ(outside->LoadAsset("a", error), nullptr);
    EXPECT_NE(error.find("outside its texture"), std::string::npos) << error;
    EXPECT_EQ(outside->LoadAsset("b", error), nullptr);
    EXPECT_NE(error.find("unknown kind"), std::string::npos) << error;
    EXPECT_EQ(Engine::Asset::LiveCount(), before); // a failed load adopts nothing
}

} // namespace
