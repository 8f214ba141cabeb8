// Sounds and effects come in bursts: a one-shot of a cached clip (object, source,
// delayed destruction) and an effect spawned from a ten-object template (copy,
// placement, particle start, delayed destruction).

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Asset.h"
#include "platform/engine/AudioClip.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Prefabs.h"
#include "platform/engine/Runtime.h"
#include "resources/GfxManager.h"
#include "resources/SoundManager.h"

namespace {

// Every so many calls (a burst) the clock runs on, untimed, and the objects go.
constexpr int kFlushEvery = 64;

void Flush(benchmark::State& state) {
    state.PauseTiming();
    Engine::Runtime::RunFrame(10.0f);
    state.ResumeTiming();
}

void PlaySoundOfACachedClip(benchmark::State& state) {
    Engine::Runtime::Reset();
    SoundManager::ResetState();
    SoundManager::LoadedAudioClips["sfx_rack"] =
        Engine::Asset::Adopt(std::make_unique<Engine::AudioClip>("sfx_rack", 1, 8000, std::vector<float>(16000)));
    SoundManager::PlaySound("sfx_rack"); // the root exists before timing
    int n = 0;
    for (auto _ : state) {
        SoundManager::PlaySound("sfx_rack", {0.1f, 0.0f, 0.2f}, 0.8f);
        if (++n % kFlushEvery == 0)
            Flush(state);
    }
    SoundManager::ResetState();
    Engine::Runtime::Reset();
}
BENCHMARK(PlaySoundOfACachedClip);

void PlayGfxByNameOfATenObjectTemplate(benchmark::State& state) {
    Engine::Runtime::Reset();
    GfxManager::ResetInstance();
    Engine::Prefabs::Register("Assets/External/Prefabs/Prefab_effect/fx_bench", [](Engine::GameObject& root) {
        root.AddComponent<Engine::ParticleSystem>();
        Engine::Transform* parent = &root.transform();
        for (int i = 1; i < 10; ++i) {
            Engine::GameObject* c = Engine::GameObject::Create("part" + std::to_string(i), parent);
            c->AddComponent<Engine::ParticleSystem>();
            if (i % 3 == 0)
                parent = &c->transform();
        }
    });
    GfxManager& m = GfxManager::Instance();
    m.Play3DGfxByName("fx_bench", {}, {}, {}, false, 0.0f); // the template is built before timing
    int n = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(m.PlayGfxByName("fx_bench", Engine::float3{1.0f, 0.0f, 2.0f},
                                                 Engine::float3{2.0f, 2.0f, 2.0f}, {}, true, 2.0f, false, nullptr));
        if (++n % kFlushEvery == 0) {
            state.PauseTiming();
            m.map.clear();
            Engine::Runtime::RunFrame(10.0f);
            state.ResumeTiming();
        }
    }
    GfxManager::ResetInstance();
    Engine::Runtime::Reset();
}
BENCHMARK(PlayGfxByNameOfATenObjectTemplate);

} // namespace
