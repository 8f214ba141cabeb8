// Effects by name and id: spawning, placement, particle start, delayed destruction on
// the game clock, and the errors a caller sees.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Prefabs.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Transform.h"
#include "resources/GfxManager.h"

using Engine::float3;
using Engine::GameObject;
using Engine::ParticleSystem;

namespace {

// A bare name such as "fx_hit" is looked up in this folder. A name with a slash gets just
// "Assets/" in front.
constexpr const char* kFx = "Assets/External/Prefabs/Prefab_effect/fx_hit";

// An effect template of `objects` objects (root and children), each with a particle
// system; the last child is inactive.
void RegisterEffect(const std::string& path, int objects = 3) {
    // The count is captured by value, so the builder does not depend on this call's parameter.
    // With three objects the result is the root, an active part1 and an inactive part2; with one
    // object there is no child, and nothing is inactive.
    Engine::Prefabs::Register(path, [objects](GameObject& root) {
        root.AddComponent<ParticleSystem>();
        for (int i = 1; i < objects; ++i) {
            GameObject* c = GameObject::Create("part" + std::to_string(i), &root.transform());
            c->AddComponent<ParticleSystem>();
            if (i == objects - 1)
                c->SetActive(false);
        }
    });
}

class Gfx : public ::testing::Test {
protected:
    // Each test starts with a fresh runtime and manager, so ids begin at 0 again, and then
    // registers its two templates.
    void SetUp() override {
        Engine::Runtime::Reset();
        GfxManager::ResetInstance();
        RegisterEffect(kFx);
        RegisterEffect("Assets/Other/fx_path");
    }
    // The three hooks are static and may hold lambdas that point to objects of the test, so they
    // are emptied before the runtime is reset.
    void TearDown() override {
        GfxManager::Canvas2D = nullptr;
        GfxManager::BallTransform = nullptr;
        GfxManager::EffectsHost = nullptr;
        GfxManager::ResetInstance();
        Engine::Runtime::Reset();
    }
    // Asks for the instance on each call instead of keeping a reference, because ResetInstance
    // ends the old one.
    static GfxManager& M() { return GfxManager::Instance(); }
    // Includes inactive objects, so index 0 is the root, 1 is part1 and 2 is the inactive part2.
    static std::vector<ParticleSystem*> Systems(GameObject* go) {
        return go->GetComponentsInChildren<ParticleSystem>(true);
    }
};

} // namespace

TEST_F(Gfx, IdsCountFromZeroAndGoOnAfterAClear) {
    EXPECT_EQ(M().Play3DGfxByName("fx_hit", {}, {}, {}, false, 0.0f), 0);
    EXPECT_EQ(M().Play3DGfxByName("fx_hit", {}, {}, {}, false, 0.0f), 1);
    // Loading and playing draw their ids from the same counter.
    EXPECT_EQ(M().LoadGfxByName("fx_hit", {}, {}, {}, false, nullptr), 2);
    // A Ref reads as false once its object is destroyed, so it can be tested after the clear, when
    // the map no longer knows the id.
    Engine::Ref<GameObject> first(M().GetGfxById(0));
    M().ClearAllGfx();
    EXPECT_TRUE(M().map.empty());
    // The clear does not set the counter back, so an id kept from before cannot name a newer
    // effect.
    EXPECT_EQ(M().Play3DGfxByName("fx_hit", {}, {}, {}, false, 0.0f), 3);
    Engine::Runtime::RunFrame(0.02f);
    EXPECT_FALSE(first);
}

TEST_F(Gfx, NamesWithASlashAreTheirOwnPath) {
    // Resolves to Assets/Other/fx_path, the second template from SetUp, and not to a path in the
    // effects folder.
    const int id = M().Play3DGfxByName("Other/fx_path", {}, {}, {}, false, 0.0f);
    ASSERT_NE(M().GetGfxById(id), nullptr);
    EXPECT_EQ(M().GetGfxById(id)->name(), "fx_path(Clone)");
    // A slash means no effects folder: "Assets/" + "fx_hit/x" names nothing.
    EXPECT_THROW(M().Play3DGfxByName("External/Prefabs/Prefab_effect", {}, {}, {}, false, 0.0f), std::runtime_error);
}

TEST_F(Gfx, AnEffectThatLoadsNothingRegistersNothing) {
    EXPECT_THROW(M().Play3DGfxByName("missing", {}, {}, {}, false, 0.0f), std::runtime_error);
    EXPECT_THROW(M().LoadGfxByName("", {}, {}, {}, false, nullptr), std::runtime_error);
    EXPECT_TRUE(M().map.empty());
    // The id is used up only when the effect has been created, so a failed call leaves no gap.
    EXPECT_EQ(M().count, 0);
}

