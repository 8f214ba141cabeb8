// The shot simulator's fast path (the fused contact search and the skips of resting balls)
// against the reference path (every step through the batch module's records and jobs):
// random seeded shots on random tables, each simulated both ways from the same start by the
// golden-shot simulator, the match, guide-line and evaluation simulators, must agree bit for
// bit at every sub-step (every ball's state, the list, the contact found, the generator),
// on every event, on every recorded frame and on the evaluations' answers. A difference is
// reported at its first sub-step, ball and field.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "match/TrajectoryManager.h"
#include "physics/Physics.h"
#include "physics/PhysicsStaticParams.h"
#include "physics/record/PredictionEvent.h"
#include "physics/table/PhysicsSafeArea.h"
#include "physics/table/TableDataController.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "rules/PlayModeController.h"
#include "scenes/BreakScene.h"
#include "scenes/GoldenShots.h"
#include "simulation/PhysicsPredictionAI.h"
#include "simulation/PhysicsPredictionManager.h"
#include "simulation/PhysicsPredictionTrajectory.h"
#include "tests/simulation/TestMatchDouble.h"

using namespace Voru::App;
using Engine::float2;
using Engine::float3;
using PhysicsPrediction::PhysicsPredictionBase;
using Voru::Core::Physics::BallListener;
using Voru::Core::Physics::Physics;
using Voru::Core::Rule::PlayMode;
using Voru::Core::Rule::PlayModeController;
using P = Voru::Core::Physics::PhysicsStaticParams;

namespace {

using Layout = std::vector<std::pair<int, float3>>;

// Everything a run shows, as a flat list of 32-bit words with a label for each. A digest
// trace keeps only a hash per place (a sub-step, an event), which is enough to tell that
// two runs agree; a full trace keeps every word, to name the first difference.
class Trace {
public:
    explicit Trace(bool full = false) : full_(full) {}
    void Clear(bool full) {
        full_ = full;
        words_.clear();
        fields_.clear();
        marks_.clear();
        digests_.clear();
    }
    // A place in the run: a label, and the frame when it is a step.
    void Mark(const char* where, int frame = -1) {
        if (full_) {
            marks_.push_back({words_.size(), where, frame});
        } else {
            digests_.push_back(14695981039346656037ull);
        }
    }
    void Word(const char* field, std::uint32_t w) {
        if (full_) {
            words_.push_back(w);
            fields_.push_back(field);
            return;
        }
        if (digests_.empty()) {
            digests_.push_back(14695981039346656037ull);
        }
        digests_.back() = (digests_.back() ^ w) * 1099511628211ull;
    }
    void Int(const char* field, int v) { Word(field, static_cast<std::uint32_t>(v)); }
    void Float(const char* field, float f) { Word(field, std::bit_cast<std::uint32_t>(f)); }
    void Vec(const char* field, float3 v) {
        Float(field, v.x);
        Float(field, v.y);
        Float(field, v.z);
    }
    void Quat(const char* field, Engine::quaternion q) {
        Float(field, q.x);
        Float(field, q.y);
        Float(field, q.z);
        Float(field, q.w);
    }
    void Long(const char* field, std::int64_t v) {
        Word(field, static_cast<std::uint32_t>(v));
        Word(field, static_cast<std::uint32_t>(static_cast<std::uint64_t>(v) >> 32));
    }
    // The table's safe area, whose last-test fields a step leaves as its test of the last
    // ball in play does; none when unset.
    const Voru::Core::Physics::PhysicsSafeArea* area = nullptr;

