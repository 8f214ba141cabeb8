/*
 * Runs the particle system and the effect components for set numbers of frames and compares
 * particles, materials and play counts with values worked out by hand. Particles resets the engine
 * and the random seed for each test; Burst adds a ParticleMove with a straight curve, so that a
 * particle's age tells where on its Bezier path it must be. Tests set the fields first, then call
 * Play or run a frame, and read the state back from the system or the materials.
 */
#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Material.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/ParticleSystemRenderer.h"
#include "platform/engine/Random.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "ui/effects/EffectLerp.h"
#include "ui/effects/ParticleAlphaChange.h"
#include "ui/effects/ParticleMove.h"
#include "ui/effects/ParticleRepeat.h"
#include "ui/effects/ParticleSystemSimulateAndPlay.h"

using namespace Engine;

namespace {

// Cubic Bezier in Bernstein form, a reference kept apart from the component's own code. It returns
// a at p = 0 and d at p = 1; b and c are the controls.
float Bezier(float p, float a, float b, float c, float d) {
    const float u = 1.0f - p;
    return u * u * u * a + 3.0f * u * u * p * b + 3.0f * u * p * p * c + p * p * p * d;
}

class Particles : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Reset();
        // A fixed seed makes the random path points the same on each run.
        Random::InitState(7);
    }
    void TearDown() override { Runtime::Reset(); }
    static void Frames(int n, float dt = 0.05f) {
        for (int i = 0; i < n; ++i)
            Runtime::RunFrame(dt);
    }
};

TEST_F(Particles, ASystemEmitsOverItsDurationAndStopsWhenItsParticlesDied) {
    auto* ps = GameObject::Create("Fx")->AddComponent<ParticleSystem>();
    ps->main.loop = false;
    ps->main.duration = 1.0f;
    ps->main.startLifetime = 0.5f;
    ps->main.maxParticles = 4;
    ps->emission.rateOverTime = 10.0f;
    ps->Play();
    Frames(4, 0.1f);
    EXPECT_EQ(ps->particleCount(), 4) << "at most maxParticles";
    // Now at 1.4 s: emission ended at 1 s, but a particle born shortly before that lives 0.5 s
    // more, to almost 1.5 s.
    Frames(10, 0.1f);
    EXPECT_TRUE(ps->isPlaying()) << "the last particles live on past the duration";
    Frames(6, 0.1f);
    EXPECT_FALSE(ps->IsAlive());
    // At this rate the number due in one frame is far outside the range of int, so it has to be
    // capped at maxParticles before any conversion.
    ps->emission.rateOverTime = 1e30f;
    ps->Play();
    Frames(1);
    EXPECT_EQ(ps->particleCount(), 4) << "a huge rate fills the system at once";
}

// A burst of 80 particles from S to E over a linear curve, two seconds each, emitted over one.
class Burst : public Particles {
protected:
    void SetUp() override {
        Particles::SetUp();
        go = GameObject::Create("Burst");
        system = go->AddComponent<ParticleSystem>();
        system->main.loop = false;
        move = go->AddComponent<ParticleMove>();
        // Slope 1 from (0, 0) to (1, 1): the curve returns its input, so the tests can use the
        // fraction of life as the path parameter.
        move->animationCurve = AnimationCurve({{0.0f, 0.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}});
        move->count = 80.0f;
        move->duration = 1.0f;
        move->startLifetime = 2.0f;
    }
    GameObject* go = nullptr;
    ParticleSystem* system = nullptr;
    ParticleMove* move = nullptr;
    const float3 S{1.0f, 2.0f, 3.0f}, E{10.0f, -4.0f, 6.0f};
};

