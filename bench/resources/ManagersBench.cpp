// The resource managers' speed goals: a cached load, path completion with the switch
// dispatch, a 500-path preload from one packed container (main-thread time only) and a
// finished 256 x 256 web image (the worker's decode, and the main thread's share).

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <png.h>
#include <zip.h>

#include "platform/engine/AppPaths.h"
#include "platform/engine/Asset.h"
#include "platform/engine/Files.h"
#include "platform/engine/JsonUtil.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Tasks.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/WebTexture.h"
#include "resources/CsvFileListUtil.h"
#include "resources/PackAssetBundleInfo.h"
#include "resources/PackManifestUtil.h"
#include "resources/PathConst.h"
#include "resources/ResourceLoader.h"
#include "resources/ResourcesManager.h"
#include "resources/detail/WebSprite.h"
#include "resources/loader/AssetsBundleLoaderBridge.h"
#include "resources/loader/ResourcesManager.h"

namespace {

using Velmo::Resources::ResourcesManager;

// Serves one texture at every path; asynchronous answers come at once.
class OneTexture : public Velmo::Resources::Interface::ILoaderBridge {
public:
    // Borrowed: the bridge never releases it. It stays null until the benchmark sets it, and the
    // calls that return objects hand out this same pointer.
    Engine::Texture2D* texture = nullptr;
    void Init(std::function<void()> f, const std::vector<std::string>*) override {
        if (f)
            f();
    }
    void LoadFileLists(bool, std::span<const std::any>) override {}
    Engine::Object* LoadAsset(const std::string&) override { return texture; }
    void LoadSceneAsset(const std::string&) override {}
    std::vector<Engine::Object*> LoadAllAssets(const std::string&) override { return {texture}; }
    void UnloadAsset(Engine::Object*) override {}
    Engine::Task<Engine::Object*> AsyncLoadAsset(std::string, Engine::CancellationToken) override {
        return Engine::Tasks::FromResult<Engine::Object*>(texture);
    }
    // One entry for each path asked for, so three paths give three copies of the same pointer. An
    // empty list gives an engaged optional with an empty vector, not nullopt.
    Engine::Task<std::optional<std::vector<Engine::Object*>>> AsyncLoadAssets(std::vector<std::string> p,
                                                                              Engine::CancellationToken) override {
        return Engine::Tasks::FromResult(
            std::optional<std::vector<Engine::Object*>>(std::vector<Engine::Object*>(p.size(), texture)));
    }
    Engine::Task<std::vector<Engine::Object*>> AsyncLoadAllAssets(std::string, Engine::CancellationToken) override {
        return Engine::Tasks::FromResult(std::vector<Engine::Object*>{texture});
    }
    Engine::Task<> AsyncUnloadAllAssets(Velmo::Resources::UnloadType, Engine::CancellationToken) override {
        return Engine::Tasks::CompletedTask();
    }
    Engine::Routine IEUnloadAllAssets(Velmo::Resources::UnloadType) override { co_return; }
    bool CheckAssetExist(const std::string&) override { return true; }
};

// Encodes w x h RGBA pixels with libpng's simplified API in two calls, one for the size and one
// for the bytes. Without noise every byte is 99, which packs very small; with noise the bytes vary
// between 0 and 63 from a fixed seed, so the decoder has more to unpack and gets the same image on
// each run.
std::string Png(int w, int h, bool noise) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(w);
    image.height = static_cast<png_uint_32>(h);
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w * h * 4), 99);
    if (noise) {
        std::mt19937 gen(7);
        for (auto& b : rgba)
            b = static_cast<std::uint8_t>(gen() & 0x3f);
    }
    png_alloc_size_t size = 0;
    // With a null buffer libpng writes no image and only reports the size needed; the row stride
    // of 0 means tightly packed rows.
    png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr);
    std::string out(size, '\0');
    png_image_write_to_memory(&image, out.data(), &size, 0, rgba.data(), 0, nullptr);
    out.resize(size);
    return out;
}

