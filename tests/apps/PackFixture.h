/*
 * Turns a few source files and a container description into packed content that a test can load. A
 * derived SetUp calls this one first, since it sets the source folder and the key table that Pack
 * reads, then puts its sources, describes its containers and calls Pack. The output goes to
 * Dest(), where the back ends under test look for it.
 */
#pragma once

// Packs fixtures for the packer and back-end tests: PNG sources under a content
// folder, packed by the packer into the downloaded-content folder of the test's
// engine paths.

#include <fstream>
#include <string>

#include "apps/voru-pack/Packer.h"
#include "resources/PathConst.h"
#include "tests/platform/engine/EngineTestSupport.h"
#include "tests/platform/engine/PngFixture.h"

namespace PackTest {

class PackFixture : public EngineTest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Velmo::Resources::PathConst::Reset();
        source = temp.path() / "sources";
        // Slot 3 is the one slot filled here, so an enciphered container uses keySlot 3; tests
        // rely on others, such as 2, being empty.
        keys[3] = "k3y-slot-three";
    }
    void Put(const std::string& rel, const std::string& text) { ::EngineTest::PutFile(source, rel, text); }
    void PutPng(const std::string& rel, int w = 4, int h = 4) {
        const auto p = source / rel;
        std::filesystem::create_directories(p.parent_path());
        const auto png = ::EngineTest::PngBytes(w, h);
        std::ofstream(p, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }
    // Each source is recorded as Texture2D, so other kinds need a ContainerSpec filled by hand. A
    // keySlot of -1 leaves the container unenciphered.
    static VoruPack::ContainerSpec Container(std::string name, std::vector<std::string> sources,
                                             std::vector<std::string> deps = {}, int keySlot = -1) {
        VoruPack::ContainerSpec c;
        c.name = std::move(name);
        c.keySlot = keySlot;
        c.dependencies = std::move(deps);
        for (auto& s : sources)
            c.assets.push_back({std::move(s), "Texture2D", {}});
        return c;
    }
    std::filesystem::path Dest() const { return Velmo::Resources::PathConst::DestPath(); }
    VoruPack::PackResult Pack(const VoruPack::PackDescription& d) {
        return VoruPack::Packer::Pack(d, source, Dest(), keys);
    }

    std::filesystem::path source;
    Velmo::AssetBuilder::AssetBuilderSetting::KeyChars keys;
};

} // namespace PackTest
