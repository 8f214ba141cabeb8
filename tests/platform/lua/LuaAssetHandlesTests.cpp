/*
 * Checks which assets survive an unload of unused ones when scripts are what refers to them.
 * Assets are made natively, watched through a Ref and put into Lua globals; scripts then drop some
 * of the globals and UnloadAfterFrames sweeps. A Ref alone does not keep its asset: it turns false
 * once the asset is gone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Resources.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Texture2D.h"
#include "platform/lua/LuaEngineBinding.h"
#include "platform/lua/LuaException.h"
#include "tests/platform/lua/LuaTestFixture.h"

namespace {

using Engine::Asset;
using Engine::Ref;

// Ownership goes to Asset::Adopt, so the caller gets a plain pointer and must not delete it.
Engine::Texture2D* MakeTexture() {
    return Asset::Adopt(std::make_unique<Engine::Texture2D>("t", 1, 1, std::vector<std::uint8_t>(4, 0)));
}

class LuaAssetHandles : public LuaTest::LuaFixture {
protected:
    void SetUp() override {
        Engine::Runtime::Reset();
        LuaFixture::SetUp();
        Lua::LuaEngineBinding::Bind(*state);
    }
    void TearDown() override {
        LuaFixture::TearDown();
        Engine::Runtime::Reset();
    }
    static void UnloadAfterFrames() {
        Engine::Runtime::RunFrame(0.02f);
        Engine::Runtime::RunFrame(0.02f);
        Engine::Resources::UnloadUnusedAssets();
    }
};

TEST_F(LuaAssetHandles, WhatScriptsCanReachIsKeptAndAReleasedHandleReadsDead) {
    Ref<Engine::Texture2D> kept = MakeTexture();
    Ref<Engine::Texture2D> dropped = MakeTexture();
    Ref<Engine::Texture2D> sheet = MakeTexture();
    Ref<Engine::Sprite> sprite = Asset::Adopt(
        std::make_unique<Engine::Sprite>("s", sheet.Get(), Engine::RectInt{0, 0, 1, 1}, Engine::float2{0.5f, 0.5f}));
    state->SetGlobal("kept", kept.Get());
    state->SetGlobal("dropped", dropped.Get());
    // The dotted name puts the sprite into a table called holder, which a later script drops
    // whole.
    state->SetGlobal("holder.sprite", sprite.Get());
    Run("dropped = nil"); // unreachable, not yet collected

    UnloadAfterFrames();
    EXPECT_TRUE(kept);
    EXPECT_FALSE(dropped);
    EXPECT_TRUE(sprite);
    EXPECT_TRUE(sheet) << "kept through the script's sprite";
    Run("assert(kept.width == 1 and holder.sprite.texture.width == 1)");

    // One sweep must take both: the sheet was reachable through the sprite alone.
    Run("holder = nil");
    UnloadAfterFrames();
    EXPECT_FALSE(sprite);
    EXPECT_FALSE(sheet);

    // An explicit release destroys the texture even though the script still holds it; reading the
    // handle then raises an error.
    Asset::Release(kept.Get());
    try {
        Run("return kept.width");
        ADD_FAILURE() << "a released texture was read";
    } catch (const Lua::LuaException& e) {
        EXPECT_NE(std::string(e.what()).find("destroyed"), std::string::npos) << e.what();
    }
}

} // namespace
