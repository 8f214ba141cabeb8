#include <sstream>

#include "core/Lua/LuaGarbage.h"
#include "game/Common.h"
#include "game/MemorryControl.h"
#include "game/PromptManager.h"
#include "platform/engine/AppPaths.h"
#include "platform/engine/Application.h"
#include "platform/engine/AudioSettings.h"
#include "platform/engine/Debug.h"
#include "platform/engine/EngineComponentTemplates.h"
#include "platform/engine/Files.h"
#include "platform/engine/Prefabs.h"
#include "platform/engine/Resources.h"
#include "platform/engine/TemplateAsset.h"
#include "platform/engine/Templates.h"
#include "platform/engine/TypeName.h"
#include "resources/PathConst.h"
#include "resources/ResourceLoaderManager.h"
#include "tests/game/GameTestSupport.h"
#include "tests/support/TestHttpServer.h"
#include "ui/UIMessageBox.h"

namespace {

using Velmo::Resources::HotfixErrorCode;
using Velmo::Resources::HotFixManager;
using Velmo::Resources::HotfixState;

class Prompts : public GameTest::Game {};

TEST_F(Prompts, OneBoxUnder2DCanvasAndRequestsWhileShownAreDropped) {
    int first = 0, second = 0;
    PromptManager::ShowMessageBox(
        "T", "C", "OK", [&] { ++first; }, true);
    ASSERT_TRUE(PromptManager::IsMessageBoxShown());
    UIMessageBox* box = UIMessageBox::Instance();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->transform().parent()->gameObject()->name(), "2DCanvas");
    EXPECT_EQ(box->title()->text(), "T");
    EXPECT_EQ(box->content()->text(), "C");
    EXPECT_EQ(box->buttonText()->text(), "OK");
    EXPECT_GE(box->content()->GetComponent<Engine::RectTransform>()->sizeDelta.y, 200.0f);

    PromptManager::ShowMessageBox(
        "T2", "C2", "OK", [&] { ++second; }, true);
    EXPECT_EQ(box->title()->text(), "T") << "dropped, not queued";
    box->button()->Click();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_FALSE(PromptManager::IsMessageBoxShown());

    PromptManager::ShowMessageBox(
        "Stay", "C", "OK", [&] { ++second; }, false);
    EXPECT_EQ(UIMessageBox::Instance(), box) << "the box is reused";
    box->button()->Click();
    box->button()->Click();
    EXPECT_EQ(second, 2);
    EXPECT_TRUE(PromptManager::IsMessageBoxShown());
}

TEST_F(Prompts, CountDownCallsTimeUpOnceWhenTheTimeRunsOut) {
    int timeUp = 0;
    PromptManager::ShowCountDownMessageBox(
        "T", "C", 1.0f, "OK", nullptr, [&] { ++timeUp; }, true);
    Frames(40, 0.02f);
    EXPECT_EQ(timeUp, 0);
    Frames(20, 0.02f);
    EXPECT_EQ(timeUp, 1);
    EXPECT_FALSE(PromptManager::IsMessageBoxShown());
    Frames(20, 0.02f);
    EXPECT_EQ(timeUp, 1);
}

// A tree as the message box's code reads it: names, flags, transforms, components.
std::string Describe(const Engine::GameObject& go, bool root = true) {
    std::ostringstream out;
    const Engine::Transform& t = go.transform();
    out << (root ? "" : go.name()) << (go.activeSelf() ? "" : " off") << " p" << t.localPosition().x << ","
        << t.localPosition().y << "," << t.localPosition().z << " s" << t.localScale().x << " r" << t.localRotation().w
        << " {";
    for (int i = 0; i < go.ComponentCount(); ++i) {
        const Engine::Component* c = go.GetComponentAt(i);
        out << Engine::TypeName(typeid(*c)) << (c->enabled() ? "" : " off");
        if (auto* rt = dynamic_cast<const Engine::RectTransform*>(c))
            out << " " << rt->sizeDelta.x << "x" << rt->sizeDelta.y << " " << rt->pivot.x << rt->pivot.y
                << rt->anchorMin.x << rt->anchorMin.y << rt->anchorMax.x << rt->anchorMax.y;
        if (auto* text = dynamic_cast<const Engine::Text*>(c))
            out << " '" << text->text() << "' " << text->fontSize;
        if (auto* b = dynamic_cast<const Engine::Button*>(c))
            out << (b->interactable ? " on" : " off");
        out << "; ";
    }
    for (int i = 0; i < t.childCount(); ++i)
        out << "[" << Describe(*t.GetChild(i)->gameObject(), false) << "]";
    return out.str() + "}";
}

