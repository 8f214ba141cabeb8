// Asset containers: reading a stored container from memory, the enciphered open
// (read, decipher, CRC, open), the cipher alone, path to container name, and a
// 5,000-container gzip manifest.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <zip.h>
#include <zlib.h>

#include "core/Compression/CompressionHelper.h"
#include "platform/engine/AssetContainer.h"
#include "platform/engine/Files.h"
#include "resources/PackManifestUtil.h"
#include "resources/SecurityUtils.h"
#include "resources/loader/AssetsBundleLoaderBridge.h"

namespace BenchContainers {

using Bytes = std::vector<std::uint8_t>;
constexpr std::size_t kTotal = 64u * 1024u * 1024u;
// 64 MiB over 64 entries makes 1,048,576 bytes each; kTotal must stay a multiple of this count for
// the entries to add up to it.
constexpr int kEntries = 64;
const std::string kKey = "bench-key-0123456789";

// A stored zip of 64 entries of 1 MiB each (random bytes) with an empty index.
const Bytes& StoredContainer() {
    // Built on the first call and then shared by the benchmarks, so code that changes the bytes
    // must work on its own copy.
    static const Bytes bytes = [] {
        std::mt19937 rng(7);
        std::vector<std::string> data(kEntries);
        for (auto& d : data) {
            d.resize(kTotal / kEntries);
            for (auto& c : d)
                c = static_cast<char>(rng());
        }
        const std::string index = R"({"version": 1, "name": "bench", "assets": [], "scenes": []})";
        zip_error_t err;
        zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &err);
        // Closing the archive releases its reference to the source; this extra one keeps the
        // buffer alive so the finished zip can be read back from it.
        zip_source_keep(buffer);
        zip_t* z = zip_open_from_source(buffer, ZIP_TRUNCATE, &err);
        auto add = [&](const std::string& name, const std::string& d) {
            // The final 0 means libzip neither copies nor frees the data. It reads the strings
            // only in zip_close, so data and index must live until then.
            const zip_int64_t i = zip_file_add(z, name.c_str(), zip_source_buffer(z, d.data(), d.size(), 0), 0);
            // Without this, libzip would compress the entries by its default and the read
            // benchmark would time inflating too.
            zip_set_file_compression(z, static_cast<zip_uint64_t>(i), ZIP_CM_STORE, 0);
        };
        add("container.json", index);
        for (int i = 0; i < kEntries; ++i)
            add("e" + std::to_string(i) + ".bin", data[static_cast<std::size_t>(i)]);
        // The archive is written to the buffer here, so its size and bytes can be taken only
        // afterwards.
        zip_close(z);
        zip_stat_t st;
        zip_source_stat(buffer, &st);
        Bytes out(st.size);
        zip_source_open(buffer);
        zip_source_read(buffer, out.data(), st.size);
        zip_source_close(buffer);
        zip_source_free(buffer);
        return out;
    }();
    return bytes;
}

std::uint32_t Crc(const Bytes& b) {
    // The inner call with a null buffer returns zlib's starting value for the checksum.
    return static_cast<std::uint32_t>(crc32(crc32(0L, Z_NULL, 0), b.data(), static_cast<uInt>(b.size())));
}

void BM_ReadEveryEntryOfAStoredContainer(benchmark::State& state) {
    const Bytes& plain = StoredContainer();
    // Kept outside the loop so that its storage can be used again from entry to entry.
    Bytes entry;
    for (auto _ : state) {
        std::string error;
        auto c = Engine::AssetContainer::OpenFromMemory(plain, 0, error);
        for (int i = 0; i < kEntries; ++i)
            c->ReadEntry("e" + std::to_string(i) + ".bin", entry, error);
        benchmark::DoNotOptimize(entry.data());
    }
    // Counts the whole container, with its index and zip headers, not just the 64 MiB of entries.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(plain.size()));
}
BENCHMARK(BM_ReadEveryEntryOfAStoredContainer)->Unit(benchmark::kMillisecond);