TEST_F(Burst, ConfiguresTheSystemAndFansRingPathsAroundTheStart) {
    move->Play(S, E, nullptr);
    EXPECT_EQ(go->transform().position(), (S - float3{0.0f, 0.0f, 200.0f}));
    EXPECT_EQ(system->main.maxParticles, 80);
    EXPECT_EQ(system->emission.rateOverTime, 81.0f);
    EXPECT_EQ(system->main.startLifetime, 2.0f);
    EXPECT_TRUE(system->isPlaying());
    for (int i = 0; i < ParticleMove::kPaths; ++i) {
        const float3 c1 = move->controlPoints1()[static_cast<size_t>(i)];
        const float3 c2 = move->controlPoints2()[static_cast<size_t>(i)];
        // Control 2 is the start raised to the ring point's height; the ring point lies
        // halfway between both controls, diffY from the start across x and z.
        EXPECT_EQ(c2.x, S.x);
        EXPECT_EQ(c2.z, S.z);
        EXPECT_EQ(c1.y, c2.y);
        const float rx = (c1.x + c2.x) / 2.0f - S.x, rz = (c1.z + c2.z) / 2.0f - S.z;
        EXPECT_NEAR(std::sqrt(rx * rx + rz * rz), move->diffY, 1e-4f);
        EXPECT_GE(c1.y, S.y + move->diffY - move->yRange);
        EXPECT_LE(c1.y, S.y + move->diffY + move->yRange);
    }
}

TEST_F(Burst, ParticlesFollowTheirPathsAndPathsRepeatAfterFifty) {
    move->minSize = 0.2f;
    move->maxSize = 0.6f;
    move->Play(S, E, nullptr);
    // 0.8 s at 81 per second gives about 64 particles, and none has reached its 2 s life, so an
    // index still matches the order of emission.
    Frames(16);
    std::vector<Particle> ps;
    ASSERT_GE(system->GetParticles(ps), 60);
    // Paths are reused modulo 50: particles 50 and 59 must lie on paths 0 and 9, each at its own
    // age.
    for (int k : {0, 29, 50, 59}) {
        const Particle& p = ps[static_cast<size_t>(k)];
        const float f = (p.startLifetime - p.remainingLifetime) / 2.0f;
        const size_t j = static_cast<size_t>(k % 50);
        const float3 c1 = move->controlPoints1()[j], c2 = move->controlPoints2()[j];
        EXPECT_NEAR(p.position.x, Bezier(f, S.x, c1.x, c2.x, E.x), 1e-4f) << k;
        EXPECT_NEAR(p.position.y, Bezier(f, S.y, c1.y, c2.y, E.y), 1e-4f) << k;
        EXPECT_NEAR(p.startSize, 0.6f + f * (0.2f - 0.6f), 1e-5f) << k;
    }
}

TEST_F(Burst, SpreadPathsStartAroundTheStartAndCurveValueOneHidesTheParticle) {
    move->appearType = 1;
    move->count = 5.0f;
    move->startRandomRadius = 3.0f;
    // The curve climbs to 1 at a quarter of the life and stays there, so with a 2 s life a
    // particle arrives after 0.5 s, long before it dies.
    move->animationCurve = AnimationCurve({{0.0f, 0.0f, 4.0f, 4.0f}, {0.25f, 1.0f, 0.0f, 0.0f}});
    move->Play(S, E, nullptr);
    for (int i = 0; i < 5; ++i) {
        const float3 a = move->randomStartPoints()[static_cast<size_t>(i)];
        EXPECT_LE(length(a - S), 3.0f + 1e-5f);
        EXPECT_EQ(move->controlPoints1()[static_cast<size_t>(i)], a + move->controlDelta1);
    }
    Frames(20); // the first particles are past a quarter of their life
    std::vector<Particle> ps;
    system->GetParticles(ps);
    ASSERT_FALSE(ps.empty());
    EXPECT_EQ(ps[0].startSize, 0.0f);
    EXPECT_NEAR(ps[0].position.x, E.x, 1e-4f) << "at the end of its path";
}