// The shipped built-in template makes the tree the prefab built in code makes (the
// root named as the template, no "(Clone)"), and the prompts use it once start-up
// has registered its types.
TEST_F(Prompts, TheShippedMessageBoxTemplateMakesTheCodeBuiltTree) {
    UIMessageBox::RegisterPrefab();
    Engine::GameObject* coded = Engine::Prefabs::Instantiate(UIMessageBox::PREFAB_PATH);
    Engine::EngineComponentTemplates::Register();
    UIMessageBox::RegisterTemplate();
    Engine::AppPaths::SetContentPath(VORU_CONTENT_DIR);
    auto* t = Engine::Resources::Load<Engine::TemplateAsset>(UIMessageBox::PREFAB_PATH);
    ASSERT_NE(t, nullptr);
    Engine::GameObject* stored = t->Instantiate();
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(Describe(*stored), Describe(*coded));
    EXPECT_EQ(stored->name(), "UIMessageBox");
    Engine::Object::DestroyImmediate(coded);
    Engine::Object::DestroyImmediate(stored);

    PromptManager::ShowMessageBox(
        "T", "C", "OK", [] {}, true);
    ASSERT_TRUE(PromptManager::IsMessageBoxShown());
    EXPECT_EQ(UIMessageBox::Instance()->gameObject()->name(), "UIMessageBox") << "made from the template";
    EXPECT_EQ(UIMessageBox::Instance()->content()->text(), "C");
    for (const char* type : {"RectTransform", "Text", "Button", "SphereCollider", "Rigidbody", "UIMessageBox"})
        Engine::Templates::Unregister(type);
}

// A content server whose version table finds the installed 1.0.0 up to date. Checks
// answer only when frames run; the tests that report states themselves run none.
class HotfixFront : public GameTest::Game {
protected:
    std::vector<int> states;
    TestSupport::TestHttpServer server;
    void SetUp() override {
        GameTest::Game::SetUp();
        server.SetResponse("Hotfix/Android/LV1.0/Version.csv",
                           "ID,HotVer,Size,ForceUpdate\nstring,string,float,bool\n,,,\n1.0.0,1.0.0,0,0\n");
        Velmo::Resources::PathConst::SetServerRootUrls({server.BaseUrl()});
        VoruHotfixManager::CommonCallback = [this](HotfixState s) { states.push_back(static_cast<int>(s)); };
        VoruHotfixManager::SilenceCallback = [this](HotfixState s) { states.push_back(100 + static_cast<int>(s)); };
    }
    void TearDown() override {
        GameTest::Game::TearDown();
        Velmo::Resources::PathConst::Reset();
    }
    VoruHotfixManager& m() { return *VoruHotfixManager::Instance(); }
};

TEST_F(HotfixFront, AVisibleCheckThatFindsTheContentUpToDateReportsNoneOnce) {
    m().StartDownloadHotfix(false);
    EXPECT_EQ(UICheckHotfix::Instance().panelState, 2);
    EXPECT_EQ(UICheckHotfix::Instance().hintKey, "check_update");
    EXPECT_EQ(m().GetHotfixProgress(), -1.0f) << "no update runs while checking";
    EXPECT_TRUE(::EngineTest::FramesUntil([&] { return !states.empty(); }, 500));
    EXPECT_EQ(states, std::vector<int>{0});
    EXPECT_FALSE(m().StartHotfix() || m().NeedHotfix());
    EXPECT_TRUE(m().HotfixComplete());
    EXPECT_EQ(m().GetHotfixProgress(), -1.0f);
    EXPECT_FALSE(PromptManager::IsMessageBoxShown());
}

