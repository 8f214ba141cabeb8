// The table scene's small components on the headless engine.

#include <gtest/gtest.h>

#include <string>

#include "core/Lua/LuaBinderCustom.h"
#include "match/scene/BoardCollider.h"
#include "match/scene/ChangeTableCloth.h"
#include "match/scene/Cue3DSet.h"
#include "match/scene/DisableInMode.h"
#include "match/scene/InPocketTimeController.h"
#include "match/scene/PlayAgainMenu.h"
#include "match/scene/SetLayer.h"
#include "match/scene/ShotSlider.h"
#include "match/scene/Targeting2DManager.h"
#include "match/scene/lua/GameRegionTouchTrigger.h"
#include "match/scene/lua/SceneBinding.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/MeshCollider.h"
#include "platform/engine/MeshFilter.h"
#include "platform/engine/PhysicsWorld.h"
#include "platform/engine/Transform.h"
#include "tests/core/ScriptHostTestSupport.h"

using Engine::float2;
using Engine::float3;
using Engine::GameObject;

namespace {

class SceneComponents : public EngineTest::EngineTest {};

// Follows the pad from its set-up through moving the dot to a press that opens it. The dot is
// moved in units of the pad's radius, so (1, 0) stands for the right edge of its travel.
TEST_F(SceneComponents, TheAimingPadMovesItsDotAndOpensOnAPress) {
    auto* padObject = GameObject::Create("Pad");
    auto* padRect = padObject->AddComponent<Engine::RectTransform>();
    padRect->sizeDelta = {200, 200};
    padRect->SetAnchoredPosition({300, 300, 0});
    auto* dotObject = GameObject::Create("Dot", &padObject->transform());
    auto* dot = dotObject->AddComponent<Engine::RectTransform>();
    dot->sizeDelta = {50, 50};
    dotObject->transform().SetLocalPosition({10, 0, 0});
    auto* pad = padObject->AddComponent<Targeting2DManager>();
    pad->point = dot;
    pad->SetEnabled(false);
    pad->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(pad->rectTransform.Get(), padRect);
    // Half the pad's width less half the dot's: (200 - 50) / 2 = 75, which keeps the whole dot
    // inside the pad at full travel.
    EXPECT_EQ(pad->radius, 75.0f);
    // The dot's place at start-up is picked up as the current one; the reset further down clears
    // both to zero.
    EXPECT_EQ(pad->localPosition, (float3{10, 0, 0}));
    pad->SetPointTargetingPosition({0.5f, -1, 0});
    // The input is scaled by the radius: 0.5 · 75 = 37.5 and -1 · 75 = -75.
    EXPECT_EQ(dot->transform().localPosition(), (float3{37.5f, -75, 0}));
    pad->Resset();
    EXPECT_EQ(dot->transform().localPosition(), (float3{}));
    EXPECT_EQ(pad->localPosition, (float3{}));

    // The press lands 20 units from the pad's position on each axis, well within its half-width of
    // 100, so it counts as a press on the pad.
    Engine::Input::SetMousePosition({320, 280, 0});
    Engine::Input::PressMouseButton(0);
    Frames(1);
    // The button has to stay down through the frame to be noticed, and is let go afterwards so
    // that no later test starts with it held.
    Engine::Input::ReleaseMouseButton(0);
    EXPECT_TRUE(pad->canControl);
    EXPECT_EQ(padRect->anchorMin, (float2{0.5f, 0.5f}));
    EXPECT_EQ(padRect->anchorMax, (float2{0.5f, 0.5f}));
    EXPECT_EQ(padRect->anchoredPosition(), (float3{0, -400, 0}));
    EXPECT_EQ(padRect->sizeDelta, (float2{65, 65}));
    // The opened pad is anchored to the centre, and its size of 65 at a scale of 8 covers 520
    // units.
    EXPECT_EQ(padRect->transform().localScale(), (float3{8, 8, 8}));
}

TEST_F(SceneComponents, ThePowerFillShowsWhatIsLeftEveryFrame) {
    auto* go = GameObject::Create("Power");
    auto* slider = go->AddComponent<Engine::Slider>();
    auto* fill = go->AddComponent<Engine::Image>();
    auto* power = go->AddComponent<ShotSlider>();
    power->shotSlider = slider;
    power->cueSliderImage = fill;
    slider->SetValue(0.25f);
    // The fill follows the slider when a frame runs, not when the value is set, so each new value
    // needs a frame before the check. It shows one minus the value: 0.25 leaves 0.75, and a full 1
    // leaves nothing.
    Frames(1);
    EXPECT_EQ(fill->fillAmount(), 0.75f);
    slider->SetValue(1);
    Frames(1);
    EXPECT_EQ(fill->fillAmount(), 0.0f);
}

TEST_F(SceneComponents, TheClothChooserDressesTheArenaTableOrHidesItself) {
    // Builds a chooser with six cloths whose names are the common prefix plus a colour. The list
    // is filled before the first frame because the dropdown's options are made from it then.
    auto make = [] {
        auto* go = GameObject::Create("Cloth");
        auto* chooser = go->AddComponent<ChangeTableCloth>();
        chooser->dropdown = go->AddComponent<Engine::Dropdown>();
        for (const char* n : {"Blue", "Green", "Red", "Grey", "Purple", "Black"})
            chooser->tableClothList.emplace_back(std::string(ChangeTableCloth::ClothPrefix) + n);
        return chooser;
    };
    ChangeTableCloth* hidden = make();
    Frames(1);
    EXPECT_FALSE(hidden->gameObject()->activeSelf());
    hidden->OnValueChangeToCloth(2); // changes nothing, no table
    Engine::Object::DestroyImmediate(hidden->gameObject());

    // The table is found by its object name and must exist before the chooser's first frame; the
    // chooser above had none and switched its own object off.
    auto* table = GameObject::Create("Arena_table_ZB")->AddComponent<Engine::MeshRenderer>();
    ChangeTableCloth* chooser = make();
    Frames(1);
    EXPECT_TRUE(chooser->gameObject()->activeSelf());
    Engine::Dropdown& list = *chooser->dropdown.Get();
    ASSERT_EQ(list.options.size(), 6u);
    // The option text is the material's name without the prefix.
    EXPECT_EQ(list.options[0].text, "Blue");
    // Entries count from 0, so 4 is the fifth cloth, Purple, which the table wears before anyone
    // has chosen.
    EXPECT_EQ(list.value(), 4);
    EXPECT_EQ(table->material().name, "mat_Arena_tableZB_Purple");
    // Setting the dropdown's value raises its change event, and the chooser's listener then swaps
    // the cloth.
    list.SetValue(1);
    EXPECT_EQ(table->material().name, "mat_Arena_tableZB_Green");
    table->material().name = "changed on the table";
    EXPECT_EQ(chooser->tableClothList[1].name, "mat_Arena_tableZB_Green") << "the table wears a copy";
    // Only the chooser is destroyed, and the dropdown lives on. The listener has to be gone by
    // then, or the next change would call into a destroyed component.
    Engine::Object::DestroyImmediate(chooser);
    EXPECT_TRUE(list.onValueChanged.Empty());
}

TEST_F(SceneComponents, ModeObjectsLayersAndTheCueMount) {
    struct Case {
        DesignMode mine, current;
        bool active;
    };
    for (Case c :
         {Case{DesignMode::Shot3D, DesignMode::Shot3D, true}, Case{DesignMode::Shot3D, DesignMode::Most2D, false},
          Case{DesignMode::Most2D, DesignMode::Most2D, true}}) {
        DisableInMode::curDesignMode = c.current;
        auto* go = GameObject::Create("ModeObject");
        // The object stays inactive until its mode is set, because the component compares modes
        // when it becomes active. Added to an active object, it would compare before the test had
        // set the field.
        go->SetActive(false);
        go->AddComponent<DisableInMode>()->thisInMode = c.mine;
        go->SetActive(true);
        EXPECT_EQ(go->activeSelf(), c.active);
    }
    // The current mode is static, so it is left at a known value for the tests that follow.
    DisableInMode::curDesignMode = DesignMode::Most2D;

    auto* water = GameObject::Create("Water");
    water->AddComponent<SetLayer>();
    Frames(1);
    EXPECT_EQ(water->layer, 4);

    auto* model = GameObject::Create("CueModel");
    model->transform().SetLocalPosition({1, 2, 3});
    auto* mount = model->AddComponent<Cue3DSet>();
    // The mount looks for an object named Cue3D, and none exists yet, so name and position must
    // stay as they were.
    mount->Set();
    EXPECT_EQ(model->name(), "CueModel") << "no cue: unchanged";
    EXPECT_EQ(model->transform().localPosition(), (float3{1, 2, 3}));
    auto* cue = GameObject::Create("Cue3D");
    // The cue stands away from the origin. With a local position of zero the model sits exactly on
    // the cue, and its old offset of (1, 2, 3) is dropped.
    cue->transform().SetPosition({5, 0, 0});
    mount->Set();
    EXPECT_EQ(model->name(), "Cue3DObject");
    EXPECT_EQ(model->transform().parent(), &cue->transform());
    EXPECT_EQ(model->transform().localPosition(), (float3{}));
}

// The controller counts the balls that are dropping. The first one switches to the fine step, the
// last one to finish brings the normal step back, and changes of the count in between leave the
// step alone.
TEST_F(SceneComponents, TheFineStepHoldsWhileBallsDrop) {
    using C = InPocketTimeController;
    Engine::PhysicsWorld::SetFixedDeltaTime(0.02f);
    // The count is static, so it is set to zero here and does not depend on earlier tests.
    C::useCount = 0;
    C::AddCount(); // before Init: the step before the first drop comes back
    EXPECT_EQ(Engine::PhysicsWorld::fixedDeltaTime(), 0.005f);
    C::MinusCount();
    EXPECT_EQ(Engine::PhysicsWorld::fixedDeltaTime(), 0.02f);

    C::Init();
    C::AddCount();
    C::AddCount();
    // Two drops were counted and one has ended, so one is left and the fine step has to stay.
    C::MinusCount();
    EXPECT_EQ(C::useCount, 1);
    EXPECT_EQ(Engine::PhysicsWorld::fixedDeltaTime(), 0.005f);
    C::MinusCount();
    EXPECT_EQ(Engine::PhysicsWorld::fixedDeltaTime(), 0.02f);
    // This differs from both the fine step and the 0.02 used so far, so an unwanted restore at a
    // count of 0 would be visible.
    Engine::PhysicsWorld::SetFixedDeltaTime(0.03f);
    C::MinusCount();
    C::ClearCount();
    EXPECT_EQ(C::useCount, 0);
    EXPECT_EQ(Engine::PhysicsWorld::fixedDeltaTime(), 0.03f) << "at 0 neither touches the step";
    C::AddCount();
    C::AddCount();
    // Clearing goes from two to zero at once and restores the step as the last drop would. What
    // comes back is 0.02, the step in force at Init, not the 0.03 set just before these drops.
    C::ClearCount();
    EXPECT_EQ(C::useCount, 0);
    EXPECT_EQ(Engine::PhysicsWorld::fixedDeltaTime(), 0.02f);
}

TEST_F(SceneComponents, TheCushionColliderTakesTheRenderMeshWithNormals) {
    auto* go = GameObject::Create("Cushion");
    // Kept inactive until the mesh and the collider are in place, because the cushion component
    // does its work when the object becomes active.
    go->SetActive(false);
    auto* filter = go->AddComponent<Engine::MeshFilter>();
    filter->mesh = std::make_shared<Engine::Mesh>();
    // A quad in the table plane, both triangles wound to face up, and one naming a vertex that is not there.
    filter->mesh->SetVertices({{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}});
    // The third triangle names vertex 9 of a mesh with four. It must be carried over with the
    // others but left out of the normals, where reading that vertex would go past the end.
    filter->mesh->SetTriangles({0, 1, 2, 0, 2, 3, 0, 1, 9});
    auto* collider = go->AddComponent<Engine::MeshCollider>();
    go->AddComponent<BoardCollider>();
    go->SetActive(true);
    ASSERT_TRUE(collider->sharedMesh);
    EXPECT_NE(collider->sharedMesh, filter->mesh) << "a new mesh";
    EXPECT_EQ(collider->sharedMesh->triangles(), filter->mesh->triangles());
    // One normal for each vertex. For the first triangle the edges are (0, 0, 1) and (1, 0, 1),
    // and their cross product is (0, 1, 0), straight up; the second gives the same, so shared
    // corners keep it.
    ASSERT_EQ(collider->sharedMesh->normals().size(), 4u);
    for (float3 n : collider->sharedMesh->normals())
        EXPECT_EQ(n, (float3{0, 1, 0}));

    // This object is active from the start, so the component runs as soon as it is added and finds
    // no mesh filter.
    auto* bare = GameObject::Create("Bare");
    auto* lone = bare->AddComponent<Engine::MeshCollider>();
    bare->AddComponent<BoardCollider>();
    EXPECT_FALSE(lone->sharedMesh) << "no render mesh: nothing";
}

TEST_F(SceneComponents, TheResultMenuNamesTheWinnerAndHides) {
    auto* root = GameObject::Create("Result");
    auto* menuObject = GameObject::Create("Menu", &root->transform());
    menuObject->SetActive(false);
    auto* text = GameObject::Create("Text", &root->transform())->AddComponent<Engine::Text>();
    auto* coins = GameObject::Create("Coins", &root->transform())->AddComponent<Engine::Text>();
    auto* button = GameObject::Create("Again", &root->transform())->AddComponent<Engine::RectTransform>();
    auto* result = root->AddComponent<PlayAgainMenu>();
    result->menu = menuObject;
    result->winnerTxt = text;
    result->winnerCoins = coins;
    result->playAgainButton = button;
    EXPECT_FALSE(result->wasOpened());
    // The player with id 0 is the one at this device and gets the winning text; the other id gets
    // the losing one. Showing twice also proves that the menu can be opened again after it was
    // hidden.
    for (int id : {0, 1}) {
        result->Show(Voru::Core::Rule::PlayerGameData(id));
        EXPECT_EQ(text->text(), id == 0 ? "You win" : "You lose");
        EXPECT_EQ(coins->text(), "0");
        EXPECT_TRUE(menuObject->activeSelf());
        result->Hide();
        EXPECT_FALSE(menuObject->activeSelf());
    }
    // Hiding does not clear this flag: it records that the menu has been shown at some time, not
    // that it is open now.
    EXPECT_TRUE(result->wasOpened());
    result->ShowMainPlayer(); // no match: only the button goes
    EXPECT_FALSE(button->gameObject()->activeSelf());
    EXPECT_FALSE(menuObject->activeSelf());
}

// Adds the scene's script tables to the plain script host.
class SceneScripts : public CoreTest::ScriptHost {
protected:
    void SetUp() override {
        ScriptHost::SetUp();
        // Registered after the base set-up and before the test starts the host, so that the tables
        // are there when scripts begin to run.
        LuaBinderCustom::AddBinder(SceneBinding::Bind);
    }
};

TEST_F(SceneScripts, TheTouchRegionTellsItsModuleAndTheTuningTablesAreScriptable) {
    // The module appends each call to a global string, so one comparison checks which callbacks
    // ran, in what order and for which object.
    WriteScript("LGameRegionTouchTrigger.lua", R"(
        local M = {}
        function M.Awake(go) trace = trace .. "Awake;" end
        function M.OnEnable(go) trace = trace .. "OnEnable(" .. go.name .. ");" end
        function M.OnDisable(go) trace = trace .. "OnDisable(" .. go.name .. ");" end
        return M
    )");
    StartHost();
    auto* region = GameObject::Create("Region")->AddComponent<GameRegionTouchTrigger>();
    region->SetEnabled(false);
    region->SetEnabled(true);
    // Adding the component gives Awake and the first OnEnable; switching it off and on adds one
    // pair. Awake does not run again.
    EXPECT_EQ(Trace(), "Awake;OnEnable(Region);OnDisable(Region);OnEnable(Region);");

    Lua::LuaState& state = *host->LuaState;
    // The sum touches every tuning field it names. A field that was not bound would be nil, and
    // adding nil is an error in Lua, so none can be missing unnoticed.
    state.DoString(R"(
        p = PerformanceStaticParams
        sum = p.TrailParamN + p.TrailParamA + p.TrailParamB + p.TrailParamC + p.PocketSlideRailInterval0
            + p.PocketSlideRailInterval1 + p.PocketSlideRailInterval2 + p.PocketSlideRailInterval3
            + p.PocketSlideRailInterval4 + p.PocketSlideRailInterval5 + p.SlideRailInitVelocity
        step = InPocketTimeController.targetFixedDeltaTime
        mode = DisableInMode.DesignMode.Most2D
    )");
    // The tolerance absorbs the rounding of the summed values. If the result is missing or not a
    // number, the fallback of 0 fails the check instead of throwing.
    EXPECT_NEAR(state.GetValue("sum").AsNumber().value_or(0), 10.3, 1e-5);
    EXPECT_NEAR(state.GetValue("step").AsNumber().value_or(0), 0.005, 1e-9);
    // The enum value reaches the script as an integer, and -1 stands in for a missing one because
    // no mode checked here has that value.
    EXPECT_EQ(state.GetValue("mode").AsInteger().value_or(-1), 1);
}

} // namespace
