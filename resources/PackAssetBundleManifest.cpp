/*
 * Looks up containers in one map that holds both container names and asset names as keys. The map
 * is built from AssetBundleInfos when a lookup or UpdateInfo first needs it, and UpdateInfo
 * decides who gets a contested key. Its changes live in the map alone until Save copies them back
 * and writes the file. Returned pointers lead into the shared entries and last only as long as
 * those do.
 */
#include "resources/PackAssetBundleManifest.h"

#include <algorithm>
#include <functional>
#include <unordered_set>

#include "resources/PackManifestUtil.h"

namespace Velmo::AssetBuilder {

// "UI/Shop.Big.PNG" becomes "shop.big": only the last extension goes. A leading dot belongs to the
// name, so ".cfg" stays ".cfg".
std::string PackAssetBundleInfo::AssetNameOf(std::string_view path) {
    const std::size_t slash = path.find_last_of("/\\");
    std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const std::size_t dot = file.rfind('.');
    if (dot != std::string_view::npos && dot > 0)
        file = file.substr(0, dot);
    std::string out(file);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
    return out;
}

PackAssetBundleInfo::PackAssetBundleInfo(std::string name, std::string hash, std::vector<std::string> assets,
                                         std::vector<std::string> deps)
    : Name(std::move(name)), Hash128(std::move(hash)), Assets(std::move(assets)), Dependencies(std::move(deps)) {
    for (std::string& a : Assets)
        a = AssetNameOf(a);
}

// AllDependencies stays out, as in operator==, so filling the cache does not change an entry's
// hash.
std::size_t PackAssetBundleInfo::GetHashCode() const {
    std::hash<std::string> h;
    std::size_t v = h(Name) * 31 + h(Hash128);
    for (const auto& a : Assets)
        v = v * 31 + h(a);
    for (const auto& d : Dependencies)
        v = v * 31 + h(d);
    return v;
}

void PackAssetBundleManifest::Init() {
    if (!AssetBundleInfos)
        AssetBundleInfos.emplace();
    // The empty map must exist before the loop: UpdateInfo asks Infos() for it, which would
    // otherwise call Init again without end.
    infos_.emplace();
    infos_->Reserve(AssetBundleInfos->size());
    for (const InfoPtr& info : *AssetBundleInfos)
        if (info)
            UpdateInfo(info, false);
}

PackAssetBundleManifest::InfoMap& PackAssetBundleManifest::Infos() {
    if (!infos_)
        Init();
    return *infos_;
}

void PackAssetBundleManifest::UpdateInfo(const InfoPtr& info, bool forceUpdate) {
    if (!info)
        return;
    InfoMap& map = Infos();
    if (!forceUpdate) {
        // A container registered under its own name keeps it, and a later one of that name is
        // dropped with its assets. If "b" was so far just an asset of container "a", the stored
        // name differs and container "b" takes the key.
        const InfoPtr* existing = map.Find(info->Name);
        if (existing && *existing && (*existing)->Name == info->Name)
            return;
    }
    map.Set(info->Name, info);
    for (const std::string& asset : info->Assets) {
        if (asset == info->Name)
            continue;
        const InfoPtr* existing = map.Find(asset);
        if (forceUpdate || !existing || !*existing || (*existing)->Name != asset)
            map.Set(asset, info);
    }
}

void PackAssetBundleManifest::Save(const std::filesystem::path& path) {
    if (!infos_)
        return;
    std::vector<InfoPtr> values;
    // A container comes up once per key, so one with three assets can appear four times; ToJson
    // writes it once.
    for (const auto& [key, info] : *infos_)
        values.push_back(info);
    AssetBundleInfos = values;
    PackManifestUtil::Save(values, path, false);
}

std::vector<std::string> PackAssetBundleManifest::GetAllAssetBundles() const {
    std::vector<std::string> names;
    if (AssetBundleInfos)
        for (const InfoPtr& i : *AssetBundleInfos)
            if (i)
                names.push_back(i->Name);
    return names;
}

std::string PackAssetBundleManifest::GetAssetBundleHash(const std::string& name) {
    const InfoPtr* info = Infos().Find(name);
    return info && *info ? (*info)->Hash128 : std::string();
}

const std::vector<std::string>* PackAssetBundleManifest::GetDirectDependencies(const std::string& name) {
    const InfoPtr* info = Infos().Find(name);
    return info && *info ? &(*info)->Dependencies : nullptr;
}

// If a needs b and c, and both need d, the result is d, b, c: a name is added when its own walk
// ends. In a cycle of a and b the start is already visited, so a gets just b.
const std::vector<std::string>* PackAssetBundleManifest::GetAllDependencies(const std::string& name) {
    InfoMap& map = Infos();
    const InfoPtr* root = map.Find(name);
    if (!root || !*root)
        return nullptr;
    PackAssetBundleInfo& entry = **root;
    if (!entry.AllDependencies) {
        std::vector<std::string> result;
        std::unordered_set<std::string> inResult;
        std::unordered_set<std::string> visited;
        // Depth first with an explicit stack, so a long chain cannot exhaust the call stack.
        struct Frame {
            const PackAssetBundleInfo* info;
            std::size_t next;
            std::string pending; // the dependency walked into, added once its walk ends
        };
        std::vector<Frame> stack;
        visited.insert(name);
        stack.push_back({&entry, 0, {}});
        while (!stack.empty()) {
            Frame& f = stack.back();
            if (f.next >= f.info->Dependencies.size()) {
                stack.pop_back();
                if (!stack.empty()) {
                    std::string d = std::move(stack.back().pending);
                    if (inResult.insert(d).second)
                        result.push_back(std::move(d));
                }
                continue;
            }
            const std::string& d = f.info->Dependencies[f.next++];
            if (inResult.count(d) || visited.count(d))
                continue;
            const InfoPtr* dep = map.Find(d);
            visited.insert(d);
            if (!dep || !*dep) {
                // Unknown: its walk stops at once, the name is still a dependency.
                inResult.insert(d);
                result.push_back(d);
                continue;
            }
            // Set before the push, which may move the frames and leave f dangling; d refers into
            // the entry's own list and survives it.
            f.pending = d;
            stack.push_back({dep->get(), 0, {}});
        }
        entry.AllDependencies = std::move(result);
    }
    return &*entry.AllDependencies;
}

const std::string* PackAssetBundleManifest::GetBundleName(std::string_view assetName) {
    const InfoPtr* info = Infos().Find(std::string(assetName));
    return info && *info ? &(*info)->Name : nullptr;
}

} // namespace Velmo::AssetBuilder