TEST_F(HotfixFront, StateSequences) {
    struct Case {
        bool silence;
        std::vector<HotfixState> reported;
        std::vector<int> want;
        bool start, need, complete;
    };
    const Case cases[] = {
        {false, {HotfixState::NeedDown, HotfixState::DownOver}, {2, 3}, true, false, true},
        {false, {HotfixState::DownOver}, {0}, false, false, true},
        {false, {HotfixState::Error}, {}, false, false, false},
        {true, {HotfixState::NeedDown, HotfixState::DownOver}, {102, 103}, true, false, true},
    };
    for (const auto& c : cases) {
        m().Clear();
        VoruHotfixManager::CommonCallback = [this](HotfixState s) { states.push_back(static_cast<int>(s)); };
        VoruHotfixManager::SilenceCallback = [this](HotfixState s) { states.push_back(100 + static_cast<int>(s)); };
        UICheckHotfix::Instance().Reset();
        states.clear();
        m().StartDownloadHotfix(c.silence);
        for (HotfixState s : c.reported)
            HotFixManager::Instance().Report(s);
        EXPECT_EQ(states, c.want);
        EXPECT_EQ(m().StartHotfix(), c.start);
        EXPECT_EQ(m().NeedHotfix(), c.need);
        EXPECT_EQ(m().HotfixComplete(), c.complete);
        // The panel follows visible checks only.
        EXPECT_EQ(UICheckHotfix::Instance().panelState, c.silence ? -1 : 2);
    }
}

TEST_F(HotfixFront, ProgressAndThePanelWhileDownloading) {
    m().StartDownloadHotfix(false);
    auto& hm = HotFixManager::Instance();
    hm.Report(HotfixState::NeedDown);
    EXPECT_EQ(m().GetHotfixProgress(), 0.0f) << "no total yet";
    hm.DownloadSize = 512.0;
    hm.NeedDownAllSize = 2048.0;
    EXPECT_FLOAT_EQ(m().GetHotfixProgress(), 0.25f);
    hm.Report(HotfixState::NeedDown);
    EXPECT_EQ(UICheckHotfix::Instance().sizeText, "(0.5M/2M)");
    EXPECT_EQ(UICheckHotfix::Instance().hintKey, "downloading");
    EXPECT_EQ(UICheckHotfix::Instance().hintFontSize, 42);
    hm.Report(HotfixState::DownOver);
    EXPECT_EQ(UICheckHotfix::Instance().progress, 1.0f);
}

TEST_F(HotfixFront, ForceUpdateShowsTheStorePromptWithoutCallingBack) {
    VoruHotfixManager::StoreUrl = "market://details?id=com.velmo.voru";
    m().StartDownloadHotfix(false);
    states.clear();
    HotFixManager::Instance().Report(HotfixState::ForceUpdate);
    EXPECT_TRUE(states.empty());
    UIMessageBox* box = UIMessageBox::Instance();
    ASSERT_TRUE(box && box->OnShow);
    box->button()->Click();
    EXPECT_TRUE(box->OnShow) << "a forced update does not close";
    EXPECT_EQ(Engine::Application::OpenedURLs(), std::vector<std::string>{"market://details?id=com.velmo.voru"});
}

TEST_F(HotfixFront, ErrorsAreLoggedOnceAndPromptOnlyForVisibleChecks) {
    m().StartDownloadHotfix(false);
    m().StartDownloadHotfix(false); // subscribed once only
    HotFixManager::Instance().RaiseError(HotfixErrorCode::DownloadFail, "timeout");
    const auto& t = Velmo::Logger::BigQueryLoggerManager::Records().Table("fixlog_02");
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0]["event"], "ON_HOTFIX_ERROR");
    EXPECT_EQ(t[0]["eKey"], "DownloadFail");
    EXPECT_EQ(t[0]["eValue"], "False  timeout");
    ASSERT_TRUE(PromptManager::IsMessageBoxShown());
    UIMessageBox::Instance()->button()->Click();
    EXPECT_FALSE(PromptManager::IsMessageBoxShown());

    m().StartDownloadHotfix(true);
    HotFixManager::Instance().RaiseError(HotfixErrorCode::SaveFileFail, "disk");
    EXPECT_EQ(t.back()["eValue"], "True  disk");
    EXPECT_FALSE(PromptManager::IsMessageBoxShown());
}