    // Every ball of the simulator, the list and the step's contact bookkeeping; with
    // stepped, the area's last-test fields too (once a step of this run has set them:
    // before, they are the previous run's); without, the pair table (cleared at the start
    // of every sub-step, filled by the reference path's gathering after that).
    void Step(const char* where, int frame, PhysicsPredictionBase& sim, bool stepped = true) {
        Mark(where, frame);
        Long("randNow", Physics::Instance().randNow);
        if (!stepped) {
            const auto& visited = sim.hasBallCollideVisited;
            for (size_t i = 0; i < visited.size(); i += 4) {
                std::uint32_t w = 0;
                for (size_t k = i; k < i + 4 && k < visited.size(); ++k) {
                    w = w << 8 | visited[k];
                }
                Word("pair table", w);
            }
        }
        if (area != nullptr && stepped) {
            Int("area outsideCount", area->outsideCount);
            std::uint32_t outside = 0;
            for (size_t i = 0; i < area->isOutside.size() && i < 32; ++i) {
                outside |= area->isOutside[i] ? std::uint32_t{1} << i : 0u;
            }
            Word("area isOutside", outside);
        }
        Int("list size", static_cast<int>(sim.NotInHoleBallsList.size()));
        for (const BallListener* b : sim.NotInHoleBallsList) {
            Int("listed id", b->ID);
        }
        Float("MinCollideTime", sim.MinCollideTime);
        Int("contact kind", (sim.HasCollideBall ? 1 : 0) | (sim.HasCollideBoundary ? 2 : 0) |
                                (sim.HasCollideCorner ? 4 : 0) | (sim.HasCollideInBoundary ? 8 : 0));
        Int("StartCollideBallIndex", sim.StartCollideBallIndex);
        Int("CollideBallIndex", sim.CollideBallIndex);
        Int("CollideBoundaryIndex", sim.CollideBoundaryIndex);
        Int("CollideCornerIndex", sim.CollideCornerIndex);
        Int("CollideInBoundaryIndex", sim.CollideInBoundaryIndex);
        for (const auto& b : sim.ballsListener) {
            Int("ID", b->ID);
            Int("flags", (b->ballIsOut ? 1 : 0) | (b->IsInSafeArea ? 2 : 0) | (b->NeedCheckCollideBall ? 4 : 0) |
                             (b->NeedCheckCollideBoundary ? 8 : 0) | (b->pengball ? 16 : 0) | (b->pengb ? 32 : 0) |
                             (b->pengj ? 64 : 0) | (b->IsSleepLastFrameEnd ? 128 : 0) | (b->lastIsSleeping ? 256 : 0) |
                             (b->isMoveToStop ? 512 : 0));
            Int("NearestPocketIndex", b->NearestPocketIndex);
            Int("NearestBoardIndex[0]", b->NearestBoardIndex[0]);
            Int("NearestBoardIndex[1]", b->NearestBoardIndex[1]);
            Vec("PhysicsPosition", b->PhysicsPosition);
            Vec("v", b->v);
            Vec("w", b->w);
            Quat("rot", b->rot);
            Float("frameMoveDistance", b->frameMoveDistance);
            Float("InHoleFrameTime", b->InHoleFrameTime);
        }
    }

    // The shot's events and, for a recording simulator, its frames.
    void End(PhysicsPredictionBase& sim, bool recorded) {
        Step("end of shot", -1, sim);
        const int count = sim.predictionEventIndex + sim.predictionEventCountPerT;
        Int("event count", count);
        for (int i = 0; i < count; ++i) {
            const auto& e = *sim.events[static_cast<size_t>(i)];
            Mark("event", i);
            Int("ballId", e.ballId);
            Int("eventType", static_cast<int>(e.eventType));
            Int("targetId", e.targetId);
            Float("deltaTime", e.deltaTime);
            Vec("ball1PhysicsPos", e.ball1PhysicsPos);
            Vec("ball1Velocity", e.ball1Velocity);
            Vec("ball1W", e.ball1W);
            Quat("ball1Rot", e.ball1Rot);
            Vec("ball2PhysicsPos", e.ball2PhysicsPos);
            Vec("ball2Velocity", e.ball2Velocity);
        }
        if (recorded) {
            Mark("recorded frames");
            Int("frameCount", sim.frameCount);
            Long("HashShot", static_cast<std::int64_t>(HashShot(sim)));
        }
    }

    bool SameDigests(const Trace& other) const { return digests_ == other.digests_; }

    // Empty when both full runs agree, else the first difference.
    static std::string FirstDifference(const Trace& fast, const Trace& reference) {
        const size_t n = std::min(fast.words_.size(), reference.words_.size());
        for (size_t i = 0; i < n; ++i) {
            if (fast.words_[i] != reference.words_[i] || fast.fields_[i] != reference.fields_[i]) {
                char buf[160];
                std::snprintf(buf, sizeof buf, "%s: fast 0x%08x, reference 0x%08x", fast.fields_[i], fast.words_[i],
                              reference.words_[i]);
                return fast.Where(i) + ", " + buf;
            }
        }
        if (fast.words_.size() != reference.words_.size()) {
            return "the runs differ in length: fast " + std::to_string(fast.words_.size()) + " words, reference " +
                   std::to_string(reference.words_.size()) + " (" + fast.Where(n) + ")";
        }
        return {};
    }

private:
    struct Place {
        size_t at;
        const char* label;
        int frame;
    };

    std::string Where(size_t word) const {
        std::string where = "start";
        size_t from = 0;
        for (const Place& m : marks_) {
            if (m.at > word) {
                break;
            }
            where = m.frame >= 0 ? std::string(m.label) + " " + std::to_string(m.frame) : m.label;
            from = m.at;
        }
        // The ball block of this place a word falls in: the 22 words from its "ID".
        for (size_t i = std::min(word + 1, fields_.size()); i-- > from && word - i < 22;) {
            if (std::string(fields_[i]) == "ID") {
                return where + ", ball " + std::to_string(words_[i]);
            }
        }
        return where;
    }

