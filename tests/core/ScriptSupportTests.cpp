#include "core/Lua/FrameworkToolsBinding.h"
#include "core/Lua/LuaAssist.h"
#include "core/Lua/LuaBinderCustom.h"
#include "core/Lua/LuaOpreate.h"
#include "core/Lua/ScriptSupportBinding.h"
#include "core/script/ReflectionUtils.h"
#include "core/script/VoruManager.h"
#include "platform/engine/Animation.h"
#include "platform/engine/Mesh.h"
#include "platform/engine/Prefabs.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/Text.h"
#include "platform/lua/LuaEngineBinding.h"
#include "platform/lua/LuaState.h"
#include "tests/core/GameManagerTestSupport.h"

namespace {

class ScriptSupport : public CoreTest::Registry {
protected:
    void SetUp() override {
        CoreTest::Registry::SetUp();
        state = std::make_unique<Lua::LuaState>();
        Lua::LuaEngineBinding::Bind(*state);
        FrameworkToolsBinding::Bind(*state);
        ScriptSupportBinding::Bind(*state);
        state->DoString(R"(cfg = { x = "12a", n = 7, f = "2.5", b = "TRUE", s = "hi", e = "", sub = {}, nb = "yes",
                                   [1] = "4", [2] = "", [3] = "no", kind = "Warning", code = "2" })");
        cfg = *state->GetTable("cfg");
        cfg.SetName("cfg");
    }
    void TearDown() override {
        cfg.Dispose();
        state.reset();
        CoreTest::Registry::TearDown();
    }
    std::string Text(const std::string& expr) {
        state->DoString("__r = tostring(" + expr + ")");
        return state->GetValue("__r").AsText().value_or("<nil>");
    }
    std::unique_ptr<Lua::LuaState> state;
    Lua::LuaTable cfg;
    Engine::Debug::Capture log;
};

TEST_F(ScriptSupport, TypedReadsWithTheirLogTexts) {
    struct Case {
        const char* what;
        std::function<std::string()> read;
        std::string want;
        std::string logged; // "" for no log
    };
    const Case cases[] = {
        {"int parse", [&] { return std::to_string(LuaOpreate::getInt(cfg, "x")); }, "0",
         "解析数据失败 table:cfg key:x value:12a"},
        {"int missing", [&] { return std::to_string(LuaOpreate::getInt(cfg, "missing")); }, "0",
         "获取数据失败 table:cfg key:missing"},
        {"int number", [&] { return std::to_string(LuaOpreate::getInt(cfg, "n")); }, "7", ""},
        {"int key 1", [&] { return std::to_string(LuaOpreate::getInt(cfg, std::int64_t{1})); }, "4", ""},
        {"int key 2 empty", [&] { return std::to_string(LuaOpreate::getInt(cfg, std::int64_t{2})); }, "0",
         "获取数据失败 table:cfg key:2"},
        {"float", [&] { return std::to_string(LuaOpreate::getFloat(cfg, "f")); }, "2.500000", ""},
        {"bool any case", [&] { return std::to_string(LuaOpreate::getBool(cfg, "b")); }, "1", ""},
        {"bool parse", [&] { return std::to_string(LuaOpreate::getBool(cfg, "nb")); }, "0",
         "解析数据失败 table:cfg key:nb value:yes"},
        {"string", [&] { return LuaOpreate::getString(cfg, "s"); }, "hi", ""},
        {"string empty by name", [&] { return LuaOpreate::getString(cfg, "e"); }, "", ""},
        {"string empty by index", [&] { return LuaOpreate::getString(cfg, std::int64_t{2}); }, "",
         "获取数据失败 table:cfg key:2"},
        {"table", [&] { return std::to_string(LuaOpreate::getTable(cfg, "sub").has_value()); }, "1", ""},
        {"not a table", [&] { return std::to_string(LuaOpreate::getTable(cfg, "s").has_value()); }, "0", ""},
        {"object", [&] { return LuaOpreate::getObject(cfg, std::int64_t{3}).AsText().value_or("?"); }, "no", ""},
        {"enum", [&] { return std::to_string(LuaOpreate::getEnum(cfg, "code")); }, "2", ""},
        {"enum by name",
         [&] {
             return std::to_string(LuaOpreate::getEnumByString(cfg, "kind", {{"Success", 1}, {"Warning", 2}}));
         },
         "2", ""},
    };
    for (const auto& c : cases) {
        log.Clear();
        EXPECT_EQ(c.read(), c.want) << c.what;
        if (c.logged.empty()) {
            EXPECT_EQ(log.Count(Engine::LogType::Error), 0u) << c.what;
        } else {
            ASSERT_EQ(log.Count(Engine::LogType::Error), 1u) << c.what;
            EXPECT_EQ(log.Entries()[0].message, c.logged) << c.what;
        }
    }
    EXPECT_THROW(LuaOpreate::getEnum(cfg, "kind"), LuaOpreate::EnumParseError);
    EXPECT_THROW(LuaOpreate::getEnumByString(cfg, "s", {{"Success", 1}}), LuaOpreate::EnumParseError);
}