void BM_EncipheredOpenFromFile(benchmark::State& state) {
    // A copy, because the cipher works in place and the stored container is shared.
    Bytes ciphered = StoredContainer();
    // Taken before the cipher runs, since the open checks the CRC of the deciphered bytes.
    const std::uint32_t crc = Crc(ciphered);
    // Decrypt serves to encipher here, which relies on a second pass with the same key restoring
    // the plain bytes.
    Velmo::AssetBuilder::SecurityUtils::Decrypt(ciphered, kKey);
    const auto file = std::filesystem::temp_directory_path() / "voru-bench-enciphered.bin";
    Engine::Files::WriteAtomic(file, std::string_view(reinterpret_cast<const char*>(ciphered.data()), ciphered.size()));
    for (auto _ : state) {
        std::string error;
        auto c = Velmo::Resources::AssetsBundleLoaderBridge::OpenEnciphered(file, kKey, crc, error);
        if (!c)
            state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(c.get());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(ciphered.size()));
    // The error code overload keeps a failed removal from throwing.
    std::error_code ec;
    std::filesystem::remove(file, ec);
}
BENCHMARK(BM_EncipheredOpenFromFile)->Unit(benchmark::kMillisecond);

void BM_Cipher(benchmark::State& state) {
    Bytes bytes = StoredContainer();
    for (auto _ : state) {
        // Each pass works on the output of the last, so the buffer alternates between enciphered
        // and plain and no copy has to be timed.
        Velmo::AssetBuilder::SecurityUtils::Decrypt(bytes, kKey);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_Cipher)->Unit(benchmark::kMillisecond);

// 5,000 containers of four assets each, every container depending on two others.
std::vector<Velmo::AssetBuilder::PackAssetBundleManifest::InfoPtr> Infos() {
    std::vector<Velmo::AssetBuilder::PackAssetBundleManifest::InfoPtr> infos;
    for (int i = 0; i < 5000; ++i) {
        std::vector<std::string> assets;
        // Asset numbers run on across containers: container 3 holds Asset_12 to Asset_15.
        for (int a = 0; a < 4; ++a)
            assets.push_back("Assets/Art/c" + std::to_string(i) + "/Asset_" + std::to_string(i * 4 + a) + ".png");
        std::vector<std::string> deps;
        // Dependencies point to lower numbers, so there are no cycles: container 7 names 3 and 2,
        // container 1 names only 0, and container 0 names none.
        if (i > 0)
            deps.push_back("container_" + std::to_string(i / 2));
        if (i > 1)
            deps.push_back("container_" + std::to_string(i / 3));
        infos.push_back(std::make_shared<Velmo::AssetBuilder::PackAssetBundleInfo>(
            "container_" + std::to_string(i), "00112233445566778899aabbccddeeff", assets, deps));
    }
    return infos;
}

void BM_PathToContainerName(benchmark::State& state) {
    Velmo::AssetBuilder::PackAssetBundleManifest manifest;
    manifest.AssetBundleInfos = Infos();
    // Init comes after the infos are in place and before the first lookup.
    manifest.Init();
    std::vector<std::string> paths;
    // Each path names an asset that exists: i = 3 gives c15 and Asset_61, the second of container
    // 15's assets 60 to 63. The last, i = 999, reaches container 4995 of 5,000.
    for (int i = 0; i < 1000; ++i)
        paths.push_back("Assets/Art/c" + std::to_string(i * 5) + "/Asset_" + std::to_string(i * 20 + 1) + ".png");
    std::size_t i = 0;
    for (auto _ : state) {
        // Times both steps, from path to asset name and from asset name to container, while
        // cycling through the 1,000 paths.
        const std::string asset = Velmo::Resources::AssetsBundleLoaderBridge::GetABName(paths[i++ % paths.size()]);
        benchmark::DoNotOptimize(manifest.GetBundleName(asset));
    }
}
BENCHMARK(BM_PathToContainerName);

void BM_Manifest5000(benchmark::State& state) {
    // The JSON is made and packed before the loop, so only loading the packed bytes and Init are
    // timed.
    const std::string json = Velmo::AssetBuilder::PackManifestUtil::ToJson(Infos());
    const Bytes packed = Velmo::Compression::CompressionHelper::ZipCompress(
        std::span(reinterpret_cast<const std::uint8_t*>(json.data()), json.size()));
    for (auto _ : state) {
        auto m = Velmo::AssetBuilder::PackManifestUtil::LoadContent(packed);
        m->Init();
        benchmark::DoNotOptimize(m.get());
    }
    state.counters["packed_bytes"] = static_cast<double>(packed.size());
}
BENCHMARK(BM_Manifest5000)->Unit(benchmark::kMillisecond);

} // namespace BenchContainers