// An untimed first pass loads the 200 paths through the bridge, so the timed loop asks only for
// paths the manager has already seen. The index goes round them (199 wraps to 0), so the lookups
// don't all hit one key.
void BM_CachedLoad(benchmark::State& state) {
    Engine::Runtime::Reset();
    auto bridge = std::make_shared<OneTexture>();
    bridge->texture =
        Engine::Asset::Adopt(std::make_unique<Engine::Texture2D>("t", 1, 1, std::vector<std::uint8_t>(4, 0)));
    ResourcesManager m(bridge);
    std::vector<std::string> paths;
    for (int i = 0; i < 200; ++i)
        paths.push_back("Assets/External/Image/Texture/UITexture/panel_" + std::to_string(i));
    for (const auto& p : paths)
        m.LoadOriginalAsset<Engine::Texture2D>(p, true);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(m.LoadOriginalAsset<Engine::Texture2D>(paths[i], true));
        i = (i + 1) % paths.size();
    }
    Engine::Runtime::Reset();
}
BENCHMARK(BM_CachedLoad);

void BM_PathCompletionAndSwitch(benchmark::State& state) {
    // Three paths lack the leading Assets/ and one has it already, so both kinds of input are
    // timed. The list must keep four entries, as the & 3 below wraps the index at four (3 + 1
    // gives 0).
    const std::vector<std::string> shortPaths = {"External/Audio/sfx_rack", "External/Image/Texture/bg_main",
                                                 "Assets/External/Prefabs/Prefab_UI/Panel", "External/LocalData/x"};
    std::size_t i = 0;
    for (auto _ : state) {
        const bool on = Velmo::Resources::ResourceLoader::AudioClipUseResourcesLoader;
        // The leading :: picks the global ResourcesManager; the plain name in this namespace means
        // Velmo::Resources::ResourcesManager.
        std::string full = ::ResourcesManager::CompletePath(shortPaths[i], on);
        benchmark::DoNotOptimize(full);
        benchmark::DoNotOptimize(&Velmo::Resources::ResourceLoader::Manager(on));
        i = (i + 1) & 3;
    }
}
BENCHMARK(BM_PathCompletionAndSwitch);

