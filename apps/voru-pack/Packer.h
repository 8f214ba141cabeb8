#pragma once

// The content packer: from a pack description it writes asset containers (stored
// zip archives with their index "container.json"), enciphering those with a key
// slot, the gzip manifest named by its checksum and the file list, into one folder.
// Used in-process by the tests and by the voru-pack command.
//
// Description (JSON):
//   {"location": 1,                     file-list Location of every container (0: built in)
//    "containers": [{"name": "ui",      lower-case plain name
//                    "keySlot": -1,     cipher slot 0..15, -1 plain
//                    "dependencies": ["common"], "scenes": [],
//                    "assets": [{"source": "ui/bg.png", "kind": "Texture2D",
//                                "sprites": [{"name": "a", "x": 0, "y": 0, "w": 8, "h": 8}]}]}]}
// Sources are paths below the content folder. Asset names are the sources' file names
// without extension, lower case; the manifest lists a container's scenes among its
// assets the same way, so a scene's path finds its container.

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/AssetContainer.h"
#include "resources/AssetBuilderSetting.h"
#include "resources/CsvFileListUtil.h"
#include "resources/PackAssetBundleManifest.h"

namespace VoruPack {

class PackError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct AssetSource {
    std::string source;
    std::string kind;
    std::vector<Engine::AssetContainer::SpriteRect> sprites;
};

struct ContainerSpec {
    std::string name;
    int keySlot = -1;
    std::vector<std::string> dependencies;
    std::vector<std::string> scenes;
    std::vector<AssetSource> assets;
};

struct PackDescription {
    int location = 1;
    std::vector<ContainerSpec> containers;

    // PackError naming the member on a bad description.
    static PackDescription FromJson(std::string_view json);
};

struct PackResult {
    Velmo::AssetBuilder::CsvFileListUtil::FileListMap fileList;
    std::shared_ptr<Velmo::AssetBuilder::PackAssetBundleManifest> manifest;
};

class Packer {
public:
    // Writes every container, then "Manifest<md5>", "FileList.csv" and the installer's
    // "CopyFileList.csv" (the file list's rows and a row for the list) into outDir.
    // PackError on a bad name, a source outside contentRoot, a missing or
    // undecodable source, an unknown dependency, or a key slot outside 0..15 or empty.
    static PackResult Pack(const PackDescription& description, const std::filesystem::path& contentRoot,
                           const std::filesystem::path& outDir,
                           const Velmo::AssetBuilder::AssetBuilderSetting::KeyChars& keys);
};

} // namespace VoruPack
