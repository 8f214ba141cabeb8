// Enciphered containers larger than the read's deciphering block, with the built-in
// cipher and with a replaced one.

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "resources/SecurityUtils.h"
#include "resources/loader/AssetsBundleLoaderBridge.h"
#include "tests/apps/PackFixture.h"

namespace {

using Velmo::AssetBuilder::SecurityUtils;
using Velmo::Resources::AssetsBundleLoaderBridge;

class EncipheredContainer : public PackTest::PackFixture {
protected:
    void SetUp() override {
        PackFixture::SetUp();
        // 700 KiB that do not compress, under a 14-character key: the key phase runs
        // across the 256 KiB blocks of the read.
        noise.resize(700 * 1024);
        // The fixed seed gives the same bytes on each run, so a failure can be repeated.
        std::mt19937 rng(11);
        for (auto& b : noise)
            b = static_cast<std::uint8_t>(rng());
        const auto file = source / "big/Noise.png";
        // Written directly and not through PutPng, since the content is raw noise under a .png
        // name. The tests compare entry bytes and never decode an image, so that is enough.
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(noise.data()), static_cast<std::streamsize>(noise.size()));
        VoruPack::PackDescription d;
        d.containers = {Container("big", {"big/Noise.png"}, {}, 3)};
        packed = Pack(d);
        // A copy of the list's row, so a test can change CRC32 for the next Open without touching
        // the packed result.
        row = *packed.fileList.Find("big")->get();
    }
    void TearDown() override {
        // The hook is static and may hold references to a test's locals. Clearing it here also
        // covers a test that left early through a failed ASSERT.
        SecurityUtils::SetDecryptHook(nullptr);
        PackFixture::TearDown();
    }
    // The key slot has to match the 3 given to Container() in SetUp. CRC32 is read from row on
    // each call, so edits to row take effect at the next Open.
    std::unique_ptr<Engine::AssetContainer> Open(std::string& error) const {
        return AssetsBundleLoaderBridge::OpenEnciphered(Dest() / row.BundleName, *keys[3], row.CRC32, error);
    }
    // The container's one entry as read back.
    std::vector<std::uint8_t> Entry(const Engine::AssetContainer& c) const {
        std::vector<std::uint8_t> out;
        std::string error;
        EXPECT_TRUE(c.ReadEntry(c.entries().at(0).entry, out, error)) << error;
        return out;
    }

    std::vector<std::uint8_t> noise;
    VoruPack::PackResult packed;
    Velmo::AssetBuilder::CsvFileListInfo row;
};

TEST_F(EncipheredContainer, OpensWithTheBuiltInCipherAcrossBlocks) {
    // More than 512 KiB means at least three blocks of 256 KiB.
    ASSERT_GT(std::filesystem::file_size(Dest() / row.BundleName), 512u * 1024u);
    std::string error;
    auto c = Open(error);
    ASSERT_NE(c, nullptr) << error;
    EXPECT_EQ(Entry(*c), noise);

    // A wrong checksum is refused; 0 checks nothing.
    row.CRC32 ^= 1u;
    // One flipped bit in the expected value is enough for a null result and a reason in error.
    EXPECT_EQ(Open(error), nullptr);
    EXPECT_EQ(error, "container CRC mismatch");
    row.CRC32 = 0;
    EXPECT_NE(Open(error), nullptr);
}

TEST_F(EncipheredContainer, AReplacedCipherSeesTheWholeFileOnce) {
    std::vector<std::size_t> calls;
    SecurityUtils::SetDecryptHook([&](std::span<std::uint8_t> bytes, std::string_view key) {
        calls.push_back(bytes.size());
        // Undoes what the packer wrote, with the key index counted from the start of the file.
        // Byte 262144 uses key character 262144 % 14 = 8, so a hook called per block, with i
        // starting at 0 again, would garble everything from the second block on.
        for (std::size_t i = 0; i < bytes.size(); ++i)
            bytes[i] ^= static_cast<std::uint8_t>(key[i % key.size()]);
    });
    std::string error;
    auto c = Open(error);
    ASSERT_NE(c, nullptr) << error;
    // The braces build a vector of one element holding the file size, so this checks both that
    // there was a single call and that it got the full length.
    EXPECT_EQ(calls, std::vector<std::size_t>{std::filesystem::file_size(Dest() / row.BundleName)});
    EXPECT_EQ(Entry(*c), noise);
}

} // namespace
