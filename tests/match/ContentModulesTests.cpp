// The shipped controller modules of the table scene, run by their components on the
// headless engine: the camera's framing and glide, the cue following the aim, and the
// aiming input gated by the touch regions.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "core/Lua/LuaBinderCustom.h"
#include "match/camera/Trapezoid.h"
#include "match/camera/lua/CameraBinding.h"
#include "match/camera/lua/CameraController.h"
#include "match/scene/lua/CueController.h"
#include "match/scene/lua/GameRegionTouchTrigger.h"
#include "match/scene/lua/InputController.h"
#include "match/scene/lua/SceneBinding.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"
#include "tests/core/ScriptHostTestSupport.h"

namespace {

using Engine::float3;
using Engine::GameObject;

// Compares axis by axis, within 1e-4 unless the caller passes a looser eps. A failure is reported
// at these lines rather than at the caller's, so tell calls apart by the printed values.
void ExpectNear(float3 a, float3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// SetUp only registers binders and writes the module files. Each test then calls StartHost itself
// before it runs Lua or adds a controller.
class ContentModules : public CoreTest::ScriptHost {
protected:
    void SetUp() override {
        ScriptHost::SetUp();
        LuaBinderCustom::AddBinder(CameraBinding::Bind);
        LuaBinderCustom::AddBinder(SceneBinding::Bind);
        for (const char* name :
             {"LCameraController.lua", "LCueController.lua", "LInputController.lua", "LGameRegionTouchTrigger.lua"}) {
            std::ifstream in(std::string(VORU_CONTENT_DIR) + "/Lua/" + name);
            std::stringstream text;
            text << in.rdbuf();
            // A file that cannot be opened also leaves the text empty, so this catches a missing
            // module as well as an empty one. A fatal failure in SetUp keeps the test body from
            // running.
            ASSERT_FALSE(text.str().empty()) << name;
            WriteScript(name, text.str());
        }
    }
    void TearDown() override {
        // The mouse state is static. A drag cut short would otherwise leave the button held for
        // the next test.
        Engine::Input::ReleaseMouseButton(0);
        ScriptHost::TearDown();
    }
    // Evaluates a Lua expression by assigning it to the global __n and reading that back. A result
    // that is no number becomes NaN, which compares unequal to everything, so the expectation
    // using it fails.
    double Number(const std::string& expr) {
        host->LuaState->DoString("__n = " + expr);
        return host->LuaState->GetValue("__n").AsNumber().value_or(NAN);
    }
    Engine::Debug::Capture capture;
};

TEST_F(ContentModules, TheCameraFramesTheTableThenGlidesToRestFromAnImpulse) {
    Lua::LuaState& state = StartHost();
    Engine::Screen::SetResolution(1000, 1000);
    auto* go = GameObject::Create("TableCamera");
    go->AddComponent<Engine::Camera>()->fieldOfView = 40;
    auto* trap = go->AddComponent<Trapezoid>();
    trap->theta = 60;
    trap->InitWithScreen();
    trap->InitWithCamera(*go->GetComponent<Engine::Camera>());
    trap->SetTheta(60);
    go->AddComponent<CameraController>();
    state.SetGlobal("trap", trap);
    // yaw and dist are assigned without local, which makes them globals that Number can read after
    // this chunk has ended.
    state.DoString(R"(
        local cam = require("LCameraController")
        yaw, dist = cam.Frame(trap, {{x = -1, y = 0, z = -0.5}, {x = 1, y = 0, z = 0.5}, {x = 0.3, y = 0, z = 0}})
    )");
    ExpectNear(go->transform().position(), trap->markedCamPos);
    const float yaw = static_cast<float>(Number("yaw"));
    // Converts radians to degrees, then adds 360 before the remainder so that a negative angle
    // lands in 0..360: -90 becomes 270.
    EXPECT_NEAR(yaw, std::fmod(trap->markedAngleRadian * 57.29578f + 360.0f, 360.0f), 1e-3f);
    // A float widened to double and narrowed again is unchanged, so this can be an exact
    // comparison.
    EXPECT_EQ(static_cast<float>(Number("dist")), trap->markedDistance);
    ExpectNear(go->transform().eulerAngles(), {60.0f, yaw, 0.0f}, 2e-3f);

    // An impulse moves the camera along it, slower every frame, until it stops.
    const float3 start = go->transform().position();
    go->GetComponent<CameraController>()->MoveByImples({1.0f, 0.0f, 0.0f});
    Frames(1);
    const float firstStep = go->transform().position().x - start.x;
    EXPECT_NEAR(firstStep, 0.02f, 1e-5f); // one 0.02 s frame at 1 unit/s
    Frames(1);
    // The left side is the second frame's step alone: the total distance minus the first step.
    EXPECT_LT(go->transform().position().x - start.x - firstStep, firstStep);
    // 400 frames of 0.02 s are 8 s of glide. The x read afterwards must then stay exactly equal
    // over five more frames, so a camera that still creeps forward fails.
    Frames(400);
    const float rest = go->transform().position().x;
    Frames(5);
    EXPECT_EQ(go->transform().position().x, rest);
    EXPECT_EQ(go->transform().position().y, start.y);

    // The client's position ends a glide; RotateAround turns about the given axis.
    go->GetComponent<CameraController>()->MoveByImples({0.0f, 0.0f, 5.0f});
    go->GetComponent<CameraController>()->SetPositionFromClient({2.0f, 1.0f, 0.0f});
    // A glide that survived the call would show here: at 5 units/s its first frame alone would
    // move z by about 0.1.
    Frames(3);
    ExpectNear(go->transform().position(), {2.0f, 1.0f, 0.0f});
    go->GetComponent<CameraController>()->RotateAround({0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, 90.0f);
    // A quarter turn about +y takes the offset (2, 1, 0) to (0, 1, -2): +x turns to -z, while
    // height and distance from the axis are kept.
    ExpectNear(go->transform().position(), {0.0f, 1.0f, -2.0f});
    // The framing solver reports points well inside the footprint as "result < 0"; nothing else is an error.
    for (const Engine::LogEntry& e : capture.Entries())
        EXPECT_TRUE(e.type != Engine::LogType::Error || e.message == "result < 0") << e.message;
}

TEST_F(ContentModules, TheCueSitsBehindTheCueBallAlongTheAimAndHidesWithoutOne) {
    Lua::LuaState& state = StartHost();
    auto* cue = GameObject::Create("Cue");
    cue->AddComponent<CueController>();
    // The direction {0, 2} is not of unit length. The expected offset is not doubled, so the
    // length of the aim must not affect the distance.
    state.DoString(R"(
        cue = require("LCueController")
        cue.SetAim({x = 0.5, y = 0.03, z = 0}, {x = 0, z = 2}, 1)
    )");
    Frames(1);
    // Power 1 adds the whole of maxPull to the gap. Both values are read from the module, so
    // tuning them there does not break this test.
    const double back = Number("cue.tipGap + cue.maxPull");
    ExpectNear(cue->transform().position(), {0.5f, 0.03f, static_cast<float>(-back)});
    ExpectNear(cue->transform().forward(), {0.0f, 0.0f, 1.0f});
    EXPECT_TRUE(cue->activeSelf());

    // Aim along +x at zero power: at the tip gap, facing +x.
    state.DoString("cue.SetAim({x = 0, y = 0, z = 0}, {x = 3, z = 0}, 0)");
    Frames(1);
    ExpectNear(cue->transform().position(), {static_cast<float>(-Number("cue.tipGap")), 0.0f, 0.0f});
    ExpectNear(cue->transform().forward(), {1.0f, 0.0f, 0.0f});

    // No direction (or NaN): no aim, the cue hides and stays where it was.
    const float3 last = cue->transform().position();
    state.DoString("cue.SetAim({x = 0, y = 0, z = 0}, {x = 0, z = 0}, 0.5)");
    Frames(1);
    EXPECT_FALSE(cue->activeSelf());
    EXPECT_EQ(cue->transform().position(), last);
    state.DoString("cue.SetAim({x = 0, y = 0, z = 0}, {x = 0/0, z = 1}, 0.5)");
    // Read straight after SetAim with no frame in between: the NaN direction has to be dropped by
    // SetAim itself, not later by the component.
    EXPECT_TRUE(state.GetValue("cue.aim").IsNil());
    EXPECT_EQ(capture.Count(Engine::LogType::Error), 0u);
}

TEST_F(ContentModules, DragsAimOnlyOverAnEnabledRegionAndTheKeysShoot) {
    Lua::LuaState& state = StartHost();
    GameObject::Create("Input")->AddComponent<InputController>();
    // OnShoot appends to one string, so a second shot from the same key press would show up as a
    // second entry.
    state.DoString(R"(
        input = require("LInputController")
        shots = ""
        input.OnShoot = function(angle, power) shots = shots .. angle .. "@" .. power .. ";" end
    )");
    // The press, the move and the release get a frame each. The module sees the pointer move while
    // the button is held, and the next drag begins as a new press.
    auto drag = [](float fromX, float toX) {
        Engine::Input::SetMousePosition({fromX, 100.0f, 0.0f});
        Engine::Input::PressMouseButton(0);
        Frames(1);
        Engine::Input::SetMousePosition({toX, 100.0f, 0.0f});
        Frames(1);
        Engine::Input::ReleaseMouseButton(0);
        Frames(1);
    };
    drag(100.0f, 300.0f);
    EXPECT_EQ(Number("input.angle"), 0.0) << "no region enabled: no aiming";

    GameObject* regionObject = GameObject::Create("Region");
    regionObject->AddComponent<GameRegionTouchTrigger>();
    drag(100.0f, 300.0f);
    EXPECT_EQ(Number("input.angle"), 50.0); // 200 px at 0.25 degrees each
    drag(300.0f, 0.0f);
    // The drag of -300 px turns by -75 degrees: 50 - 75 = -25, which wraps to 335.
    EXPECT_EQ(Number("input.angle"), 335.0); // wraps into 0..360

    Engine::Input::PressKey(Engine::KeyCode::Space);
    Frames(1);
    Engine::Input::ReleaseKey(Engine::KeyCode::Space);
    Frames(1);
    EXPECT_EQ(state.GetValue("shots").AsText().value_or("?"), "335.0@0.5;");

    // A destroyed region no longer takes drags.
    Engine::Object::Destroy(regionObject);
    Frames(1);
    drag(0.0f, 400.0f);
    // A drag that still counted would add 400 * 0.25 = 100 degrees and wrap to 75.
    EXPECT_EQ(Number("input.angle"), 335.0);
    EXPECT_EQ(capture.Count(Engine::LogType::Error), 0u);
}

TEST_F(ContentModules, AScriptHoldingADestroyedObjectsTransformGetsAnError) {
    Lua::LuaState& state = StartHost();
    GameObject* go = GameObject::Create("Gone");
    state.SetGlobal("go", go);
    // t is a global, so the script's reference to the transform outlives this chunk and is still
    // there after the object is destroyed.
    state.DoString("t = go.transform t.position = {x = 1, y = 2, z = 3}");
    ExpectNear(go->transform().position(), {1.0f, 2.0f, 3.0f});
    Engine::Object::DestroyImmediate(go);
    EXPECT_THROW(state.DoString("local p = t.position"), Lua::LuaException);
}

} // namespace