    bool full_ = false;
    std::vector<std::uint32_t> words_;
    std::vector<const char*> fields_;
    std::vector<Place> marks_;
    std::vector<std::uint64_t> digests_;
};

// Records every sub-step of a simulator into the trace through its frame-begin and collide
// slots, calling what the slots held before. Recording writes nothing of the simulator, so a
// slot that held a neutral hook (or none) gets a neutral one: the step skips with the tap
// exactly as it skips without it. A collide hook marked contactsOnly stays so: the tap then
// records nothing either without a contact flag (the next sub-step's start shows the step).
class Tap {
public:
    Tap(PhysicsPredictionBase& sim, Trace& trace)
        : sim_(sim), trace_(trace), frame_(sim._frameBeginEvent), collide_(sim._collideEvent) {
        using Base = PhysicsPredictionBase;
        if (!frame_ || frame_.target<Base::NeutralFrameBeginEvent>() != nullptr) {
            sim._frameBeginEvent = Base::NeutralFrameBeginEvent{
                [](void* self, int frameIndex) { static_cast<Tap*>(self)->FrameBegin(frameIndex); }, this};
        } else {
            sim._frameBeginEvent = [this](int frameIndex) { FrameBegin(frameIndex); };
        }
        if (const auto* neutral = collide_.target<Base::NeutralCollideEvent>(); !collide_ || neutral != nullptr) {
            contactsOnly_ = neutral != nullptr && neutral->contactsOnly;
            sim._collideEvent = Base::NeutralCollideEvent{
                [](void* self, int frameIndex, float dt) { static_cast<Tap*>(self)->Collide(frameIndex, dt); }, this,
                contactsOnly_};
        } else {
            sim._collideEvent = [this](int frameIndex, float dt) { Collide(frameIndex, dt); };
        }
    }
    ~Tap() {
        sim_._frameBeginEvent = frame_;
        sim_._collideEvent = collide_;
    }
    Tap(const Tap&) = delete;
    Tap& operator=(const Tap&) = delete;

private:
    void FrameBegin(int frameIndex) {
        trace_.Step("sub-step start of frame", frameIndex, sim_, false);
        if (frame_) {
            frame_(frameIndex);
        }
    }
    void Collide(int frameIndex, float dt) {
        if (contactsOnly_ &&
            !(sim_.HasCollideBall || sim_.HasCollideBoundary || sim_.HasCollideCorner || sim_.HasCollideInBoundary)) {
            return;
        }
        if (collide_) {
            collide_(frameIndex, dt);
        }
        trace_.Float("step", dt);
        trace_.Step("contact response of frame", frameIndex, sim_);
    }

    PhysicsPredictionBase& sim_;
    Trace& trace_;
    PhysicsPredictionBase::FrameBeginEvent frame_;
    PhysicsPredictionBase::CollideEvent collide_;
    bool contactsOnly_ = false;
};

// A two-computer test match that writes what the match simulator reports to it, and the
// balls it is handed, into the trace of the run; on the scene's table.
class TracingTestMatch : public TestMatchDouble {
public:
    Trace* trace = nullptr;
    Voru::Core::Physics::TableDataController* table = nullptr;
    int reports = 0;

