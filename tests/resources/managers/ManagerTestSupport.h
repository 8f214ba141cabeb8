#pragma once

// Shared by the manager tests: a fresh engine, a recording back end and engine objects
// to serve from it.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Asset.h"
#include "platform/engine/AudioClip.h"
#include "platform/engine/Component.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Texture2D.h"
#include "resources/ResourceLoader.h"
#include "resources/ResourceLoaderManager.h"
#include "resources/ResourcesManager.h"
#include "tests/platform/engine/EngineTestSupport.h"
#include "tests/resources/managers/RecordingBridge.h"

namespace ResourcesTest {

inline Engine::Texture2D* MakeTexture(const std::string& name, int w = 2, int h = 2) {
    return Engine::Asset::Adopt(std::make_unique<Engine::Texture2D>(
        name, w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w * h * 4), 0)));
}
inline Engine::AudioClip* MakeClip(const std::string& name) {
    return Engine::Asset::Adopt(std::make_unique<Engine::AudioClip>(name, 1, 8000, std::vector<float>(80, 0.0f)));
}
inline Engine::Sprite* MakeSprite(const std::string& name, Engine::Texture2D* tex) {
    return Engine::Asset::Adopt(
        std::make_unique<Engine::Sprite>(name, tex, Engine::RectInt{0, 0, 1, 1}, Engine::float2{0.5f, 0.5f}));
}

// A plain component to host routines.
class Host : public Engine::Component {};

inline Host* MakeHost() {
    return Engine::GameObject::Create("host")->AddComponent<Host>();
}

// Runs frames until done holds, at most limit frames; false when it never did.
template <typename F>
bool FramesUntil(F done, int limit = 200) {
    for (int i = 0; i < limit; ++i) {
        if (done())
            return true;
        Engine::Runtime::RunFrame(0.02f);
    }
    return done();
}

// The registry's two managers over recording back ends, every switch off and the
// facade in its start state.
class RegistryTest : public EngineTest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ResourceLoaderManager::Use(containers, builtIn);
        Velmo::Resources::ResourceLoader::ResetSwitches();
        ::ResourcesManager::ResetState();
    }
    void TearDown() override {
        Velmo::Resources::ResourceLoader::ResetSwitches();
        ::ResourcesManager::ResetState();
        EngineTest::TearDown();
        ResourceLoaderManager::Reset();
    }
    std::shared_ptr<RecordingBridge> containers = std::make_shared<RecordingBridge>();
    std::shared_ptr<RecordingBridge> builtIn = std::make_shared<RecordingBridge>();
};

} // namespace ResourcesTest
