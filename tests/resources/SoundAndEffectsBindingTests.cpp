// The effects manager and the attribute triangle from scripts, and the errors scripts see.

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MeshFilter.h"
#include "platform/engine/Prefabs.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Runtime.h"
#include "platform/lua/LuaEngineBinding.h"
#include "platform/lua/LuaException.h"
#include "platform/lua/LuaState.h"
#include "resources/AttributeShape.h"
#include "resources/GfxManager.h"
#include "resources/lua/SoundAndEffectsBinding.h"

namespace {

// Runs script text against a fresh Lua state with the engine and effects bindings. The effects
// manager is a process-wide instance, so it is reset before and after each test.
class SoundAndEffectsScript : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Runtime::Reset();
        GfxManager::ResetInstance();
        // The key is "Assets/" followed by the manager's dirPath and the effect name. The builder
        // adds nothing, so the tests look at placement and lifetime and not at visuals.
        Engine::Prefabs::Register("Assets/External/Prefabs/Prefab_effect/fx_hit", [](Engine::GameObject&) {});
        Lua::LuaEngineBinding::Bind(state);
        SoundAndEffectsBinding::Bind(state);
        // Taken after binding, so TearDown compares only what the scripts and bound calls left on
        // the stack.
        top0 = lua_gettop(state.L());
    }
    void TearDown() override {
        // Also holds after scripts that failed: an error path must leave the stack as it found it.
        EXPECT_EQ(lua_gettop(state.L()), top0);
        GfxManager::ResetInstance();
        // Cleared separately from the instance, so no pointer to a destroyed ball passes to the
        // next test.
        GfxManager::BallTransform = nullptr;
        Engine::Runtime::Reset();
    }
    // Declared before the Lua state and so destroyed after it, which means messages logged while
    // the state closes are still captured.
    Engine::Debug::Capture log;
    Lua::LuaState state;
    int top0 = 0;
};

} // namespace

TEST_F(SoundAndEffectsScript, EffectsSpawnAndGoByIdWithNilArguments) {
    Engine::GameObject* parent = Engine::GameObject::Create("Panel");
    state.SetGlobal("panel", parent);
    // Ids count up from 0 across all the play and load forms. Effect 3 is loaded inactive and
    // shows only after PlayGfxByID. The count is still 4 right after effect 0 is destroyed, so it
    // is not a number of live effects at that point.
    state.DoString(R"(
        local g = GfxManager.Instance
        assert(g:PlayGfxByName("fx_hit", nil, nil, nil, false, 0, false, nil) == 0)
        assert(g:Play3DGfxByName("fx_hit", {x = 1, y = 2, z = 3}, {x = 2, y = 2, z = 2}, nil, true, 2) == 1)
        assert(g:PlayUIGfxByName("fx_hit", nil, nil, {x = 0, y = 0, z = 0, w = 1}, false, 0, panel) == 2)
        assert(g:LoadGfxByName("fx_hit", nil, nil, nil, false, nil) == 3)
        assert(not g:GetGfxById(3).activeSelf)
        g:PlayGfxByID(3, false, 0)
        assert(g:GetGfxById(3).activeSelf)
        g:SetActiveById(3, false)
        g:DestroyGfxByID(0)
        assert(g:GetGfxById(99) == nil)
        assert(g.count == 4 and g.dirPath == "External/Prefabs/Prefab_effect/")
    )");
    EXPECT_EQ(GfxManager::Instance().GetGfxById(1)->transform().position(), (Engine::float3{1.0f, 2.0f, 3.0f}));
    EXPECT_EQ(GfxManager::Instance().GetGfxById(2)->transform().parent(), &parent->transform());
    // Destruction takes effect with the frame, so the lookup of id 0 is made after one has run.
    Engine::Runtime::RunFrame(0.02f);
    state.DoString(R"(
        assert(GfxManager.Instance:GetGfxById(0) == nil)
        GfxManager.Instance:ClearAllGfx()
    )");
}