    Voru::Core::Physics::TableDataController* GetTableDataController() override { return table; }
    void Report(const char* kind, const BallListener& b, const BallListener* hit, int target, bool inMove) override {
        ++reports;
        if (trace == nullptr) {
            return;
        }
        trace->Mark(kind);
        trace->Int("report target", target);
        trace->Int("report in move", inMove ? 1 : 0);
        for (const BallListener* ball : {&b, hit}) {
            if (ball != nullptr) {
                trace->Int("reported ID", ball->ID);
                trace->Vec("reported PhysicsPosition", ball->PhysicsPosition);
                trace->Vec("reported v", ball->v);
                trace->Vec("reported w", ball->w);
            }
        }
    }
};

// Runs one case both ways; setUp restores the start (table, simulators, generator) and run
// simulates the shot into the trace.
std::string Compare(const std::function<void()>& setUp, const std::function<void(Trace&)>& run) {
    // Kept from case to case so that their storage is reused.
    static Trace fast;
    static Trace reference;
    const auto both = [&](bool full) {
        fast.Clear(full);
        reference.Clear(full);
        PhysicsPredictionBase::ReferenceStepping = false;
        setUp();
        run(fast);
        PhysicsPredictionBase::ReferenceStepping = true;
        setUp();
        run(reference);
        PhysicsPredictionBase::ReferenceStepping = false;
    };
    both(false);
    if (fast.SameDigests(reference)) {
        return {};
    }
    both(true);
    const std::string diff = Trace::FirstDifference(fast, reference);
    return diff.empty() ? "the digests differ but the full traces agree (a run depends on more than its start)" : diff;
}

// Deterministic draws (std::mt19937 is fully specified; the distributions are not).
class Draw {
public:
    explicit Draw(std::uint32_t seed) : g_(seed) {}
    float Uniform(float lo, float hi) { return lo + (hi - lo) * static_cast<float>(g_() >> 8) * (1.0f / 16777216.0f); }
    int Int(int lo, int hi) { return lo + static_cast<int>(g_() % static_cast<std::uint32_t>(hi - lo + 1)); }
    std::int64_t Seed() { return static_cast<std::int64_t>(g_() % 1000000007u); }

private:
    std::mt19937 g_;
};

// A table of the cue ball and 1-15 object balls at random places: anywhere on the bed
// (against the cushions and in the pocket mouths too), or clustered, touching included.
Layout RandomLayout(Draw& d) {
    const float R = P::BallRadius;
    const int objects = d.Int(1, 15);
    const bool clustered = d.Int(0, 3) == 0;
    const float cx = d.Uniform(-0.8f, 0.8f);
    const float cz = d.Uniform(-0.3f, 0.3f);
    Layout balls;
    for (int id = 0; id <= objects; ++id) {
        for (int attempt = 0; attempt < 200; ++attempt) {
            float3 p = clustered && id > 0 ? float3{cx + d.Uniform(-0.25f, 0.25f), 0.0f, cz + d.Uniform(-0.2f, 0.2f)}
                                           : float3{d.Uniform(-1.12f, 1.12f), 0.0f, d.Uniform(-0.5f, 0.5f)};
            bool free = true;
            for (const auto& [other, q] : balls) {
                const float dx = p.x - q.x;
                const float dz = p.z - q.z;
                free = free && dx * dx + dz * dz >= 4.0f * R * R;
            }
            if (free) {
                balls.emplace_back(id, p);
                break;
            }
        }
    }
    return balls;
}

struct RandomShot {
    float3 aimAt;
    float power, tipX, tipZ, phi, deviation;
    std::int64_t seed;
};

RandomShot Shoot(Draw& d, const Layout& balls) {
    const float R = P::BallRadius;
    RandomShot s;
    // Mostly at a ball, else anywhere.
    if (balls.size() > 1 && d.Int(0, 3) != 0) {
        const float3 target = balls[static_cast<size_t>(d.Int(1, static_cast<int>(balls.size()) - 1))].second;
        s.aimAt = float3{target.x + d.Uniform(-R, R), 0.0f, target.z + d.Uniform(-R, R)};
    } else {
        s.aimAt = float3{d.Uniform(-1.1f, 1.1f), 0.0f, d.Uniform(-0.5f, 0.5f)};
    }
    s.power = d.Uniform(200.0f, 4000.0f);
    s.tipX = d.Uniform(-0.6f, 0.6f) * R;
    s.tipZ = d.Uniform(-0.6f, 0.6f) * R;
    s.phi = d.Int(0, 3) == 0 ? d.Uniform(0.0f, 0.4f) : 0.0f;
    s.deviation = d.Int(0, 3) == 0 ? d.Uniform(-1.0f, 1.0f) : 0.0f;
    s.seed = d.Seed();
    return s;
}

// A straight stroke at aim (no side spin, a little draw or follow, no deviation) with a power
// drawn from [minPower, maxPower]; the rest of the draw as Shoot's.
RandomShot StraightAt(Draw& d, float3 aim, float minPower, float maxPower) {
    RandomShot s = Shoot(d, {});
    s.aimAt = aim;
    s.power = d.Uniform(minPower, maxPower);
    s.tipX = 0.0f;
    s.tipZ = d.Uniform(-0.1f, 0.1f) * P::BallRadius;
    s.phi = 0.0f;
    s.deviation = 0.0f;
    return s;
}

// A line along the table, up to maxAngle off its axis toward either end, and the cue ball on
// it between nearEnd and 1 from the middle at the other end.
struct TableLine {
    float ux, uz;
    float3 cue;
};
TableLine LineAlongTheTable(Draw& d, float maxAngle, float nearEnd) {
    const float side = d.Int(0, 1) == 0 ? 1.0f : -1.0f;
    const float angle = d.Uniform(-maxAngle, maxAngle);
    return {side * std::cos(angle), std::sin(angle),
            float3{-side * d.Uniform(nearEnd, 1.0f), 0.0f, d.Uniform(-0.2f, 0.2f)}};
}

// A match table with the golden-shot simulator of the scene and the match manager's three
// simulators, set up as the match sets them up.
class FastPathEquivalence : public ::testing::Test {
protected:
    FastPathEquivalence() : scene(Settings()) {
        drawerObject = Engine::GameObject::Create("TrajectoryManager");
        drawerObject->AddComponent<TrajectoryManager>()->Init(16);
        manager = std::make_unique<PhysicsPrediction::PhysicsPredictionManager>();
        guide = std::make_unique<PhysicsPrediction::PhysicsPredictionTrajectory>();
        ai = std::make_unique<PhysicsPrediction::PhysicsPredictionAI>();
    }
    ~FastPathEquivalence() override {
        PhysicsPredictionBase::ReferenceStepping = false;
        P::PhysicsVersion = 0;
        PlayModeController::playMode = PlayMode::PlayerAI;
        ai.reset();
        guide.reset();
        manager.reset();
        Engine::Object::DestroyImmediate(drawerObject);
    }
    static SceneSettings Settings() {
        SceneSettings s;
        s.contentDir = VORU_CONTENT_DIR;
        return s;
    }