TEST_F(Gfx, WorldEffectsArePlacedScaledAndStarted) {
    const Engine::quaternion turn = Engine::EulerDegreesToQuaternion({0.0f, 90.0f, 0.0f});
    // The arguments after the name are position, scale and rotation, then whether the effect is
    // destroyed by itself and after how many seconds.
    const int id = M().Play3DGfxByName("fx_hit", float3{1.0f, 2.0f, 3.0f}, float3{2.0f, 2.0f, 2.0f}, turn, false, 0.0f);
    GameObject* go = M().GetGfxById(id);
    EXPECT_EQ(go->transform().position(), (float3{1.0f, 2.0f, 3.0f}));
    EXPECT_EQ(go->transform().localRotation(), turn);
    const auto systems = Systems(go);
    ASSERT_EQ(systems.size(), 3u);
    // The root and part1 both carry the scale on their own transform; it is not set on the root
    // alone.
    for (int i : {0, 1}) {
        EXPECT_TRUE(systems[static_cast<std::size_t>(i)]->isPlaying());
        EXPECT_EQ(systems[static_cast<std::size_t>(i)]->transform().localScale(), (float3{2.0f, 2.0f, 2.0f}));
    }
    EXPECT_FALSE(systems[2]->isPlaying()); // inactive: left alone
    EXPECT_EQ(systems[2]->transform().localScale(), (float3{1.0f, 1.0f, 1.0f}));
    // Defaults: the origin, unit scale, the template's rotation.
    GameObject* plain = M().GetGfxById(M().Play3DGfxByName("fx_hit", {}, {}, {}, false, 0.0f));
    EXPECT_EQ(plain->transform().position(), (float3{}));
    EXPECT_EQ(plain->transform().localScale(), (float3{1.0f, 1.0f, 1.0f}));
}

TEST_F(Gfx, CanvasEffectsGoUnderTheCanvasOrTheGivenParent) {
    GameObject* canvas = GameObject::Create("2DCanvas");
    // Canvas and panel are moved along different axes, so a position shows which parent was used.
    canvas->transform().SetPosition({100.0f, 0.0f, 0.0f});
    GameObject* panel = GameObject::Create("Panel");
    panel->transform().SetPosition({0.0f, 50.0f, 0.0f});

    // No canvas yet: at the scene root.
    GameObject* loose =
        M().GetGfxById(M().PlayUIGfxByName("fx_hit", float3{1.0f, 0.0f, 0.0f}, {}, {}, false, 0.0f, nullptr));
    EXPECT_EQ(loose->transform().parent(), nullptr);

    // The hook is asked when an effect is played, so installing it now affects the next effect and
    // not the one already at the root.
    GfxManager::Canvas2D = [canvas] { return &canvas->transform(); };
    GameObject* onCanvas =
        M().GetGfxById(M().PlayUIGfxByName("fx_hit", float3{1.0f, 0.0f, 0.0f}, {}, {}, false, 0.0f, nullptr));
    EXPECT_EQ(onCanvas->transform().parent(), &canvas->transform());
    // The given position is relative to the canvas: 100 + 1 = 101 on the x axis.
    EXPECT_EQ(onCanvas->transform().position(), (float3{101.0f, 0.0f, 0.0f}));

    // The canvas hook is still installed, but a parent given in the call takes precedence.
    GameObject* underPanel = M().GetGfxById(M().PlayUIGfxByName(
        "fx_hit", float3{0.0f, 1.0f, 0.0f}, float3{3.0f, 3.0f, 3.0f}, {}, false, 0.0f, &panel->transform()));
    EXPECT_EQ(underPanel->transform().parent(), &panel->transform());
    EXPECT_EQ(underPanel->transform().localPosition(), (float3{0.0f, 1.0f, 0.0f}));
    EXPECT_EQ(underPanel->transform().localScale(), (float3{3.0f, 3.0f, 3.0f}));
}