TEST_F(ScriptSupport, ReadsFromScriptsWithBothKeyForms) {
    state->DoString(R"(
        t = { a = "5", [2] = "6", k = "Failure" }
        r = LuaOpreate.getInt(t, "a") + LuaOpreate.getInt(t, 2)
        e = LuaOpreate.getEnumByString(t, "k", { Failure = 3 })
    )");
    EXPECT_EQ(Text("r"), "11");
    EXPECT_EQ(Text("e"), "3");
    EXPECT_EQ(Text("LuaOpreate.getString(t, 9)"), "");
    EXPECT_TRUE(log.Contains("获取数据失败 table:"));
}

TEST_F(ScriptSupport, ListsVectorsAndNumbers) {
    EXPECT_EQ(LuaAssist::FloatToMinInt(2.9f), 2);
    EXPECT_EQ(LuaAssist::FloatToMinInt(-2.9f), -2);
    EXPECT_EQ(LuaAssist::FloatToMinInt(INFINITY), std::numeric_limits<int>::min());
    EXPECT_EQ(LuaAssist::GetVertorArray(3).size(), 3u);
    EXPECT_THROW(LuaAssist::GetVertorArray(-1), std::invalid_argument);
    EXPECT_THROW(state->DoString("LuaAssist.GetVertorArray(-1)"), Lua::LuaException);
    EXPECT_EQ(Text("#LuaAssist.GetVertorArray(2)"), "2");
    EXPECT_EQ(Text("LuaAssist.NewVector3(1, 2, 3).z"), "3.0");
    EXPECT_EQ(LuaAssist::GetTimeStamp({1970, 1, 2, 0, 0, 1, 500}), 86401.5);
    EXPECT_EQ(Text("LuaAssist.GetTimeStamp({year = 2000, month = 3, day = 1})"), "951868800.0");
    EXPECT_TRUE(LuaAssist::CreatComponent("Engine.UI.Text"));
    EXPECT_FALSE(LuaAssist::CreatComponent("Engine.UI.NoSuch"));
    EXPECT_EQ(ReflectionUtils::CreateObject("a", "b", {}), 0);
    EXPECT_EQ(ReflectionUtils::Call(1, "m", {}), nullptr);
}