    // The table as laid out (the full rack when empty), every simulator re-initialised
    // from it and the generator at seed.
    void SetUpTable(const Layout& balls, std::int64_t seed) {
        if (balls.empty()) {
            scene.Rack();
        } else {
            scene.Place(balls, true);
        }
        manager->Init();
        guide->Init();
        ai->Init();
        ai->_currentTableManager = manager.get();
        manager->NotInHoleBallsList.clear();
        for (BallListener* b : scene.Live().notInHole) {
            manager->NotInHoleBallsList.push_back(manager->ballsListener[static_cast<size_t>(b->ID)].get());
        }
        if (!balls.empty()) {
            manager->gameState().tableIsOpened = false;
        }
        // The per-step scratch the previous run left on the simulators' balls: both runs
        // start from the same. The pair tables are left filled, as a step of the reference
        // path leaves them.
        for (PhysicsPredictionBase* sim :
             {&scene.Sim(), static_cast<PhysicsPredictionBase*>(manager.get()),
              static_cast<PhysicsPredictionBase*>(guide.get()), static_cast<PhysicsPredictionBase*>(ai.get())}) {
            std::fill(sim->hasBallCollideVisited.begin(), sim->hasBallCollideVisited.end(), std::uint8_t{1});
            for (auto& b : sim->ballsListener) {
                b->IsInSafeArea = false;
                b->NearestPocketIndex = -1;
                b->NearestBoardIndex = {-1, -1};
                b->NeedCheckCollideBall = true;
                b->NeedCheckCollideBoundary = true;
                b->InHoleFrameTime = 0.0f;
                b->frameMoveDistance = 0.0f;
            }
        }
        // The area's last-test fields as a test of another simulator leaves them, at a pocket:
        // a run sets them anew at its first step.
        auto& table = *scene.Game().TableDataController_;
        int pocket = -1;
        std::array<int, 2> sides{};
        table.PhysicsSafeArea.IsPointInSafeArea(table.PocketListeners[0].HoleCenter, pocket, sides);
        Physics::Instance().randNow = seed;
        Physics::Instance().randSeedAfterShot = seed;
    }

    // Every simulator on one shot; returns the first difference, naming the simulator.
    // A test match, when given, traces what it is told in each run.
    std::string CompareAll(const Layout& balls, float3 cuePos, const RandomShot& s, int which,
                           TracingTestMatch* testMatch = nullptr) {
        const float2 cue = CueVector(cuePos, s.aimAt);
        const auto setUp = [&] { SetUpTable(balls, s.seed); };
        std::string diff;
        const auto shot = [&](PhysicsPredictionBase& sim, bool recorded) {
            return [this, &sim, recorded, &s, cue, testMatch](Trace& t) {
                t.area = &scene.Table().PhysicsSafeArea;
                Prelude(sim);
                Tap tap(sim, t);
                if (testMatch != nullptr) {
                    testMatch->trace = &t;
                }
                const bool ran = sim.RunShot(s.power, s.tipX, s.tipZ, s.phi, cue, s.deviation, true, s.seed);
                if (testMatch != nullptr) {
                    testMatch->trace = nullptr;
                }
                t.Int("ran", ran ? 1 : 0);
                t.End(sim, recorded);
            };
        };
        switch (which) {
        case 0:
            diff = Compare(setUp, shot(scene.Sim(), true));
            return diff.empty() ? diff : "golden-shot simulator: " + diff;
        case 1:
            diff = Compare(setUp, shot(*manager, true));
            return diff.empty() ? diff : "match simulator: " + diff;
        case 2:
            diff = Compare(setUp, shot(*guide, true));
            return diff.empty() ? diff : "guide-line simulator: " + diff;
        case 3:
            diff = Compare(setUp, [&](Trace& t) {
                t.area = &scene.Table().PhysicsSafeArea;
                Prelude(*ai);
                Tap tap(*ai, t);
                int my = -1;
                int ene = -1;
                const auto left = ai->EvaluateAI(0, cuePos, s.power, s.tipX, s.tipZ, s.phi, cue, s.deviation, my, ene,
                                                 true, s.seed, false);
                t.Int("my", my);
                t.Int("ene", ene);
                for (const BallListener* b : left) {
                    t.Int("left id", b->ID);
                }
                t.End(*ai, false);
            });
            return diff.empty() ? diff : "EvaluateAI: " + diff;
        default:
            diff = Compare(setUp, [&](Trace& t) {
                t.area = &scene.Table().PhysicsSafeArea;
                Prelude(*ai);
                Tap tap(*ai, t);
                const int target = balls.size() > 1 ? balls[1].first : 1;
                const bool fell = ai->EvaluateTwoBall(0, cuePos, target, s.power, s.tipX, s.tipZ, s.phi, cue,
                                                      s.deviation, true, s.seed);
                t.Int("fell", fell ? 1 : 0);
                t.End(*ai, false);
            });
            return diff.empty() ? diff : "EvaluateTwoBall: " + diff;
        }
    }