class SceneSwitch : public GameTest::Game {
protected:
    std::vector<std::string> trace;
    void SetUp() override {
        GameTest::Game::SetUp();
        for (const char* name : {"Lobby", "Table", "Shop"})
            Engine::SceneManager::RegisterScene(name, [] {});
        SceneLoadManager::OnLevelWasStarted = [this](const std::string& n) { trace.push_back("start " + n); };
        SceneLoadManager::OnLevelWasLoaded = [this](const std::string& n) { trace.push_back("loaded " + n); };
    }
    void RunUntilIdle() {
        for (int i = 0; i < 20; ++i) {
            SceneLoadManager::Update();
            Frames(1);
        }
    }
};

TEST_F(SceneSwitch, ProgressThroughTheSwitch) {
    EXPECT_EQ(SceneLoadManager::GetLoadingProgress(), 1.0f);
    SceneLoadManager::LoadSceneAsync("Table", 3, true);
    EXPECT_TRUE(SceneLoadManager::lockForAsyncLoad);
    EXPECT_EQ(SceneLoadManager::GetLoadingProgress(), 0.0f) << "during the UI teardown";
    std::vector<float> seen;
    // The resource managers' clears come first, a few frames each.
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        seen.push_back(SceneLoadManager::GetLoadingProgress());
    }
    EXPECT_NE(std::find(seen.begin(), seen.end(), 0.9f), seen.end()) << "the engine's progress while loading";
    EXPECT_EQ(seen.back(), 1.0f);
    EXPECT_EQ(SceneLoadManager::GetCurrentSceneName(), "Table");
    EXPECT_EQ(trace, (std::vector<std::string>{"start Table", "loaded Table"}));
}

TEST_F(SceneSwitch, OnlyTheLastOfTheRequestsDuringASwitchRunsAfterwards) {
    SceneLoadManager::LoadSceneAsync("Table", 1, false);
    SceneLoadManager::LoadSceneAsync("Shop", 2, false);
    Frames(2);
    SceneLoadManager::LoadSceneAsync("Lobby", 3, false);
    EXPECT_EQ(SceneLoadManager::nextSceneName, "Lobby");
    EXPECT_EQ(SceneLoadManager::nextTourID, 3);
    RunUntilIdle();
    EXPECT_EQ(trace, (std::vector<std::string>{"start Table", "loaded Table", "start Lobby", "loaded Lobby"}));
    EXPECT_FALSE(SceneLoadManager::nextSceneName);
}

TEST_F(SceneSwitch, AnUnknownSceneFailsTheSwitchAndLaterSwitchesRun) {
    Engine::Debug::Capture log;
    SceneLoadManager::LoadSceneAsync("Nowhere", 0, false);
    RunUntilIdle();
    EXPECT_TRUE(log.Contains("Scene switch to Nowhere failed"));
    EXPECT_EQ(SceneLoadManager::GetLoadingProgress(), 1.0f);
    SceneLoadManager::LoadSceneAsync("Lobby", 0, false);
    RunUntilIdle();
    EXPECT_EQ(trace, (std::vector<std::string>{"start Nowhere", "start Lobby", "loaded Lobby"}));
    EXPECT_GE(ResourceLoaderManager::ClearCount(), 2);
    SceneLoadManager::BroadcastLuaToShowLogin();
    EXPECT_EQ(trace.back(), "loaded Lobby");
}

