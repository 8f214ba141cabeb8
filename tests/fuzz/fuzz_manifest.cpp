// libFuzzer harness: the manifest reader over any bytes (plain or gzip JSON from the
// content server). A manifest that reads answers every lookup and writes back, and
// what it writes reads back the same; a plain text the JSON parser refuses never reads.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>

#include "platform/engine/JsonUtil.h"

#include "platform/engine/Debug.h"
#include "resources/PackManifestUtil.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool quiet = [] {
        Engine::Debug::SetSink([](const Engine::LogEntry&) {});
        return true;
    }();
    (void)quiet;
    using namespace Velmo::AssetBuilder;
    std::shared_ptr<PackAssetBundleManifest> m;
    try {
        m = PackManifestUtil::LoadContent(std::span<const std::uint8_t>(data, size));
    } catch (const ManifestError&) {
        return 0;
    }
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (size >= 24 && text.substr(0, 24).find("AssetBundleInfos") != std::string_view::npos &&
        !Engine::Json::accept(text.begin(), text.end()))
        std::abort();
    if (!m)
        std::abort();
    m->Init();
    for (const auto& name : m->GetAllAssetBundles()) {
        const auto* deps = m->GetAllDependencies(name);
        if (!deps)
            std::abort();
        (void)m->GetBundleName(name);
    }
    if (!m->AssetBundleInfos)
        return 0;
    const std::string written = PackManifestUtil::ToJson(*m->AssetBundleInfos);
    const auto again = PackManifestUtil::LoadContent(
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(written.data()), written.size()));
    if (PackManifestUtil::ToJson(*again->AssetBundleInfos) != written)
        std::abort();
    return 0;
}