    // A random shot on a random layout, in a physics version drawn too, through the simulator
    // `which` names (see CompareAll).
    std::string RandomLayoutShot(Draw& d, int which) {
        P::PhysicsVersion = d.Int(0, 1);
        const Layout balls = RandomLayout(d);
        RandomShot s = Shoot(d, balls);
        s.power = d.Uniform(1500.0f, 4000.0f);
        return CompareAll(balls, balls[0].second, s, which);
    }

    // Run before the traced shot of each simulator, in both runs.
    std::function<void(PhysicsPredictionBase&)> prelude;
    void Prelude(PhysicsPredictionBase& sim) {
        if (prelude) {
            prelude(sim);
        }
    }

    BreakScene scene;
    Engine::GameObject* drawerObject = nullptr;
    std::unique_ptr<PhysicsPrediction::PhysicsPredictionManager> manager;
    std::unique_ptr<PhysicsPrediction::PhysicsPredictionTrajectory> guide;
    std::unique_ptr<PhysicsPrediction::PhysicsPredictionAI> ai;
};

// The random cases run in blocks, each a test of its own, so that ctest spreads them over
// the cores (the sanitizer builds take minutes for the whole set). A block replays the draws
// of the cases before it: the cases are the same however they are split.
constexpr int kShots = 1200;
constexpr int kShotBlocks = 12;
constexpr int kBreaks = 40;
constexpr int kBreakBlocks = 4;

class FastPathEquivalenceShots : public FastPathEquivalence, public ::testing::WithParamInterface<int> {};
class FastPathEquivalenceBreaks : public FastPathEquivalence, public ::testing::WithParamInterface<int> {};

TEST_P(FastPathEquivalenceShots, RandomShotsOnRandomTablesGiveTheReferenceBitsInEverySimulator) {
    Engine::Debug::Capture quiet;
    Draw d(20261231);
    const int from = GetParam() * (kShots / kShotBlocks);
    const int to = from + kShots / kShotBlocks;
    int shots = 0;
    for (int i = 0; i < to; ++i) {
        P::PhysicsVersion = d.Int(0, 1);
        const Layout balls = RandomLayout(d);
        const RandomShot s = Shoot(d, balls);
        if (i < from) {
            continue;
        }
        const int which = i % 5;
        const std::string diff = CompareAll(balls, balls[0].second, s, which);
        ASSERT_TRUE(diff.empty()) << "case " << i << " (physics version " << P::PhysicsVersion << ", " << balls.size()
                                  << " balls, power " << s.power << ", seed " << s.seed << "): " << diff;
        ++shots;
    }
    EXPECT_EQ(shots, kShots / kShotBlocks);
}

TEST_P(FastPathEquivalenceBreaks, RandomBreaksOfTheFullRackGiveTheReferenceBits) {
    Engine::Debug::Capture quiet;
    Draw d(7);
    const int from = GetParam() * (kBreaks / kBreakBlocks);
    const int to = from + kBreaks / kBreakBlocks;
    for (int i = 0; i < to; ++i) {
        P::PhysicsVersion = d.Int(0, 1);
        const float3 head = scene.Table().HeadSpot;
        RandomShot s = Shoot(d, {});
        s.aimAt = float3{scene.Table().FootSpot.x, 0.0f, d.Uniform(-0.05f, 0.05f)};
        s.power = d.Uniform(2500.0f, 4500.0f);
        const float3 cuePos{head.x, 0.0f, d.Uniform(-0.3f, 0.3f)};
        if (i < from) {
            continue;
        }
        const std::string diff = CompareAll({}, cuePos, s, i % 5);
        ASSERT_TRUE(diff.empty()) << "break " << i << " (physics version " << P::PhysicsVersion << ", power " << s.power
                                  << ", seed " << s.seed << "): " << diff;
    }
}

// The fast path keeps what its tests form from the table's cushions and the ball radius:
// a simulator that meets other segments or another radius at its next shot (the same
// table storage edited in place, the radius of all physics changed) must follow them.
TEST_F(FastPathEquivalence, ShotsAfterTheCushionsOrTheRadiusChangedGiveTheReferenceBits) {
    Engine::Debug::Capture quiet;
    auto& table = *scene.Game().TableDataController_;
    const float2 cushionPoint = table.BoardListeners[0].Boards[0].P1;
    const float2 jawPoint = table.PocketListeners[1].P1;
    const float R = P::BallRadius;
    const float r_2 = P::r_2;
    const float d_2 = P::d_2;
    const struct {
        const char* change;
        std::function<void(float)> apply; // by the given amount; 0 restores
    } cases[] = {
        {"a cushion point moved",
         [&](float by) {
             table.BoardListeners[0].Boards[0].P1 = float2{cushionPoint.x, cushionPoint.y + 0.1f * by};
         }},
        {"a cushion point moved by more than the ball's reach",
         [&](float by) {
             table.BoardListeners[0].Boards[0].P1 = float2{cushionPoint.x + by, cushionPoint.y + by};
         }},
        {"a jaw point moved",
         [&](float by) {
             table.PocketListeners[1].P1 = float2{jawPoint.x + 0.1f * by, jawPoint.y};
         }},
        {"the ball radius changed",
         [&](float by) {
             P::BallRadius = by == 0.0f ? R : R * (1.0f + by);
             P::r_2 = by == 0.0f ? r_2 : P::BallRadius * P::BallRadius;
             P::d_2 = by == 0.0f ? d_2 : 4.0f * P::r_2;
         }},
    };
    Draw d(515);
    // Two-ball tables too, whose steps mostly have one ball moving and the other resting.
    Draw two(516);
    for (const auto& c : cases) {
        for (const float by : {0.0f, 0.25f, 0.0f, -0.25f, 0.0f}) {
            c.apply(by);
            for (int i = 0; i < 20; ++i) {
                const std::string diff = RandomLayoutShot(d, i % 5);
                ASSERT_TRUE(diff.empty()) << c.change << " by " << by << ", shot " << i << ": " << diff;
            }
            for (int i = 0; i < 10; ++i) {
                P::PhysicsVersion = two.Int(0, 1);
                const Layout balls = {{0, float3{two.Uniform(-1.0f, 1.0f), 0.0f, two.Uniform(-0.4f, 0.4f)}},
                                      {1, float3{two.Uniform(-1.0f, 1.0f), 0.0f, two.Uniform(-0.4f, 0.4f)}}};
                const RandomShot s = Shoot(two, balls);
                const std::string diff = CompareAll(balls, balls[0].second, s, i % 5);
                ASSERT_TRUE(diff.empty()) << c.change << " by " << by << ", two-ball shot " << i << ": " << diff;
            }
        }
    }
}

// The cue ball struck into a ball that runs on into one more on its line, the cue ball
// stopped by then (the near ball after the far one in the list): a step whose one moving
// ball meets a resting ball before it in the list.
TEST_F(FastPathEquivalence, ABallRunningIntoARestingBallBeforeItInTheListGivesTheReferenceBits) {
    Engine::Debug::Capture quiet;
    const float R = P::BallRadius;
    Draw d(1414);
    for (int i = 0; i < 400; ++i) {
        P::PhysicsVersion = d.Int(0, 1);
        // Along the table, from near one end to the far half.
        const auto [ux, uz, cue] = LineAlongTheTable(d, 0.15f, 0.7f);
        const float nearAt = 2.0f * R + d.Uniform(0.005f, 0.08f);
        const float farAt = nearAt + 2.0f * R + d.Uniform(0.5f, 1.5f);
        const float3 nearBall{cue.x + ux * nearAt, 0.0f, cue.z + uz * nearAt};
        const float3 farBall{cue.x + ux * farAt - uz * d.Uniform(-R, R), 0.0f,
                             cue.z + uz * farAt + ux * d.Uniform(-R, R)};
        const RandomShot s = StraightAt(d, nearBall, 600.0f, 1500.0f);
        const std::string diff = CompareAll({{0, cue}, {3, farBall}, {5, nearBall}}, cue, s, i % 5);
        ASSERT_TRUE(diff.empty()) << "shot " << i << " (physics version " << P::PhysicsVersion << ", power " << s.power
                                  << ", seed " << s.seed << "): " << diff;
    }
}

// The cue ball stopped short behind a ball it drives on among resting balls after it in the
// list, some on its line and some beside it within the pair tests' reach: steps whose one
// moving ball has several resting partners after it (kept or rejected four at a time), or one,
// and the resting cue ball before it.
TEST_F(FastPathEquivalence, ABallRunningAmongRestingBallsAfterItInTheListGivesTheReferenceBits) {
    Engine::Debug::Capture quiet;
    const float R = P::BallRadius;
    Draw d(1415);
    for (int i = 0; i < 300; ++i) {
        P::PhysicsVersion = d.Int(0, 1);
        const auto [ux, uz, cue] = LineAlongTheTable(d, 0.2f, 0.8f);
        const float nearAt = 2.0f * R + d.Uniform(0.003f, 0.05f);
        const int runner = d.Int(1, 4);
        Layout balls{{0, cue}, {runner, float3{cue.x + ux * nearAt, 0.0f, cue.z + uz * nearAt}}};
        const int resting = d.Int(2, 9);
        for (int id = runner + 1; id <= 15 && static_cast<int>(balls.size()) < resting + 2; ++id) {
            // Along the runner's line, up to a few diameters off it (on it for about a third).
            const float along = nearAt + d.Uniform(4.0f * R, 1.6f);
            const float off = d.Int(0, 2) == 0 ? d.Uniform(-R, R) : d.Uniform(-8.0f * R, 8.0f * R);
            const float3 p{cue.x + ux * along - uz * off, 0.0f, cue.z + uz * along + ux * off};
            bool free = p.x > -1.12f && p.x < 1.12f && p.z > -0.5f && p.z < 0.5f;
            for (const auto& [other, q] : balls) {
                const float dx = p.x - q.x;
                const float dz = p.z - q.z;
                free = free && dx * dx + dz * dz >= 4.0f * R * R;
            }
            if (free) {
                balls.emplace_back(id, p);
            }
        }
        const RandomShot s = StraightAt(d, balls[1].second, 500.0f, 1800.0f);
        // Mostly the evaluation, whose steps carry the resting balls; the others in turn.
        const std::string diff = CompareAll(balls, cue, s, i % 2 == 0 ? 3 : (i / 2) % 5);
        ASSERT_TRUE(diff.empty()) << "shot " << i << " (physics version " << P::PhysicsVersion << ", " << balls.size()
                                  << " balls, runner " << runner << ", power " << s.power << ", seed " << s.seed
                                  << "): " << diff;
    }
}

// A condition of the pair search that leaves balls out of it: they gather no pairs of their
// own, and the balls that do still meet them, before and after them in the list.
TEST_F(FastPathEquivalence, BallsLeftOutOfThePairSearchGiveTheReferenceBits) {
    Engine::Debug::Capture quiet;
    prelude = [](PhysicsPredictionBase& sim) {
        sim._checkBallCollideBallCondition = [](int, BallListener& ball) { return ball.ID % 3 != 1; };
    };
    Draw d(733);
    for (int i = 0; i < 60; ++i) {
        const std::string diff = RandomLayoutShot(d, i % 3);
        ASSERT_TRUE(diff.empty()) << "shot " << i << ": " << diff;
    }
}

// A simulator keeps what its last step left known only while nothing else runs: a shot
// after one of its own and another simulator's test of the table's safe area (which sets
// the area's last-test fields) must set those fields as the reference does.
TEST_F(FastPathEquivalence, ShotsAfterAnotherTestOfTheSafeAreaGiveTheReferenceBits) {
    Engine::Debug::Capture quiet;
    auto& table = *scene.Game().TableDataController_;
    Draw d(2718);
    for (int i = 0; i < 60; ++i) {
        P::PhysicsVersion = d.Int(0, 1);
        const Layout balls = RandomLayout(d);
        const RandomShot first = Shoot(d, balls);
        const RandomShot s = Shoot(d, balls);
        const float2 cue = CueVector(balls[0].second, first.aimAt);
        prelude = [&](PhysicsPredictionBase& sim) {
            if (&sim == ai.get()) {
                int my = 0;
                int ene = 0;
                ai->EvaluateAI(0, balls[0].second, first.power, 0.0f, 0.0f, 0.0f, cue, 0.0f, my, ene, true, first.seed,
                               false);
            } else {
                sim.RunShot(first.power, 0.0f, 0.0f, 0.0f, cue, 0.0f, true, first.seed);
            }
            int pocket = -1;
            std::array<int, 2> sides{};
            table.PhysicsSafeArea.IsPointInSafeArea(table.PocketListeners[static_cast<size_t>(i % 6)].HoleCenter,
                                                    pocket, sides);
        };
        const std::string diff = CompareAll(balls, balls[0].second, s, i % 5);
        ASSERT_TRUE(diff.empty()) << "shot " << i << ": " << diff;
    }
    prelude = nullptr;
}

// In the two-computer mode the match simulator reports every contact and capture to the
// test match, which reads the balls it is handed: the shots, the reports and the balls
// they carry are the reference's, breaks and random tables alike.
TEST_F(FastPathEquivalence, TheMatchSimulatorReportingToATestMatchGivesTheReferenceBits) {
    Engine::Debug::Capture quiet;
    auto owned = std::make_unique<TracingTestMatch>();
    TracingTestMatch& test = *owned;
    scene.Root().gameAiBattle = std::move(owned);
    test.PhysicsManager_ = &scene.Live();
    test.table = scene.Game().TableDataController_.get();
    PlayModeController::playMode = PlayMode::TwoAiBattle;
    Draw d(1414);
    for (int i = 0; i < 120; ++i) {
        P::PhysicsVersion = d.Int(0, 1);
        const bool rack = i % 8 == 0;
        const Layout balls = rack ? Layout{} : RandomLayout(d);
        RandomShot s = Shoot(d, balls);
        const float3 cuePos = rack ? scene.Table().HeadSpot : balls[0].second;
        if (rack) {
            s.aimAt = scene.Table().FootSpot;
            s.power = d.Uniform(2500.0f, 4500.0f);
        }
        const std::string diff = CompareAll(balls, cuePos, s, 1, &test);
        ASSERT_TRUE(diff.empty()) << (rack ? "break " : "shot ") << i << " (physics version " << P::PhysicsVersion
                                  << ", power " << s.power << ", seed " << s.seed << "): " << diff;
    }
    PlayModeController::playMode = PlayMode::PlayerAI;
    EXPECT_GT(test.reports, 500) << "the test match was told of the contacts";
}

INSTANTIATE_TEST_SUITE_P(Blocks, FastPathEquivalenceShots, ::testing::Range(0, kShotBlocks));
INSTANTIATE_TEST_SUITE_P(Blocks, FastPathEquivalenceBreaks, ::testing::Range(0, kBreakBlocks));

} // namespace
