#include "resources/PackManifestUtil.h"

#include <unordered_set>

#include "core/Compression/CompressionHelper.h"
#include "core/Tools/Digest.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Files.h"
#include "platform/engine/JsonUtil.h"
#include "platform/engine/Tasks.h"

namespace Velmo::AssetBuilder {

namespace {

using Bytes = std::vector<std::uint8_t>;
constexpr std::size_t kProbe = 24;

std::vector<std::string> Texts(const Engine::Json& entry, const char* key, std::size_t index) {
    std::vector<std::string> out;
    auto it = entry.find(key);
    if (it == entry.end() || it->is_null())
        return out;
    const std::string where = "AssetBundleInfos[" + std::to_string(index) + "]." + key;
    if (!it->is_array())
        throw ManifestError(where + " is not an array");
    out.reserve(it->size());
    for (const auto& v : *it) {
        if (!v.is_string())
            throw ManifestError(where + " holds a " + Engine::JsonUtil::TypeName(v) + ", not a text");
        out.push_back(v.get<std::string>());
    }
    return out;
}

std::string Text(const Engine::Json& entry, const char* key, std::size_t index) {
    auto it = entry.find(key);
    if (it == entry.end() || it->is_null())
        return {};
    if (!it->is_string())
        throw ManifestError("AssetBundleInfos[" + std::to_string(index) + "]." + key + " is not a text");
    return it->get<std::string>();
}

std::shared_ptr<PackAssetBundleManifest> FromJson(std::string_view text) {
    Engine::Json json;
    try {
        json = Engine::JsonUtil::Parse(text, "manifest");
    } catch (const std::exception& e) {
        throw ManifestError(e.what());
    }
    if (!json.is_object())
        throw ManifestError("the manifest is not a JSON object");
    auto manifest = std::make_shared<PackAssetBundleManifest>();
    auto it = json.find("AssetBundleInfos");
    if (it == json.end() || it->is_null())
        return manifest;
    if (!it->is_array())
        throw ManifestError("AssetBundleInfos is not an array");
    std::vector<PackAssetBundleManifest::InfoPtr> infos;
    infos.reserve(it->size());
    for (std::size_t i = 0; i < it->size(); ++i) {
        const Engine::Json& e = (*it)[i];
        if (!e.is_object())
            throw ManifestError("AssetBundleInfos[" + std::to_string(i) + "] is not an object");
        auto info = std::make_shared<PackAssetBundleInfo>();
        info->Name = Text(e, "Name", i);
        info->Hash128 = Text(e, "Hash128", i);
        info->Assets = Texts(e, "Assets", i);
        info->Dependencies = Texts(e, "Dependencies", i);
        infos.push_back(std::move(info));
    }
    manifest->AssetBundleInfos = std::move(infos);
    return manifest;
}

std::string Gunzip(std::span<const std::uint8_t> bytes) {
    try {
        const Bytes plain = Compression::CompressionHelper::ZipDecompress(bytes, PackManifestUtil::kMaxManifestBytes);
        return std::string(plain.begin(), plain.end());
    } catch (const Compression::CompressionError& e) {
        throw ManifestError(e.what());
    }
}

std::span<const std::uint8_t> AsBytes(std::string_view s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

} // namespace

std::string PackManifestUtil::ToJson(const std::vector<PackAssetBundleManifest::InfoPtr>& infos) {
    Engine::Json list = Engine::Json::array();
    std::unordered_set<std::string> seen;
    for (const auto& info : infos) {
        if (!info || !seen.insert(info->Name).second)
            continue;
        Engine::Json e = Engine::Json::object();
        e["Name"] = info->Name;
        e["Hash128"] = info->Hash128;
        e["Assets"] = info->Assets;
        e["Dependencies"] = info->Dependencies;
        list.push_back(std::move(e));
    }
    Engine::Json root = Engine::Json::object();
    root["AssetBundleInfos"] = std::move(list);
    return Engine::JsonUtil::Dump(root, 4);
}

std::string PackManifestUtil::Save(const std::vector<PackAssetBundleManifest::InfoPtr>& infos,
                                   const std::filesystem::path& savePath, bool needMd5) {
    const std::string json = ToJson(infos);
    std::string suffix;
    if (needMd5) {
        std::filesystem::path temp = savePath;
        temp += "Temp";
        Engine::Files::WriteAtomic(temp, json);
        suffix = Core::Tools::Digest::Md5HexFile(temp);
    }
    const Bytes packed = Compression::CompressionHelper::ZipCompress(AsBytes(json));
    std::filesystem::path out = savePath;
    out += suffix;
    Engine::Files::WriteAtomic(out, std::string_view(reinterpret_cast<const char*>(packed.data()), packed.size()));
    return suffix;
}

std::shared_ptr<PackAssetBundleManifest> PackManifestUtil::LoadContent(std::span<const std::uint8_t> bytes) {
    if (bytes.size() >= kProbe) {
        const std::string_view head(reinterpret_cast<const char*>(bytes.data()), kProbe);
        if (head.find("AssetBundleInfos") != std::string_view::npos) {
            try {
                return FromJson(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
            } catch (const ManifestError& e) {
                Engine::Debug::Log(std::string("test error:") + e.what());
            }
        }
    } else {
        Engine::Debug::Log("test error:the content is shorter than " + std::to_string(kProbe) + " bytes");
    }
    return FromJson(Gunzip(bytes));
}

std::shared_ptr<PackAssetBundleManifest> PackManifestUtil::Load(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec))
        return nullptr;
    std::string bytes;
    try {
        bytes = Engine::Files::ReadGuarded(path, kMaxManifestBytes);
    } catch (const Engine::FileError& e) {
        throw ManifestError(e.what());
    }
    return LoadContent(AsBytes(bytes));
}

Engine::Task<std::shared_ptr<PackAssetBundleManifest>> PackManifestUtil::LoadAsync(const std::filesystem::path& path) {
    // The whole read and parse on the worker: the manifest is not shared until it is done.
    return Engine::Tasks::Run([path] { return Load(path); });
}

std::string PackManifestUtil::GetMD5(const std::filesystem::path& path) {
    const std::string bytes = Engine::Files::ReadGuarded(path, kMaxManifestBytes);
    return Core::Tools::Digest::Md5Hex(AsBytes(Gunzip(AsBytes(bytes))));
}

std::int32_t PackManifestUtil::GetStableHashCode(std::string_view text) {
    return Core::Tools::Digest::StableHash(text);
}

std::string PackManifestUtil::GetStableHashCodeStr(std::string_view text) {
    std::string s = std::to_string(GetStableHashCode(text));
    for (char& c : s)
        if (c == '-')
            c = '_';
    return s;
}

} // namespace Velmo::AssetBuilder