TEST_F(Burst, TheCallbackGetsTwoAndTheObjectGoesWhenTheSystemIsDone) {
    std::vector<int> got;
    Ref<GameObject> alive(go);
    move->Play(S, E, [&](int v) { got.push_back(v); });
    // After 2.5 s the system is still alive, since particles emitted near 1 s live until about 3
    // s; the next 20 frames pass that point.
    Frames(50);
    EXPECT_TRUE(got.empty());
    Frames(20);
    EXPECT_EQ(got, std::vector<int>{2});
    EXPECT_FALSE(alive);
}

TEST_F(Burst, ADegenerateBurstDoesNotBreak) {
    move->duration = 0.0f;
    move->count = -3.0f;
    move->Play(S, E, nullptr);
    EXPECT_EQ(system->main.maxParticles, 0);
    Ref<GameObject> burst(go);
    Frames(3);
    EXPECT_FALSE(burst) << "nothing to fly: done at once";
    // The first object is gone by now, so a new one is needed. NaN fails every ordered comparison,
    // so a check such as count < 0 would let it through; it must still end up as no particles.
    auto* again = GameObject::Create("Again");
    auto* ps = again->AddComponent<ParticleSystem>();
    auto* nan = again->AddComponent<ParticleMove>();
    nan->count = std::nanf("");
    nan->Play(S, E, nullptr);
    EXPECT_EQ(ps->main.maxParticles, 0);
    EXPECT_EQ(ps->emission.rateOverTime, 1.0f);
    Frames(3);
}

TEST_F(Particles, ARepeatReplaysAboutEveryIntervalAndNeverSooner) {
    auto* ps = GameObject::Create("Fx")->AddComponent<ParticleSystem>();
    auto* repeat = GameObject::Create("Repeat")->AddComponent<ParticleRepeat>();
    repeat->list.emplace_back(ps);
    std::vector<float> plays;
    // 600 frames are 10 s. Gaps are a little over 2 s and the first play waits as well, so a fifth
    // would fall just outside.
    for (int i = 0; i < 600; ++i) {
        const int before = ps->playCount();
        Runtime::RunFrame(1.0f / 60.0f);
        if (ps->playCount() != before)
            plays.push_back(Time::time());
    }
    ASSERT_EQ(plays.size(), 4u);
    for (size_t i = 1; i < plays.size(); ++i) {
        EXPECT_GT(plays[i] - plays[i - 1], 2.0f);
        EXPECT_LT(plays[i] - plays[i - 1], 2.1f);
    }
}

TEST_F(Particles, AlphaFadesEveryParticleMaterialOnceAValueChanges) {
    GameObject* root = GameObject::Create("Fx");
    auto* a = GameObject::Create("A", &root->transform())->AddComponent<ParticleSystemRenderer>();
    GameObject* off = GameObject::Create("B", &root->transform());
    auto* b = off->AddComponent<ParticleSystemRenderer>();
    off->SetActive(false);
    a->material().SetColor("_TintColor", {0.2f, 0.4f, 0.6f, 0.8f});
    b->material().SetFloat("_ColorSTR", 2.0f);
    auto* fade = root->AddComponent<ParticleAlphaChange>();
    fade->alpha = 1.7f;
    Runtime::RunFrame(0.02f);
    EXPECT_EQ(fade->alpha, 1.0f);
    EXPECT_EQ(fade->alphaMatDatas.size(), 2u) << "inactive renderers too";
    EXPECT_EQ(a->material().GetColor("_TintColor").w, 0.8f);
    fade->alpha = 0.5f;
    Runtime::RunFrame(0.02f);
    // Only the alpha channel is scaled, 0.8 × 0.5 = 0.4; the material that carries _ColorSTR has
    // that strength scaled instead, 2 × 0.5 = 1.
    EXPECT_EQ(a->material().GetColor("_TintColor"), (float4{0.2f, 0.4f, 0.6f, 0.4f}));
    EXPECT_EQ(b->material().GetFloat("_ColorSTR"), 1.0f);
    // A value written from outside works as a marker: it survives until the alpha is applied
    // again, and then the result is 2 × 0.25, not 9 × 0.25.
    b->material().SetFloat("_ColorSTR", 9.0f);
    Runtime::RunFrame(0.02f);
    EXPECT_EQ(b->material().GetFloat("_ColorSTR"), 9.0f) << "the same alpha applies nothing";
    fade->SetAlpha(0.25f);
    EXPECT_EQ(b->material().GetFloat("_ColorSTR"), 0.5f) << "from the recorded value";
    fade->RefreshAllMat();
    EXPECT_EQ(b->material().GetFloat("_ColorSTR"), 2.0f);
    auto* c = GameObject::Create("C", &root->transform())->AddComponent<ParticleSystemRenderer>();
    c->material().SetColor("_TintColor", {1.0f, 1.0f, 1.0f, 0.6f});
    fade->SetAlpha(0.5f);
    EXPECT_EQ(c->material().GetColor("_TintColor").w, 0.6f) << "not recorded yet";
    // The recorded materials are at half strength here. Recording them without restoring first
    // would take 0.4 as a's base, and the effect would grow fainter with each refresh.
    fade->RefreshAllMat();
    EXPECT_EQ(a->material().GetColor("_TintColor").w, 0.8f) << "restored before recording";
    fade->SetAlpha(0.5f);
    EXPECT_FLOAT_EQ(c->material().GetColor("_TintColor").w, 0.3f) << "recorded anew";
}