// 500 textures of 8 x 8 in one stored container (written here as the packer writes one); main-thread time of the whole
// preload (the frames it runs, not the worker's read of the container).
void BM_Preload500FromOneContainer(benchmark::State& state) {
    const auto root = std::filesystem::temp_directory_path() / ("voru-bench-preload-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "sources");
    Engine::AppPaths::SetDataPath(root / "data");
    Velmo::Resources::PathConst::Reset();
    const std::string png = Png(8, 8, false);
    std::vector<std::string> paths, sources;
    Engine::Json assets = Engine::Json::array();
    // Each texture has three spellings that belong together: for i = 7 the entry is ui/Icon7.png,
    // the asset name icon7 and the path to load Assets/ui/Icon7.png.
    for (int i = 0; i < 500; ++i) {
        const std::string rel = "ui/Icon" + std::to_string(i) + ".png";
        sources.push_back(rel);
        assets.push_back({{"name", "icon" + std::to_string(i)}, {"kind", "Texture2D"}, {"entry", rel}});
        paths.push_back("Assets/" + rel);
    }
    const Engine::Json index = {{"version", 1}, {"name", "ui"}, {"assets", assets}, {"scenes", Engine::Json::array()}};
    const std::string indexText = Engine::JsonUtil::Dump(index);
    // The container, stored (as the packer writes it), its file-list row and the manifest.
    const auto dest = std::filesystem::path(Velmo::Resources::PathConst::DestPath());
    std::filesystem::create_directories(dest);
    int zerr = 0;
    zip_t* z = zip_open((dest / "ui_bench").c_str(), ZIP_CREATE | ZIP_TRUNCATE, &zerr);
    // libzip doesn't copy the buffer (the last argument 0 leaves freeing it to the caller) and
    // reads it only in zip_close, so indexText and png must live, unchanged, until then.
    auto add = [&](const std::string& name, const std::string& d) {
        const zip_int64_t i = zip_file_add(z, name.c_str(), zip_source_buffer(z, d.data(), d.size(), 0), 0);
        zip_set_file_compression(z, static_cast<zip_uint64_t>(i), ZIP_CM_STORE, 0);
    };
    add("container.json", indexText);
    for (const auto& rel : sources)
        add(rel, png);
    zip_close(z);
    using Velmo::AssetBuilder::CsvFileListInfo;
    Velmo::AssetBuilder::CsvFileListUtil::FileListMap list;
    list.Set("ui", std::make_shared<CsvFileListInfo>("ui", "ui_bench", "", 0.0f, -1, 0u, 1));
    const std::vector<Velmo::AssetBuilder::PackAssetBundleManifest::InfoPtr> infos = {
        std::make_shared<Velmo::AssetBuilder::PackAssetBundleInfo>("ui", "0", sources, std::vector<std::string>{})};
    // Save returns the text that goes into the manifest's row, both as file name suffix and as
    // MD5, so the manifest is saved before its row is made. The file list is saved last, with both
    // rows in it.
    const std::string md5 = Velmo::AssetBuilder::PackManifestUtil::Save(infos, dest / "Manifest", true);
    list.Set("Manifest", std::make_shared<CsvFileListInfo>("Manifest", "Manifest" + md5, md5, 0.0f, -1, 0u, 1));
    Velmo::AssetBuilder::CsvFileListUtil::Save(list, dest / "FileList.csv");

    for (auto _ : state) {
        // A new runtime, bridge and manager on each pass keep the textures of the pass before from
        // answering; the files on disk are written once and reused.
        Engine::Runtime::Reset();
        auto bridge = std::make_shared<Velmo::Resources::AssetsBundleLoaderBridge>();
        ResourcesManager m(bridge);
        m.Init(nullptr);
        double mainThread = 0.0;
        auto timed = [&](auto&& f) {
            const auto t0 = std::chrono::steady_clock::now();
            f();
            mainThread += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        };
        Engine::Task<> preload;
        timed([&] { preload = m.AsyncPreLoadAssets(paths, false); });
        // Frames run back to back with no sleep, so frames that pass while the preload is still
        // waiting are counted too.
        while (!preload.IsCompleted())
            timed([] { Engine::Runtime::RunFrame(0.02f); });
        // A failed task also ends the loop above, so success is checked as well as the count; the
        // error keeps a broken preload from being reported as a fast one.
        if (m.AssetsMap().size() != 500 || !preload.IsCompletedSuccessfully())
            state.SkipWithError("the preload did not load the 500 paths");
        state.SetIterationTime(mainThread);
    }
    Engine::Runtime::Reset();
    Engine::AppPaths::Reset();
    Velmo::Resources::PathConst::Reset();
    std::filesystem::remove_all(root);
}
// Without UseManualTime the library would report its own clock, with Init and the resets in it.
BENCHMARK(BM_Preload500FromOneContainer)->UseManualTime()->Unit(benchmark::kMillisecond);

// The worker's half of a finished web image: a 256 x 256 PNG decoded.
void BM_WebImageDecode256(benchmark::State& state) {
    const std::string body = Png(256, 256, true);
    for (auto _ : state) {
        std::string error;
        // The decoded texture is owned by t, which dies at the end of the pass, so freeing it is
        // timed too.
        auto t = Engine::WebTexture::Decode("http://127.0.0.1/a.png", body, error);
        benchmark::DoNotOptimize(t);
    }
}
BENCHMARK(BM_WebImageDecode256)->Unit(benchmark::kMicrosecond);

// The main thread's half: the decoded texture handed to the engine, the sprite over it
// and the release at the next reset (the facade's cache store is a map insert).
void BM_WebImageMainThread256(benchmark::State& state) {
    Engine::Runtime::Reset();
    const std::string body = Png(256, 256, true);
    std::string error;
    for (auto _ : state) {
        state.PauseTiming();
        // Adopt below takes the texture away, so each pass needs a newly decoded one, made with
        // the clock stopped.
        auto decoded = Engine::WebTexture::Decode("http://127.0.0.1/a.png", body, error);
        state.ResumeTiming();
        Engine::Texture2D* t = Engine::Asset::Adopt(std::move(decoded));
        Engine::Sprite* s = Velmo::Resources::detail::WholeSprite(t);
        benchmark::DoNotOptimize(s);
        state.PauseTiming();
        // The sprite goes before the texture it lies over. Releasing both on each pass, untimed,
        // keeps them from piling up until the last reset.
        Engine::Asset::Release(s);
        Engine::Asset::Release(t);
        state.ResumeTiming();
    }
    Engine::Runtime::Reset();
}
BENCHMARK(BM_WebImageMainThread256)->Unit(benchmark::kMicrosecond);

} // namespace
