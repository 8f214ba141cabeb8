// libFuzzer harness: the manifest reader over any bytes (plain or gzip JSON from the
// content server). A manifest that reads answers every lookup and writes back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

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
    if (!m)
        std::abort();
    m->Init();
    for (const auto& name : m->GetAllAssetBundles()) {
        const auto* deps = m->GetAllDependencies(name);
        if (!deps)
            std::abort();
        (void)m->GetBundleName(name);
    }
    (void)PackManifestUtil::ToJson(*m->AssetBundleInfos);
    return 0;
}