TEST_F(SoundAndEffectsScript, NativeErrorsAreScriptErrors) {
    Engine::GameObject* go = Engine::GameObject::Create("Shape");
    go->AddComponent<Engine::MeshRenderer>();
    state.SetGlobal("shape", go->AddComponent<AttributeShape>()); // no corners
    struct Case {
        const char* snippet;
        const char* message;
    };
    // Each message is matched as a fragment, so the text around it may change. The cases cover
    // errors raised by the native calls as well as arguments of the wrong type, such as a string
    // in place of a vector.
    const Case cases[] = {
        {"GfxManager.Instance:Play3DGfxByName('missing', nil, nil, nil, false, 0)", "no effect \"missing\""},
        {"GfxManager.Instance:PlayGfxOnBall('fx_hit', 99, nil, false, 0)", "no ball 99"},
        {"GfxManager.Instance:Play3DGfxByName('fx_hit', 'here', nil, nil, false, 0)", "float3"},
        {"shape:SetPt1Pos(1, 2, 3)", "corner Pt1 is missing"},
        {"shape:Draw()", "corner Pt1 is missing"},
        {"shape:SetBaseColor({r = 1, g = 'x', b = 0})", "the colour's g is not a number"},
    };
    for (const Case& c : cases) {
        try {
            // A snippet that raises nothing is recorded as a failure and the loop goes on, so one
            // run reports every case that misbehaves.
            state.DoString(c.snippet);
            ADD_FAILURE() << "no error from " << c.snippet;
        } catch (const Lua::LuaException& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.snippet << ": " << e.what();
        }
    }
    // A refused call must not use up an id, even when the effect itself exists, as with "fx_hit"
    // on ball 99.
    EXPECT_EQ(GfxManager::Instance().count, 0);
}

TEST_F(SoundAndEffectsScript, ScriptsDrawTheTriangle) {
    Engine::GameObject* go = Engine::GameObject::Create("Shape");
    // The object stays inactive until the mesh filter, the renderer and the three corners are in
    // place, so the shape first becomes active with everything it needs.
    go->SetActive(false);
    go->AddComponent<Engine::MeshFilter>();
    auto* renderer = go->AddComponent<Engine::MeshRenderer>();
    for (const char* n : {"Pt1", "Pt2", "Pt3"})
        Engine::GameObject::Create(n, &go->transform());
    auto* shape = go->AddComponent<AttributeShape>();
    go->SetActive(true);
    state.SetGlobal("shape", shape);
    // The mask colour leaves out its alpha, which is accepted, whereas a component that is not a
    // number is an error.
    state.DoString(R"(
        shape:SetPt1Pos(0, 1, 0) shape:SetPt2Pos(-1, 0, 0) shape:SetPt3Pos(1, 0, 0)
        shape:SetBaseColor({r = 1, g = 0, b = 0, a = 1}) shape:SetMaskColor({r = 0, g = 1, b = 0})
        shape:SetRimPower(2, 3) shape:SetRatio(0.5, 0.25) shape:SetMinAlphaMul(0.125)
        shape:Draw()
    )");
    Engine::MaterialPropertyBlock b;
    // The values are read back from the renderer's property block, which is where Draw leaves
    // them. Numbers such as 0.125 are exact in binary, so plain equality is enough.
    renderer->GetPropertyBlock(b);
    EXPECT_EQ(b.GetFloat("_Len"), 1.0f);
    EXPECT_EQ(b.GetColor("_BaseColor"), (Engine::Color{1.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(b.GetFloat("_MinAlphaMul"), 0.125f);
    Engine::Object::Destroy(go);
    Engine::Runtime::RunFrame(0.02f);
    // The script's global still refers to the shape after the object is gone. The binding has to
    // notice this and raise an error instead of using the dead pointer.
    EXPECT_THROW(state.DoString("shape:Draw()"), Lua::LuaException); // destroyed: refused
}