TEST_F(Gfx, EffectsOnBallsFollowTheBallAndBadIdsAreErrors) {
    GameObject* ball = GameObject::Create("Ball3");
    ball->transform().SetPosition({0.5f, 0.0f, 0.25f});
    // Knows ball 3 and returns null for other ids, which the manager has to turn into an
    // exception.
    GfxManager::BallTransform = [ball](int id) -> Engine::Transform* { return id == 3 ? &ball->transform() : nullptr; };
    const int id = M().PlayGfxOnBall("fx_hit", 3, float3{0.5f, 0.5f, 0.5f}, false, 0.0f);
    GameObject* go = M().GetGfxById(id);
    EXPECT_EQ(go->transform().parent(), &ball->transform());
    // No position is passed: the effect sits exactly on its ball.
    EXPECT_EQ(go->transform().position(), (float3{0.5f, 0.0f, 0.25f}));
    EXPECT_EQ(go->transform().localScale(), (float3{0.5f, 0.5f, 0.5f}));
    EXPECT_TRUE(Systems(go)[1]->isPlaying());
    // Unlike a world effect, one on a ball is scaled at its root, and the children keep their own
    // scale.
    EXPECT_EQ(Systems(go)[1]->transform().localScale(), (float3{1.0f, 1.0f, 1.0f})); // scale left

    for (int bad : {-1, 16})
        EXPECT_THROW(M().PlayGfxOnBall("fx_hit", bad, {}, false, 0.0f), std::out_of_range) << bad;
    // Without a hook even ball 3 cannot be found, and the error is the same as for a bad id.
    GfxManager::BallTransform = nullptr; // no match
    EXPECT_THROW(M().PlayGfxOnBall("fx_hit", 3, {}, false, 0.0f), std::out_of_range);
    // The failed calls used no id and left no entry; the one effect is from the start of the test.
    EXPECT_EQ(M().count, 1);
    EXPECT_EQ(M().map.size(), 1u);
}

TEST_F(Gfx, LoadedEffectsWaitForPlayGfxByID) {
    // The effect exists and has its id, but it is inactive and no particle system has been
    // started.
    const int id = M().LoadGfxByName("fx_hit", {}, float3{2.0f, 2.0f, 2.0f}, {}, false, nullptr);
    GameObject* go = M().GetGfxById(id);
    EXPECT_FALSE(go->activeSelf());
    EXPECT_EQ(Systems(go)[0]->playCount(), 0);
    EXPECT_EQ(Systems(go)[1]->transform().localScale(), (float3{1.0f, 1.0f, 1.0f}));
    // Activates the effect, starts its active systems and starts the countdown, so a single frame
    // of one second is enough to destroy it.
    M().PlayGfxByID(id, true, 1.0f);
    EXPECT_TRUE(go->activeSelf());
    EXPECT_TRUE(Systems(go)[0]->isPlaying());
    EXPECT_TRUE(Systems(go)[1]->isPlaying());
    Engine::Runtime::RunFrame(1.0f);
    EXPECT_EQ(M().GetGfxById(id), nullptr);
}

TEST_F(Gfx, DelayedDestructionRunsOnGameTimeWhateverHappensMeanwhile) {
    // The delay is 2 seconds. After frames of 1.0 and 0.5 the clock is at 1.5 and the effect is
    // still there; another 0.5 makes 2.0 and it is gone.
    const int id = M().Play3DGfxByName("fx_hit", {}, {}, {}, true, 2.0f);
    GameObject* go = M().GetGfxById(id);
    Engine::Runtime::RunFrame(1.0f);
    go->transform().SetPosition({5.0f, 0.0f, 0.0f});
    // The countdown must go on while the effect is inactive, so it cannot depend on the effect's
    // own object being active.
    M().SetActiveById(id, false);
    Engine::Runtime::RunFrame(0.5f);
    EXPECT_NE(M().GetGfxById(id), nullptr);
    Engine::Runtime::RunFrame(0.5f);
    EXPECT_EQ(M().GetGfxById(id), nullptr);
    EXPECT_EQ(M().map.count(id), 1u); // the entry stays, reading as none
    // Id members ignore it now, and unknown ids.
    M().PlayGfxByID(id, true, 1.0f);
    M().SetActiveById(99, true);
    M().DestroyGfxByID(99);
}

TEST_F(Gfx, DelayedDestructionRunsOnTheInstalledHost) {
    GameObject* launcher = GameObject::Create("Launcher");
    // An empty component is enough, since all it has to do is own the delayed task.
    struct Host : Engine::Component {};
    auto* host = launcher->AddComponent<Host>();
    GfxManager::EffectsHost = [host] { return host; };
    const int id = M().Play3DGfxByName("fx_hit", {}, {}, {}, true, 1.0f);
    // The host goes, and its tasks with it: the effect stays.
    Engine::Object::DestroyImmediate(launcher);
    // Twice the delay has passed, so the effect would be gone if its countdown had run anywhere
    // but on the destroyed host.
    Engine::Runtime::RunFrame(2.0f);
    EXPECT_NE(M().GetGfxById(id), nullptr);
}
