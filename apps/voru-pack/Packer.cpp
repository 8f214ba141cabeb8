#include "apps/voru-pack/Packer.h"

#include <set>

#include <zip.h>
#include <zlib.h>

#include "core/Tools/Digest.h"
#include "platform/engine/Files.h"
#include "platform/engine/JsonUtil.h"
#include "resources/PackManifestUtil.h"
#include "resources/PathConst.h"
#include "resources/SecurityUtils.h"

namespace VoruPack {

namespace {

using Bytes = std::vector<std::uint8_t>;
using Velmo::AssetBuilder::CsvFileListInfo;
using Velmo::AssetBuilder::PackAssetBundleInfo;

const Engine::Json& Member(const Engine::Json& o, const char* key, const std::string& where) {
    auto it = o.find(key);
    if (it == o.end())
        throw PackError(where + "." + key + " is missing");
    return *it;
}

std::string TextOf(const Engine::Json& v, const std::string& where) {
    if (!v.is_string())
        throw PackError(where + " is not a text");
    return v.get<std::string>();
}

std::vector<std::string> TextsOf(const Engine::Json& o, const char* key, const std::string& where) {
    std::vector<std::string> out;
    auto it = o.find(key);
    if (it == o.end())
        return out;
    if (!it->is_array())
        throw PackError(where + "." + key + " is not an array");
    for (const auto& v : *it)
        out.push_back(TextOf(v, where + "." + key));
    return out;
}

int IntOf(const Engine::Json& o, const char* key, int fallback, const std::string& where) {
    auto it = o.find(key);
    if (it == o.end())
        return fallback;
    if (!it->is_number_integer())
        throw PackError(where + "." + key + " is not an integer");
    return it->get<int>();
}

struct ZipCloser {
    void operator()(zip_t* z) const { zip_discard(z); }
};

// A stored (uncompressed) zip of the entries, with fixed times so the same content
// gives the same bytes.
Bytes Zip(const std::vector<std::pair<std::string, std::string>>& entries) {
    zip_error_t err;
    zip_error_init(&err);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &err);
    if (!buffer)
        throw PackError(std::string("zip: ") + zip_error_strerror(&err));
    zip_source_keep(buffer);
    zip_t* z = zip_open_from_source(buffer, ZIP_TRUNCATE, &err);
    if (!z) {
        zip_source_free(buffer);
        throw PackError(std::string("zip: ") + zip_error_strerror(&err));
    }
    for (const auto& [name, data] : entries) {
        zip_source_t* s = zip_source_buffer(z, data.data(), data.size(), 0);
        const zip_int64_t index = s ? zip_file_add(z, name.c_str(), s, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            if (s)
                zip_source_free(s);
            const std::string why = zip_strerror(z);
            zip_discard(z);
            zip_source_free(buffer);
            throw PackError("zip: " + why);
        }
        zip_set_file_compression(z, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
        zip_file_set_mtime(z, static_cast<zip_uint64_t>(index), 315532800, 0);
    }
    if (zip_close(z) != 0) {
        const std::string why = zip_strerror(z);
        zip_discard(z);
        zip_source_free(buffer);
        throw PackError("zip: " + why);
    }
    Bytes out;
    zip_stat_t st;
    if (zip_source_stat(buffer, &st) == 0 && zip_source_open(buffer) == 0) {
        out.resize(st.size);
        const zip_int64_t got = zip_source_read(buffer, out.data(), st.size);
        zip_source_close(buffer);
        if (got < 0 || static_cast<zip_uint64_t>(got) != st.size)
            out.clear();
    }
    zip_source_free(buffer);
    if (out.empty())
        throw PackError("zip: the archive could not be read back");
    return out;
}

std::string_view View(const Bytes& b) {
    return {reinterpret_cast<const char*>(b.data()), b.size()};
}

} // namespace

PackDescription PackDescription::FromJson(std::string_view json) {
    Engine::Json root;
    try {
        root = Engine::JsonUtil::Parse(json, "pack description");
    } catch (const std::exception& e) {
        throw PackError(e.what());
    }
    if (!root.is_object())
        throw PackError("the pack description is not a JSON object");
    PackDescription d;
    d.location = IntOf(root, "location", 1, "pack");
    const Engine::Json& containers = Member(root, "containers", "pack");
    if (!containers.is_array())
        throw PackError("pack.containers is not an array");
    for (std::size_t i = 0; i < containers.size(); ++i) {
        const std::string where = "containers[" + std::to_string(i) + "]";
        const Engine::Json& c = containers[i];
        if (!c.is_object())
            throw PackError(where + " is not an object");
        ContainerSpec spec;
        spec.name = TextOf(Member(c, "name", where), where + ".name");
        spec.keySlot = IntOf(c, "keySlot", -1, where);
        spec.dependencies = TextsOf(c, "dependencies", where);
        spec.scenes = TextsOf(c, "scenes", where);
        const Engine::Json& assets = Member(c, "assets", where);
        if (!assets.is_array())
            throw PackError(where + ".assets is not an array");
        for (std::size_t j = 0; j < assets.size(); ++j) {
            const std::string at = where + ".assets[" + std::to_string(j) + "]";
            const Engine::Json& a = assets[j];
            if (!a.is_object())
                throw PackError(at + " is not an object");
            AssetSource src;
            src.source = TextOf(Member(a, "source", at), at + ".source");
            src.kind = TextOf(Member(a, "kind", at), at + ".kind");
            if (auto s = a.find("sprites"); s != a.end()) {
                if (!s->is_array())
                    throw PackError(at + ".sprites is not an array");
                for (const auto& r : *s) {
                    if (!r.is_object())
                        throw PackError(at + ".sprites holds a non-object");
                    Engine::AssetContainer::SpriteRect rect;
                    rect.name = TextOf(Member(r, "name", at), at + ".sprites.name");
                    rect.x = IntOf(r, "x", 0, at);
                    rect.y = IntOf(r, "y", 0, at);
                    rect.w = IntOf(r, "w", 0, at);
                    rect.h = IntOf(r, "h", 0, at);
                    src.sprites.push_back(rect);
                }
            }
            spec.assets.push_back(std::move(src));
        }
        d.containers.push_back(std::move(spec));
    }
    return d;
}

PackResult Packer::Pack(const PackDescription& description, const std::filesystem::path& contentRoot,
                        const std::filesystem::path& outDir,
                        const Velmo::AssetBuilder::AssetBuilderSetting::KeyChars& keys) {
    std::set<std::string> names;
    for (const ContainerSpec& c : description.containers) {
        std::string why;
        if (!Engine::Files::IsValidName(c.name, Engine::Files::NameForm::PlainName, &why))
            throw PackError("container name \"" + c.name + "\": " + why);
        if (c.name != PackAssetBundleInfo::AssetNameOf(c.name) || c.name == Velmo::Resources::PathConst::ManifestName)
            throw PackError("container name \"" + c.name + "\" is not a lower-case name without extension");
        if (!names.insert(c.name).second)
            throw PackError("container \"" + c.name + "\" is described twice");
    }
    for (const ContainerSpec& c : description.containers)
        for (const std::string& d : c.dependencies)
            if (!names.count(d))
                throw PackError("container \"" + c.name + "\" depends on the unknown container \"" + d + "\"");

    std::filesystem::create_directories(outDir);
    PackResult result;
    std::vector<Velmo::AssetBuilder::PackAssetBundleManifest::InfoPtr> infos;
    for (const ContainerSpec& c : description.containers) {
        Engine::Json index = Engine::Json::object();
        index["version"] = 1;
        index["name"] = c.name;
        Engine::Json assets = Engine::Json::array();
        std::vector<std::pair<std::string, std::string>> entries;
        std::vector<std::string> sources;
        std::set<std::string> assetNames;
        for (const AssetSource& a : c.assets) {
            std::string why;
            if (!Engine::Files::IsValidName(a.source, Engine::Files::NameForm::RelativePath, &why))
                throw PackError("source \"" + a.source + "\": " + why);
            const std::string name = PackAssetBundleInfo::AssetNameOf(a.source);
            if (name.empty() || !assetNames.insert(name).second)
                throw PackError("container \"" + c.name + "\" holds the asset name \"" + name + "\" twice");
            std::string data;
            try {
                data = Engine::Files::ReadGuarded(contentRoot / a.source, Engine::AssetContainer::kMaxEntryBytes);
            } catch (const std::exception& e) {
                throw PackError(e.what());
            }
            Engine::Json entry = Engine::Json::object();
            entry["name"] = name;
            entry["kind"] = a.kind;
            entry["entry"] = a.source;
            if (!a.sprites.empty()) {
                Engine::Json sprites = Engine::Json::array();
                for (const auto& r : a.sprites)
                    sprites.push_back({{"name", r.name}, {"x", r.x}, {"y", r.y}, {"w", r.w}, {"h", r.h}});
                entry["sprites"] = std::move(sprites);
            }
            assets.push_back(std::move(entry));
            entries.emplace_back(a.source, std::move(data));
            sources.push_back(a.source);
        }
        index["assets"] = std::move(assets);
        index["scenes"] = c.scenes;
        entries.insert(entries.begin(), {"container.json", Engine::JsonUtil::Dump(index)});
        Bytes plain = Zip(entries);

        // The archive must open as the loader will open it.
        std::string error;
        if (!Engine::AssetContainer::OpenFromMemory(plain, 0, error))
            throw PackError("container \"" + c.name + "\" does not open: " + error);

        const auto crc =
            static_cast<std::uint32_t>(crc32(crc32(0L, Z_NULL, 0), plain.data(), static_cast<uInt>(plain.size())));
        const std::string hash = Velmo::Core::Tools::Digest::Md5Hex(View(plain));
        if (c.keySlot >= 0) {
            if (c.keySlot >= static_cast<int>(keys.size()) || !keys[static_cast<std::size_t>(c.keySlot)] ||
                keys[static_cast<std::size_t>(c.keySlot)]->empty())
                throw PackError("container \"" + c.name + "\": key slot " + std::to_string(c.keySlot) +
                                " is outside 0..15 or empty");
            Velmo::AssetBuilder::SecurityUtils::Decrypt(plain, *keys[static_cast<std::size_t>(c.keySlot)]);
        } else if (c.keySlot != -1) {
            throw PackError("container \"" + c.name + "\": key slot " + std::to_string(c.keySlot) + " is invalid");
        }
        const std::string bundleName = c.name + "_" + hash.substr(0, 16);
        Engine::Files::WriteAtomic(outDir / bundleName, View(plain));
        const std::string md5 = Velmo::Core::Tools::Digest::Md5Hex(View(plain));
        result.fileList.Set(c.name, std::make_shared<CsvFileListInfo>(c.name, bundleName, md5,
                                                                      static_cast<float>(plain.size()) / 1024.0f,
                                                                      c.keySlot, crc, description.location));
        // Scenes are found through the manifest like assets: a scene path names its container.
        sources.insert(sources.end(), c.scenes.begin(), c.scenes.end());
        infos.push_back(std::make_shared<PackAssetBundleInfo>(c.name, hash, sources, c.dependencies));
    }

    const std::filesystem::path manifestBase = outDir / Velmo::Resources::PathConst::ManifestName;
    const std::string md5 = Velmo::AssetBuilder::PackManifestUtil::Save(infos, manifestBase, true);
    std::filesystem::path temp = manifestBase;
    temp += "Temp";
    std::error_code ec;
    std::filesystem::remove(temp, ec); // the plain copy only served the checksum
    const std::string manifestFile = std::string(Velmo::Resources::PathConst::ManifestName) + md5;
    const auto size = std::filesystem::file_size(outDir / manifestFile);
    result.fileList.Set(Velmo::Resources::PathConst::ManifestName,
                        std::make_shared<CsvFileListInfo>(Velmo::Resources::PathConst::ManifestName, manifestFile, md5,
                                                          static_cast<float>(size) / 1024.0f, -1, 0u, 1));
    const std::filesystem::path fileListPath = outDir / Velmo::Resources::PathConst::FileListName;
    Velmo::AssetBuilder::CsvFileListUtil::Save(result.fileList, fileListPath);
    // What the installer copies: every listed file and the list itself.
    Velmo::AssetBuilder::CsvFileListUtil::FileListMap copyList = result.fileList;
    copyList.Set(Velmo::Resources::PathConst::FileListName,
                 std::make_shared<CsvFileListInfo>(
                     Velmo::Resources::PathConst::FileListName, Velmo::Resources::PathConst::FileListName,
                     Velmo::Core::Tools::Digest::Md5HexFile(fileListPath),
                     static_cast<float>(std::filesystem::file_size(fileListPath)) / 1024.0f, -1, 0u, 0));
    Velmo::AssetBuilder::CsvFileListUtil::Save(copyList, outDir / Velmo::Resources::PathConst::CopyFileListName);

    result.manifest = std::make_shared<Velmo::AssetBuilder::PackAssetBundleManifest>();
    result.manifest->AssetBundleInfos = infos;
    result.manifest->Init();
    return result;
}

} // namespace VoruPack
