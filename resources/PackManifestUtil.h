#pragma once

// Manifest files: JSON {"AssetBundleInfos": [{"Name", "Hash128", "Assets",
// "Dependencies"}]} written indented by four spaces and gzip-compressed; plain JSON
// is read too (told by "AssetBundleInfos" within the first 24 bytes). A manifest is
// outside input: a file over 64 MiB, content unpacking to more, JSON that does not
// parse or members of the wrong type fail the read whole (ManifestError).

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Task.h"
#include "resources/PackAssetBundleManifest.h"

namespace Velmo::AssetBuilder {

class ManifestError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class PackManifestUtil {
public:
    static constexpr std::size_t kMaxManifestBytes = 64u * 1024u * 1024u;

    // Writes the first entry of each name; with needMd5 the plain JSON goes to
    // savePath + "Temp" and its MD5 is appended to the gzip file's name. Returns that
    // suffix ("" without). Failures throw.
    static std::string Save(const std::vector<PackAssetBundleManifest::InfoPtr>& infos,
                            const std::filesystem::path& savePath, bool needMd5);
    // Null when no file is at path; otherwise the manifest or ManifestError.
    static std::shared_ptr<PackAssetBundleManifest> Load(const std::filesystem::path& path);
    // As Load, the file read on a worker.
    static Engine::Task<std::shared_ptr<PackAssetBundleManifest>> LoadAsync(const std::filesystem::path& path);
    static std::shared_ptr<PackAssetBundleManifest> LoadContent(std::span<const std::uint8_t> bytes);
    // The MD5 of the file's gunzipped content.
    static std::string GetMD5(const std::filesystem::path& path);
    // The MD5 of the gunzipped content of a manifest's bytes; ManifestError when they
    // do not unpack.
    static std::string GetMD5(std::span<const std::uint8_t> bytes);
    // The indented JSON text of the entries, as saved.
    static std::string ToJson(const std::vector<PackAssetBundleManifest::InfoPtr>& infos);

    static std::int32_t GetStableHashCode(std::string_view text);
    static std::string GetStableHashCodeStr(std::string_view text);
};

} // namespace Velmo::AssetBuilder