TEST_F(SceneSwitch, ASceneForgottenWhileItLoadsFailsTheSwitch) {
    Engine::Debug::Capture log;
    SceneLoadManager::LoadSceneAsync("Shop", 0, false);
    for (int i = 0; i < 30 && !SceneLoadManager::async_operation; ++i)
        Frames(1);
    ASSERT_TRUE(SceneLoadManager::async_operation);
    Engine::SceneManager::UnregisterScene("Shop"); // its container was unloaded
    RunUntilIdle();
    EXPECT_TRUE(log.Contains("Scene switch to Shop failed"));
    EXPECT_EQ(trace, (std::vector<std::string>{"start Shop"}));
    EXPECT_NE(SceneLoadManager::GetCurrentSceneName(), "Shop");
    EXPECT_EQ(SceneLoadManager::GetLoadingProgress(), 1.0f);
}

class CommonTest : public GameTest::Game {};

TEST_F(CommonTest, SearchesByPathAndByName) {
    auto* root = Engine::GameObject::Create("Root");
    auto* a = Engine::GameObject::Create("A", &root->transform());
    auto* x = Engine::GameObject::Create("X", &a->transform());
    auto* c = Engine::GameObject::Create("C", &x->transform());
    auto* hidden = Engine::GameObject::Create("H", &root->transform());
    Engine::GameObject::Create("D", &hidden->transform());
    hidden->SetActive(false);
    EXPECT_EQ(Common::getGameObjectInParentByPath("A/X/C", root), c);
    EXPECT_EQ(Common::getGameObjectInParentByPath("A/B/C", root), c) << "by the last segment's name";
    EXPECT_EQ(Common::getGameObjectInParentByPath("H/D", root)->name(), "D") << "an exact path, active or not";
    EXPECT_EQ(Common::getGameObjectInParentByName("D", root), nullptr) << "the name search skips inactive objects";
    EXPECT_EQ(Common::getGameObjectInParentByName("Root", root), root);
    EXPECT_EQ(Common::getGameObjectInParentByPath("A", nullptr), nullptr);
}

TEST_F(CommonTest, ErrorBoxesAndLocalData) {
    Common::ShowError("Bad data");
    UIMessageBox* box = UIMessageBox::Instance();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->title()->text(), "hint") << "the texts are the keys without a table";
    EXPECT_EQ(box->content()->text(), "Bad data\nerror");
    EXPECT_EQ(box->buttonText()->text(), "ok");
    box->button()->Click();
    EXPECT_TRUE(Engine::Application::isQuitRequested());

    int called = 0;
    Common::ShowDownError("Lost", [&] { ++called; });
    EXPECT_EQ(box->content()->text(), "Lost\ndown_error");
    EXPECT_TRUE(Common::IsMessageBoxShown());
    box->button()->Click();
    EXPECT_EQ(called, 1);

    const auto file = temp.path() / "local.txt";
    Engine::Files::WriteAtomic(file, "héllo");
    std::string got;
    Common::DownloadLocalData(file.string(), [&](const std::string& t) { got = t; });
    EXPECT_EQ(got, "héllo");
    EXPECT_THROW(Common::DownloadLocalData((temp.path() / "none").string(), nullptr), Engine::FileError);

    Engine::AudioSettings::Reset({Engine::SpeakerMode::Mono, 44100, 512});
    Common::ResetAudioSpeakerMode();
    EXPECT_EQ(Engine::AudioSettings::GetConfiguration(),
              (Engine::AudioConfiguration{Engine::SpeakerMode::Stereo, 44100, 512}));
}

TEST_F(CommonTest, MemoryRelease) {
    int unloads = Engine::Resources::UnloadUnusedAssetsCount();
    int collections = LuaGarbage::Count();
    MemorryControl::clean();
    EXPECT_EQ(Engine::Resources::UnloadUnusedAssetsCount(), unloads + 1);
    EXPECT_EQ(LuaGarbage::Count(), collections + 2);
    MemorryControl::Collect();
    EXPECT_EQ(LuaGarbage::Count(), collections + 3);
}

} // namespace