TEST_F(Particles, PreWarmedSystemsPlayFromTheirSimulatedState) {
    GameObject* root = GameObject::Create("Fx");
    auto* ps = GameObject::Create("A", &root->transform())->AddComponent<ParticleSystem>();
    ps->main.startLifetime = 5.0f;
    ps->emission.rateOverTime = 10.0f;
    root->AddComponent<ParticleSystemSimulateAndPlay>();
    Runtime::RunFrame(0.02f);
    EXPECT_TRUE(ps->isPlaying());
    // 100 s simulated in advance plus the one frame. With a 5 s life at 10 per second about 50
    // particles are alive at once; one may be just born or just gone, hence the tolerance of 1
    // below.
    EXPECT_NEAR(ps->time(), 100.02f, 1e-3f);
    EXPECT_NEAR(ps->particleCount(), 50, 1);
}

TEST_F(Particles, EffectLerpBlendsOnceForEachNewValue) {
    auto* lerp = GameObject::Create("Table")->AddComponent<EffectLerp>();
    lerp->ReflectiveLayer = std::make_shared<Material>();
    lerp->Ball = std::make_shared<Material>();
    lerp->WhiteBall = std::make_shared<Material>();
    lerp->Effect = -3.0f;
    Runtime::RunFrame(0.02f);
    EXPECT_EQ(lerp->ReflectiveLayer->GetFloat("Scale"), 0.24f);
    EXPECT_EQ(lerp->ReflectiveLayer->GetFloat("CubeMapLod"), 1.0f);
    EXPECT_EQ(lerp->Ball->GetFloat("Strength"), 1.5f);
    EXPECT_EQ(lerp->WhiteBall->GetFloat("Strength"), 1.3f);
    // The 7 would be overwritten if the unchanged Effect were applied again on the next frame.
    lerp->Ball->SetFloat("Strength", 7.0f);
    Runtime::RunFrame(0.02f);
    EXPECT_EQ(lerp->Ball->GetFloat("Strength"), 7.0f) << "applied once";
    lerp->Effect = 0.5f;
    Runtime::RunFrame(0.02f);
    EXPECT_FLOAT_EQ(lerp->ReflectiveLayer->GetFloat("Alpha"), 0.135f);
    EXPECT_FLOAT_EQ(lerp->WhiteBall->GetFloat("FresnelPower"), 1.9f);
    lerp->Effect = 4.0f;
    Runtime::RunFrame(0.02f);
    EXPECT_EQ(lerp->ReflectiveLayer->GetFloat("Scale"), 10.0f);
}

} // namespace
