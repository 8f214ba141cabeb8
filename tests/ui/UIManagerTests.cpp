/*
 * Drives the UI manager through scripts and checks which module functions it calls, in which
 * order, and what its cache, history and flags hold afterwards. Modules are script files
 * registered by name before use; showing one loads it, and later calls reuse the cached table
 * until it is destroyed or evicted. The tests then cover ticking, modules that call back into the
 * manager, broken module files, a closed script state, and the helpers for components, the wait
 * panel, the safe area and the root canvases. Ticks happen when a test runs a frame and then calls
 * Update itself.
 */
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"
#include "tests/ui/UITestFixture.h"
#include "ui/UICommonManager.h"
#include "ui/UIDepthControl.h"

namespace {

using UITest::UIFixture;

struct NavCase {
    const char* name;
    const char* script; // run after the modules K, A, B, C exist as files
    // Module names, oldest first. Showing the name that is already last adds nothing, but A, B, A
    // is kept as three entries.
    const char* history;
    // Module functions in call order, each prefixed with its module's name.
    const char* log;
};

// A fresh fixture for each case keeps cache, history and limits from one script out of the next.
class Navigation : public UIFixture, public ::testing::WithParamInterface<NavCase> {};

TEST_P(Navigation, HistoryAndEntriesCalled) {
    const NavCase& c = GetParam();
    // This only registers the files. Nothing is logged until a script makes the manager load one.
    for (const char* m : {"K", "A", "B", "C"})
        AddModule(m);
    Run(c.script);
    EXPECT_EQ(History(), c.history);
    EXPECT_EQ(TakeLog(), c.log);
}

// The first show calls OnAwake alone; a later one calls OnShow. Destroying a module leaves its
// history entry: with A, B in the history and A destroyed, backward drops B and loads A anew,
// hence the second A.OnAwake. Hiding drops an entry only if it is the last, so after A, B, hiding
// A changes nothing and hiding B leaves A. With a limit of 2, showing C cuts the history to B, C
// and evicts the disabled A; enabled modules stay cached even above the limit. Resuming a hidden
// group calls OnShow without adding to the history.
INSTANTIATE_TEST_SUITE_P(
    Cases, Navigation,
    ::testing::Values(
        NavCase{"ShowTwiceKeepsOneEntry", "ui:showUI('A') ui:showUI('A')", "A", "A.OnAwake A.OnShow"},
        NavCase{"ShowABA", "ui:showUI('A') ui:showUI('B', nil) ui:showUI('A')", "A B A",
                "A.OnAwake B.OnAwake A.OnShow"},
        NavCase{"HideDropsOnlyTheLastEntry", "ui:showUI('A') ui:showUI('B') ui:hideUI('A') ui:hideUI('B')", "A",
                "A.OnAwake B.OnAwake A.OnHide B.OnHide"},
        NavCase{"HideOfAnUnloadedNameDoesNothing", "ui:hideUI('A')", "", ""},
        NavCase{"BackwardShowsThePreviousWithoutHiding", "ui:showUI('A') ui:showUI('B') ui:backward()", "A",
                "A.OnAwake B.OnAwake A.OnShow"},
        NavCase{"BackwardWithOneEntryDoesNothing", "ui:showUI('A') ui:backward()", "A", "A.OnAwake"},
        NavCase{"BackwardToCutsBackToTheName",
                "ui:showUI('A') ui:showUI('B') ui:showUI('C') assert(ui:backwardTo('A') == true)", "A",
                "A.OnAwake B.OnAwake C.OnAwake A.OnShow"},
        NavCase{"BackwardToAnAbsentNameIsFalse", "ui:showUI('A') ui:showUI('B') assert(ui:backwardTo('X') == false)",
                "A B", "A.OnAwake B.OnAwake"},
        NavCase{"BackwardRecreatesAnEvictedModule",
                "ui:showUI('A') ui:showUI('B') ui:destroyUI('B') ui:showUI('B') ui:destroyUI('A') ui:backward()", "A",
                "A.OnAwake B.OnAwake B.OnDestroy B.OnAwake A.OnDestroy A.OnAwake"},
        NavCase{"DestroyForgetsTheModule", "ui:showUI('A') ui:destroyUI('A') ui:showUI('A')", "A",
                "A.OnAwake A.OnDestroy A.OnAwake"},
        NavCase{"CountBoundsCacheAndHistory",
                "ui.MaxModuleSaveCount = 2 ui:showUI('A') ui:showUI('B') ui:getUI('A').IsEnabled = false "
                "ui:showUI('C') assert(ui:getUI('A') == nil and ui:getUI('B') ~= nil)",
                "B C", "A.OnAwake B.OnAwake C.OnAwake A.OnDestroy"},
        NavCase{"EvictionSparesEnabledModules",
                "ui.MaxModuleSaveCount = 1 ui:showUI('A') ui:showUI('B') assert(ui:getUI('A') and ui:getUI('B'))", "B",
                "A.OnAwake B.OnAwake"},
        NavCase{"HideAllLeavesKeptAndDisabled",
                "ui:addKeepShowUI('K') ui:addKeepShowUI('K') ui:showUI('K') ui:showUI('A') ui:showUI('B') "
                "ui:hideUI('B') log = {} ui:hideAllShowUI()",
                "K", "A.OnHide"},
        NavCase{"ResumeShowsTheHiddenOnce",
                "ui:addKeepShowUI('K') ui:showUI('K') ui:showUI('A') ui:hideAllShowUI() log = {} "
                "ui:resumeLastHideUI() ui:resumeLastHideUI()",
                "K", "A.OnShow"},
        NavCase{"RemovedKeepIsHiddenToo",
                "ui:addKeepShowUI('K') ui:removeKeepShowUI('K') ui:showUI('K') log = {} ui:hideAllShowUI()", "",
                "K.OnHide"},
        NavCase{"LastAndCurrentPanel",
                "assert(ui:getLastPanel() == nil and ui:getCurrentPanel() == nil) ui:showUI('A') "
                "assert(ui:getCurrentPanel() == nil) ui:showUI('B') "
                "assert(ui:getLastPanel() == 'A' and ui:getCurrentPanel() == ui:getUI('B'))",
                "A B", "A.OnAwake B.OnAwake"},
        NavCase{"GetInUIIsNeitherShownNorInTheHistory",
                "local m = ui:getInUI('A', nil) assert(m == ui:getUI('A')) assert(ui:getInUI('A', nil) == m)", "",
                "A.OnAwakeWithGameObject"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UIFixture, DestroyAllTellsEveryModuleAndKeepsShownFlagsAndKeepList) {
    for (const char* m : {"A", "B"})
        AddModule(m);
    // A is on the keep list, so hideAllShowUI hides just B. Both are still cached and both get
    // OnDestroy.
    Run("ui:addKeepShowUI('A') ui:showUI('A') ui:showUI('B') ui:hideAllShowUI() done = false "
        "ui:destroyAllUI(function() done = true end)");
    EXPECT_EQ(TakeLog(), "A.OnAwake B.OnAwake B.OnHide A.OnDestroy B.OnDestroy");
    EXPECT_EQ(ui().UIModules.Count(), 0);
    EXPECT_EQ(ui().ModuleUpdates.Count(), 0);
    EXPECT_TRUE(ui().UIModulesHistory.empty());
    // The modules, tick tables, history and hidden group are cleared, while the keep list and the
    // shown flags survive, so A still reads as active with no module behind it.
    EXPECT_FALSE(ui().hideUIGroup);
    EXPECT_EQ(ui().keepShowList, std::vector<std::string>{"A"});
    EXPECT_TRUE(ui().UIActive.at("A"));
    Run("ui:resumeLastHideUI()");
    EXPECT_EQ(TakeLog(), "") << "the hidden group went with the modules";
    auto done = [&] { return *state->GetValue("done").GetIf<bool>(); };
    // The completion callback is not called from within destroyAllUI; it needs engine frames to
    // run first.
    EXPECT_FALSE(done());
    Engine::Runtime::RunFrame(0.02f);
    Engine::Runtime::RunFrame(0.02f);
    EXPECT_TRUE(done());
}

TEST_F(UIFixture, TicksRunForShownModulesWithTheirFlags) {
    AddModule("A");
    // The third argument supplies the module's INIT_DATA. This one opts out of the frame tick but
    // takes the once-a-second tick.
    AddModule("NoTick", "", "NeedUpdate = false, NeedSecondUpdate = true");
    Run("ui:getInUI('A', nil) ui:showUI('NoTick') log = {}");
    // One step is a quarter second: RunFrame advances the clock, then Update hands out the ticks.
    // The time towards a full second is counted for the manager as a whole, so the first step
    // counts although it ticks nothing.
    auto step = [&] {
        Engine::Runtime::RunFrame(0.25f);
        ui().Update();
    };
    step();
    EXPECT_EQ(TakeLog(), "") << "a module made by getInUI is not ticked before it is shown";
    Run("ui:showUI('A') log = {}");
    step();
    step();
    EXPECT_EQ(TakeLog(), "A.Update A.Update");
    // Fourth step, 4 × 0.25 = 1.0 s. A gets its second tick on only its third step since being
    // shown, because the count was already running.
    step();
    EXPECT_EQ(TakeLog(), "A.Update A.UpdateBySecond NoTick.UpdateBySecond") << "1.0 s reached on the fourth step";
    step();
    EXPECT_EQ(TakeLog(), "A.Update") << "the second's count restarts from 0";
    // Setting a flag for a name that was never loaded must not create an entry in either tick
    // table.
    Run("ui:setModuleNeedUpdate('A', false) ui:setModuleNeedUpdate('Never', true) "
        "ui:setModuleNeedUpdateSecondById('Never', true)");
    EXPECT_FALSE(ui().ModuleUpdates.ContainsKey("Never"));
    EXPECT_FALSE(ui().ModuleUpdateSecond.ContainsKey("Never"));
    // Sixth step. With the two after it, the count that restarted at step five reaches 1.0 s again
    // on the eighth.
    step();
    Run("ui:hideUI('NoTick')");
    step();
    step();
    EXPECT_EQ(TakeLog(), "NoTick.OnHide A.UpdateBySecond") << "A's frame tick is off; NoTick is hidden";
}

TEST_F(UIFixture, UpdateBeforeInitRunsNothing) {
    AddModule("A");
    Run("ui:showUI('A') log = {}");
    // Zero marks the manager as not initialised. The 1.5 s frame would be enough for both kinds of
    // tick, so the empty log shows that Update returned early.
    ui().initCount = 0;
    Engine::Runtime::RunFrame(1.5f);
    ui().Update();
    EXPECT_EQ(TakeLog(), "");
}

TEST_F(UIFixture, ModulesMayChangeTheManagerFromTheirOwnCalls) {
    // Each of these entries re-enters the manager while it walks its books.
    AddModule("Self", "function M.OnShow() note('OnShow') ui:destroyUI('Self') end");
    AddModule("Wipe", "function M.Update() note('Update') ui:destroyAllUI() end");
    AddModule("Opener", "function M.OnDestroy() note('OnDestroy') ui:showUI('Late') end");
    AddModule("Late");
    // Hider clears IsEnabled before it calls hideAllShowUI again, so the nested walk skips it and
    // goes on to Late. Without that its OnHide would call itself over and over.
    AddModule("Hider",
              "function M.OnHide() note('OnHide') M.IsEnabled = false ui:hideAllShowUI() ui:destroyAllUI() end");
    // The first show calls OnAwake, the second OnShow, which destroys the module while showUI is
    // still working with it.
    Run("ui:showUI('Self') ui:showUI('Self')");
    EXPECT_EQ(TakeLog(), "Self.OnAwake Self.OnShow Self.OnDestroy");
    EXPECT_FALSE(ui().getUI("Self"));
    Run("ui:showUI('Opener') ui:showUI('Wipe')");
    // Wipe destroys everything in the middle of the tick walk, and Opener's OnDestroy opens Late
    // in the middle of that teardown. Late gets its OnAwake but no OnDestroy, and the second
    // Update finds nothing left to tick.
    Engine::Runtime::RunFrame(0.02f);
    ui().Update();
    ui().Update();
    EXPECT_EQ(TakeLog(),
              "Opener.OnAwake Wipe.OnAwake Opener.Update Wipe.Update Opener.OnDestroy Late.OnAwake Wipe.OnDestroy");
    EXPECT_EQ(ui().UIModules.Count(), 0) << "what opened during the teardown went with it";
    // The nested hide reaches Late and the nested teardown destroys both. The outer walk must then
    // notice that Late is already dealt with, so each OnHide appears once.
    Run("ui:showUI('Hider') ui:showUI('Late') ui:hideAllShowUI()");
    EXPECT_EQ(TakeLog(), "Hider.OnAwake Late.OnAwake Hider.OnHide Late.OnHide Hider.OnDestroy Late.OnDestroy");
    Run("ui:resumeLastHideUI()");
    EXPECT_EQ(TakeLog(), "Hider.OnShow") << "the table outlives its destruction while the group holds it";
}

TEST_F(UIFixture, AModuleGetsItsDepthOnItsObject) {
    Engine::GameObject* go = Engine::GameObject::Create("Panel");
    // The global must be set before the modules load, because their bodies read panel while the
    // file runs.
    Run("panel = Engine.GameObject.Find('Panel')");
    AddModule("A", "M.gameObject = panel", "Depth = 7");
    AddModule("Gone", "M.gameObject = panel", "Depth = 3");
    Run("ui:showUI('A')");
    // The depth from INIT_DATA ends up on a control that was not there before, together with a
    // canvas that overrides its parent's sorting and uses 7 as its order.
    ASSERT_TRUE(go->GetComponent<UIDepthControl>());
    EXPECT_EQ(go->GetComponent<UIDepthControl>()->depth(), 7);
    ASSERT_TRUE(go->GetComponent<Engine::Canvas>());
    EXPECT_TRUE(go->GetComponent<Engine::Canvas>()->overrideSorting);
    EXPECT_EQ(go->GetComponent<Engine::Canvas>()->sortingOrder, 7);
    // The script global still refers to the destroyed panel, so the next module starts with a dead
    // object in its gameObject field.
    Engine::Object::DestroyImmediate(go);
    Run("ui:showUI('Gone')"); // its object is dead: no depth, no crash
    EXPECT_TRUE(ui().getUI("Gone"));
}

struct BadCase {
    const char* name;
    const char* file; // the module file "Bad"; absent when null
    const char* script;
    const char* logged; // a logged error containing this, or "" for none
};

class BadModules : public UIFixture, public ::testing::WithParamInterface<BadCase> {};

// Shows a faulty module, checks the report, then shows the sound module A. The exact log at the
// end would differ if the faulty one had left the tick tables or cache in a state that stops later
// calls.
TEST_P(BadModules, AreReportedAndLeaveTheBooksWhole) {
    const BadCase& c = GetParam();
    if (c.file)
        loader->files["Bad"] = c.file;
    AddModule("A");
    Run(c.script);
    // An empty string is a check too: the script must then leave no logged error at all.
    if (*c.logged)
        EXPECT_TRUE(capture.Contains(c.logged)) << ::testing::PrintToString(capture.Messages());
    else
        EXPECT_EQ(capture.Count(Engine::LogType::Error), 0u) << ::testing::PrintToString(capture.Messages());
    // The manager still works afterwards.
    Run("log = {} ui:showUI('A')");
    // One full second makes both the frame tick and the second tick due in a single Update.
    Engine::Runtime::RunFrame(1.0f);
    ui().Update();
    EXPECT_EQ(TakeLog(), "A.OnAwake A.Update A.UpdateBySecond");
}

// A file that is missing, fails to run or does not return a table gives nil from showUI, while a
// table counts as a module however little it holds. FailingEntry shows that an error in OnAwake is
// logged but the module stays loaded and in the history. In EndlessReentry, IsEnabled stays true,
// so OnHide re-enters until the stack limit raises an error, which must be logged and leave the
// manager usable. WrongArgumentTypes expects no log, because those errors go to the calling
// script, where pcall takes them.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadModules,
    ::testing::Values(
        BadCase{"MissingFile", nullptr, "assert(ui:showUI('Bad') == nil) assert(ui:showUI('Bad') == nil)",
                "cannot find script file"},
        BadCase{"ReturnsNothing", "x = 1", "assert(ui:showUI('Bad') == nil) assert(ui:getUI('Bad') == nil)", ""},
        BadCase{"ReturnsANumber", "return 5", "assert(ui:showUI('Bad') == nil)", ""},
        BadCase{"SyntaxError", "return {", "assert(ui:showUI('Bad') == nil)", "[UIManager] Bad"},
        BadCase{"FailsWhileLoading", "error('at load')", "assert(ui:showUI('Bad') == nil)", "at load"},
        BadCase{"NoFunctionsAtAll", "return {}", "assert(ui:showUI('Bad')) ui:hideUI('Bad') ui:destroyUI('Bad')", ""},
        BadCase{"EntriesThatAreNotFunctions", "return {OnAwake = 5, OnShow = 'x', OnDestroy = {}}",
                "ui:showUI('Bad') ui:showUI('Bad') ui:destroyUI('Bad')", ""},
        BadCase{"FailingEntry",
                "return {OnAwake = function() error('awake failed') end, INIT_DATA = {NeedUpdate = true}}",
                "assert(ui:showUI('Bad')) assert(ui.UIModulesHistory[1] == 'Bad')", "Bad.OnAwake"},
        BadCase{"UnparsableInitData", "return {INIT_DATA = {Depth = 'deep', NeedUpdate = 'maybe'}}", "ui:showUI('Bad')",
                "解析数据失败"},
        BadCase{"EmptyInitData", "return {INIT_DATA = {NeedUpdate = ''}}", "ui:showUI('Bad')", "获取数据失败"},
        BadCase{"InitDataNotATable", "return {INIT_DATA = 3, IsEnabled = {}}", "ui:showUI('Bad') ui:hideAllShowUI()",
                "解析数据失败"},
        BadCase{"FailingMetamethods", "return setmetatable({}, {__index = function(t, k) error('no field ' .. k) end})",
                "ui:showUI('Bad') ui:hideAllShowUI() ui:resumeLastHideUI() ui:destroyUI('Bad')", "no field"},
        BadCase{"EndlessReentry",
                "return {IsEnabled = true, OnHide = function() UIManager.Instance:hideAllShowUI() end}",
                "ui:showUI('Bad') ui:hideAllShowUI()", "stack overflow"},
        BadCase{"GameObjectOfTheWrongType", "return {gameObject = 'not an object'}", "ui:showUI('Bad')", ""},
        BadCase{
            "WrongArgumentTypes", nullptr,
            "assert(not pcall(ui.showUI, ui, {})) assert(not pcall(ui.getInUI, ui, 'A', 5)) "
            "assert(not pcall(ui.destroyAllUI, ui, 5)) assert(not pcall(function() ui.MaxModuleSaveCount = 'x' end))",
            ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UIFixture, AFailingTeardownCallbackIsLogged) {
    // By the time the callback runs, the script that passed it has returned, so the error has no
    // caller to reach and has to show up in the log.
    Run("ui:destroyAllUI(function() error('callback failed') end)");
    Engine::Runtime::RunFrame(0.02f);
    Engine::Runtime::RunFrame(0.02f);
    EXPECT_TRUE(capture.Contains("callback failed"));
}

TEST_F(UIFixture, AClosedScriptStateIsNeverReached) {
    AddModule("A");
    AddModule("B");
    Run("ui:showUI('A') ui:showUI('B') ui:hideAllShowUI()");
    // From here on the manager still holds module objects whose script tables are gone. The test
    // calls it from C++, since no script can run any more.
    state->Close();
    Engine::Runtime::RunFrame(1.0f);
    ui().Update();
    ui().showUI("A");
    ui().resumeLastHideUI();
    ui().hideAllShowUI();
    // With no table left to ask, the getters fall back to false and an empty string.
    EXPECT_FALSE(ui().getUI("A")->IsEnabled());
    EXPECT_EQ(ui().getUI("A")->SelfEnum(), "");
    // The teardown must still empty the cache although no OnDestroy can be called, and a null
    // callback is accepted.
    ui().destroyAllUI(nullptr);
    EXPECT_EQ(ui().UIModules.Count(), 0);
}

TEST_F(UIFixture, ComponentsAreNeitherKeptNorTicked) {
    // This note puts the module's name before its text, so a parent named Holder is logged as
    // "Comp.Holder".
    AddModule("Comp", "function M.OnAwake(parent) note(parent and parent.gameObject.name or 'none') end");
    Engine::GameObject::Create("Holder");
    // Each call builds a new table from the same file, unlike showUI, which reuses the cached one.
    // getInComponent enters through OnAwakeWithGameObject instead of OnAwake.
    Run("holder = Engine.GameObject.Find('Holder') "
        "c1 = ui:creatComponet('Comp', holder) c2 = ui:creatComponet('Comp', nil) "
        "c3 = ui:getInComponent('Comp', holder) assert(c1 ~= c2 and c1 ~= c3)");
    EXPECT_EQ(TakeLog(), "Comp.Holder Comp.none Comp.OnAwakeWithGameObject");
    EXPECT_EQ(ui().UIModules.Count(), 0);
}

TEST_F(UIFixture, EnumNamesLookUpTheModuleFile) {
    AddModule("UILogin");
    // The table maps the enum name to the file name, and the history records the file name. An
    // unknown enum name returns nil and is mentioned in a logged message.
    ui().UIModuleEnum = UIManager::EnumTable{{"LOGIN", "UILogin"}};
    Run("assert(ui:showUIByEnumName('LOGIN') == ui:getUIByEnumName('LOGIN')) "
        "assert(ui:showUIByEnumName('NOPE') == nil)");
    EXPECT_EQ(History(), "UILogin");
    EXPECT_TRUE(capture.Contains("NOPE"));
}

TEST_F(UIFixture, TheWaitPanelIsOpenedOnceAndKeptAcrossTheTeardown) {
    AddModule("UIWait");
    ui().UIModuleEnum = UIManager::EnumTable{{"COMMON_WAIT_PANEL", "UIWait"}};
    // The common manager is a singleton that outlives a test, so a panel remembered earlier is
    // cleared here and again further down.
    UICommonManager::getInstance()->waitPanel = nullptr;
    Run("local c = UICommonManager.getInstance() c:showWaitPanel() c:hideWaitPanel()");
    // Unlike a plain first showUI, the first showWaitPanel gives both OnAwake and OnShow.
    EXPECT_EQ(TakeLog(), "UIWait.OnAwake UIWait.OnShow UIWait.OnHide");
    // The history is copied now because destroyAllUI below clears it.
    const std::string history = History();
    // Set to false by hand so that the later check can tell whether showWaitPanel writes the flag.
    ui().UIActive["UIWait"] = false;
    Run("ui:destroyAllUI() UICommonManager.getInstance():showWaitPanel()");
    EXPECT_EQ(TakeLog(), "UIWait.OnDestroy UIWait.OnShow") << "the remembered table, not a new module";
    EXPECT_FALSE(ui().UIActive.at("UIWait")) << "the panel calls leave the shown flags alone";
    EXPECT_EQ(history, "UIWait");
    UICommonManager::getInstance()->waitPanel = nullptr;
    // With the panel forgotten and the enumeration gone, there is neither a table to reuse nor a
    // name to load.
    ui().UIModuleEnum.reset();
    Run("UICommonManager.getInstance():showWaitPanel() UICommonManager.getInstance():hideWaitPanel()");
    EXPECT_EQ(TakeLog(), "") << "no panel in the enumeration: nothing to call";
}

TEST_F(UIFixture, SafeAreaPanelAndSizeAlongAnAxis) {
    auto* rect = Engine::GameObject::Create("Panel")->AddComponent<Engine::RectTransform>();
    rect->sizeDelta = {100.0f, 800.0f};
    UIManager::IphoneXAdaptive(rect);
    EXPECT_EQ(rect->sizeDelta.y, 800.0f) << "only on a notched screen";
    UIManager::IsIphoneX = true;
    // The inset takes 44 off the height, 800 - 44 = 756, and the panel moves by minus half the
    // inset on each axis: -5 and -22.
    UIManager::ScreenSafeAreaTop = {10.0f, 44.0f};
    UIManager::IphoneXAdaptive(rect);
    // A null panel is ignored.
    UIManager::IphoneXAdaptive(nullptr);
    // The flag and the inset are static, so they are put back before the checks and cannot affect
    // other tests.
    UIManager::IsIphoneX = false;
    UIManager::ScreenSafeAreaTop = {0.0f, 44.0f};
    EXPECT_EQ(rect->sizeDelta.y, 756.0f);
    EXPECT_EQ(rect->transform().localPosition().x, -5.0f);
    EXPECT_EQ(rect->transform().localPosition().y, -22.0f);
    UIManager::SetSizeWithCurrentAnchors(rect, 0, 30.0f);
    // Axis 0 is the width. Axis 2 is neither width nor height, so 99 must appear in neither size
    // below.
    UIManager::SetSizeWithCurrentAnchors(rect, 2, 99.0f);
    EXPECT_EQ(rect->sizeDelta.x, 30.0f);
    EXPECT_EQ(rect->sizeDelta.y, 756.0f);
}

TEST_F(UIFixture, InitFindsTheRootObjectsAndLaysTheCacheCanvasOverThe2DCanvas) {
    Engine::GameObject* root = Engine::GameObject::Create("UISystem");
    Engine::GameObject* canvas = Engine::GameObject::Create("2DCanvas", &root->transform());
    Engine::GameObject* cache = Engine::GameObject::Create("CacheCanvas", &root->transform());
    auto* a = canvas->AddComponent<Engine::RectTransform>();
    auto* b = cache->AddComponent<Engine::RectTransform>();
    // Size, position and scale are set before Init, which copies them to the cache canvas when it
    // runs.
    a->sizeDelta = {1334.0f, 750.0f};
    canvas->transform().SetLocalPosition({3.0f, 4.0f, 0.0f});
    canvas->transform().SetLocalScale({0.5f, 0.5f, 1.0f});
    ui().Init();
    EXPECT_EQ(ui().uiSystem.Get(), root);
    EXPECT_EQ(ui().canvas2D.Get(), canvas);
    // This scene has no object for the 3D canvas, so the reference stays null and Init carries on
    // with the rest.
    EXPECT_FALSE(ui().canvas3D.Get());
    EXPECT_EQ(b->sizeDelta.x, 1334.0f);
    EXPECT_EQ(b->sizeDelta.y, 750.0f);
    EXPECT_EQ(cache->transform().localPosition().x, 3.0f);
    EXPECT_EQ(cache->transform().localScale().x, 0.5f);
}

} // namespace