TEST_F(ScriptSupport, SearchesMeshesAnimationsAndListeners) {
    auto* root = Engine::GameObject::Create("Root");
    root->AddComponent<Engine::Text>();
    auto* a = Engine::GameObject::Create("A", &root->transform());
    a->AddComponent<Engine::Image>();
    a->AddComponent<Engine::Text>();
    auto* off = Engine::GameObject::Create("Off", &root->transform());
    off->AddComponent<Engine::Text>();
    off->SetActive(false);
    EXPECT_EQ(LuaAssist::FindAllTextChilds(root)->size(), 2u) << "inactive descendants are skipped";
    EXPECT_EQ(LuaAssist::FindAllImageChilds(root)->size(), 1u);
    EXPECT_FALSE(LuaAssist::FindAllTextChilds(nullptr));

    Engine::Mesh mesh;
    LuaAssist::SetMeshVerticesFromLua(&mesh, {{1, 2, 3}, {4, 5, 6}});
    EXPECT_EQ(mesh.vertexCount(), 2);
    EXPECT_EQ(mesh.vertices()[1].y, 5.0f);

    auto* anim = root->AddComponent<Engine::Animation>();
    anim->AddClip("idle", 2.0f);
    anim->AddClip("hit", 0.5f);
    LuaAssist::PlayAnimation(anim, -1.0f, "ignored");
    EXPECT_EQ(anim->states()[0].time, 2.0f);
    EXPECT_EQ(anim->states()[1].speed, -1.0f);
    LuaAssist::PlayAnimation(anim, 2.0f, "");
    EXPECT_EQ(anim->states()[1].time, 0.0f);
    EXPECT_FALSE(anim->isPlaying);

    a->transform().SetEulerAngles({0, 90, 0});
    LuaAssist::ResetRotation(a);
    EXPECT_NEAR(a->transform().rotation().w, 1.0f, 1e-6f);
    LuaAssist::ResetRotation(nullptr);

    auto* input = root->AddComponent<Engine::InputField>();
    std::vector<std::string> seen;
    input->onValueChanged->Subscribe([&](const std::string& t) { seen.push_back("old " + t); });
    LuaAssist::AddValueChangeEditListener(input, [&](const std::string& t) { seen.push_back("new " + t); });
    LuaAssist::AddOnEndEditListener(input, [&](const std::string& t) { seen.push_back("end " + t); });
    LuaAssist::AddOnEndEditListener(nullptr, [&](const std::string&) {});
    LuaAssist::AddValueChangeEditListener(input, nullptr);
    input->SetText("x");
    input->EndEdit();
    EXPECT_EQ(seen, (std::vector<std::string>{"new x", "end x"}));
}

TEST_F(ScriptSupport, TweenShortcuts) {
    std::vector<float> got;
    auto t = LuaAssist::TweenTo_Float([&](float v) { got.push_back(v); }, 0.0f, 1.0f, 0.04f);
    LuaAssist::SetDOTweenLoop(t, 2, Engine::LoopType::Restart);
    EXPECT_EQ(t.loops(), 2);
    Frames(5);
    EXPECT_EQ(got.back(), 1.0f);
    EXPECT_FALSE(t.IsActive());
    state->DoString("v = 0; tw = LuaAssist.TweenTo_Float(function(x) v = x end, 0, 10, 0.02)");
    Frames(2);
    EXPECT_EQ(Text("v"), "10.0");
}

class Marker : public Engine::Component {};

TEST_F(ScriptSupport, ThePoolReusesReleasedObjectsAndIgnoresForeignOrDoubleReleases) {
    Engine::Prefabs::Register("Pool/Marker", [](Engine::GameObject& g) { g.AddComponent<Marker>(); });
    VoruManager<Marker> pool("Pool/Marker");
    Marker* a = pool.Get();
    Marker* b = pool.Get();
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    pool.Release(a);
    EXPECT_EQ(pool.Get(), a) << "reused, nothing created";
    EXPECT_EQ(pool.list.size(), 2u);
    pool.Release(b);
    pool.Release(b);
    auto* foreign = Engine::GameObject::Create("F")->AddComponent<Marker>();
    pool.Release(foreign);
    EXPECT_EQ(log.Count(Engine::LogType::Warning), 2u);
    EXPECT_EQ(pool.Get(), b);
    EXPECT_NE(pool.Get(), b) << "b reached one user only";
    EXPECT_EQ(pool.usedCount, 0);
}

} // namespace
