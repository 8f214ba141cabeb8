/*
 * Checks the small containers, object pools and singletons of the core. The pools are followed
 * through their callbacks and through pointer identity, which shows whether an object was reused
 * or newly made. Pools and singletons are static state that outlives a test, so the tests clear or
 * destroy what they count on being fresh. Those that create engine objects run on the engine
 * fixture.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/MonoSingleton.h"
#include "core/Singleton.h"
#include "core/SingletonBase.h"
#include "core/Tools/AndSearchSet.h"
#include "core/Tools/JDictionary.h"
#include "core/Tools/Locker.h"
#include "core/Tools/ReferenceVoru.h"
#include "core/Tools/SimpleObjectVoru.h"
#include "platform/engine/GameObject.h"
#include "tests/platform/engine/EngineTestSupport.h"

namespace {

TEST(JDictionary, KeepsKeysAndValuesAlignedAfterRemovingAMiddleKey) {
    JDictionary<std::string, int> d;
    d.Set("a", 1);
    d.Set("b", 2);
    d.Set("c", 3);
    d.Set("b", 20); // present: replaced in place
    EXPECT_EQ(d.Keys, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(d.Values, (std::vector<int>{1, 20, 3}));
    // Keys and Values are parallel lists, so removal must take the same position out of both and
    // leave the lookup for "c" right although its position moved from 2 to 1.
    EXPECT_TRUE(d.Remove("b"));
    EXPECT_FALSE(d.Remove("b"));
    EXPECT_EQ(d.Keys, (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(d.Values, (std::vector<int>{1, 3}));
    EXPECT_EQ(d.dic.at("c"), 1);
    EXPECT_EQ(d.Get("c"), 3);
    EXPECT_EQ(d.count, 2);
    EXPECT_THROW(d.Get("b"), std::out_of_range);
    // Add refuses a key that is present, where Set replaces its value.
    EXPECT_THROW(d.Add("a", 5), std::invalid_argument);
    d.Clear();
    EXPECT_FALSE(d.ContainsKey("a"));
    EXPECT_EQ(d.count, 0);
}

TEST(Locker, ALockTakenTwiceNeedsTwoUnlocks) {
    Locker<std::string> l;
    l.Lock("bundle");
    // Locks are counted per key: two locks and one unlock leave a count of one, so the key is
    // still locked.
    l.Lock("bundle");
    l.UnLock("bundle");
    EXPECT_TRUE(l.IsLock("bundle"));
    l.UnLock("bundle");
    EXPECT_FALSE(l.IsLock("bundle"));
    l.UnLock("bundle"); // nothing left: ignored
}

TEST(AndSearchSet, JoinsSetsAndCompressesPaths) {
    AndSearchSet s(6);
    // The joins give the sets {0, 1, 2}, {3, 4} and {5}. Which member represents a set is left
    // open, so the checks compare representatives; just the lone 5 must be its own.
    s.And(0, 1);
    s.And(1, 2);
    s.And(3, 4);
    EXPECT_EQ(s.Search(0), s.Search(2));
    EXPECT_NE(s.Search(0), s.Search(3));
    EXPECT_EQ(s.Search(5), 5);
    // Holds because Search(0) ran before: a search shortens the path it walked.
    EXPECT_EQ(s.root[0], s.Search(2)); // 0 now points straight at its representative
}

// Counts the pool's calls, so a test can tell a new object from a reused one.
struct Pooled : IReference {
    int reused = 0, collected = 0;
    void OnReuse() override { ++reused; }
    void OnCollect() override { ++collected; }
};
struct Unpooled : IReference {
    void OnReuse() override {}
    void OnCollect() override {}
};

TEST(ReferenceVoru, ReusesCollectedObjectsOldestFirst) {
    // The pools are static, so objects left by an earlier test would upset the counts below.
    ReferenceVoru::ClearAll();
    EXPECT_FALSE(ReferenceVoru::Collect(std::make_unique<Unpooled>())); // no pool for the type
    EXPECT_FALSE(ReferenceVoru::Collect(nullptr));
    auto a = ReferenceVoru::Acquire<Pooled>();
    auto b = ReferenceVoru::Acquire<Pooled>();
    // A newly made object gets no OnReuse; that call is for objects coming back out of the pool.
    EXPECT_EQ(a->reused, 0);
    // Noted before the move, which leaves a empty.
    Pooled* first = a.get();
    EXPECT_TRUE(ReferenceVoru::Collect(std::move(a)));
    EXPECT_TRUE(ReferenceVoru::Collect(std::move(b)));
    EXPECT_EQ(ReferenceVoru::IdleCount<Pooled>(), 2);
    auto again = ReferenceVoru::Acquire<Pooled>();
    EXPECT_EQ(again.get(), first);
    EXPECT_EQ(again->reused, 1);
    EXPECT_EQ(again->collected, 1);
    ReferenceVoru::ClearAll();
}

struct Ghost : Engine::Component {
    int id = 0;
};

class Pools : public EngineTest::EngineTest {};

TEST_F(Pools, SimpleObjectVoruHandsOutReturnedObjectsOldestFirst) {
    Engine::GameObject* tpl = Engine::GameObject::Create("Ghost");
    tpl->AddComponent<Ghost>();
    Engine::GameObject* parent = Engine::GameObject::Create("Ghosts");
    int made = 0;
    std::vector<std::string> calls;
    // The first callback runs once for each object made and numbers it, so made counts real
    // creations, while the other two record each hand-out and return.
    SimpleObjectVoru<Ghost> pool(
        tpl, &parent->transform(), [&](Ghost* g) { g->id = ++made; },
        [&](Ghost* g) { calls.push_back("spawn " + std::to_string(g->id)); },
        [&](Ghost* g) { calls.push_back("despawn " + std::to_string(g->id)); });
    Ghost* g1 = pool.Spawn();
    Ghost* g2 = pool.Spawn();
    Ghost* g3 = pool.Spawn();
    EXPECT_EQ(g1->transform().parent(), &parent->transform());
    // g2 goes back before g1, so the pool hands out g2 first and makes nothing new.
    pool.Despawn(g2);
    pool.Despawn(g1);
    EXPECT_EQ(pool.Spawn(), g2);
    EXPECT_EQ(pool.Spawn(), g1);
    EXPECT_EQ(made, 3);
    pool.DespawnAll();
    EXPECT_TRUE(pool.spawnList.empty());
    // Taking g2 and g1 out again put them behind g3 in the spawned list, and DespawnAll returns
    // them in that order, with g1 last.
    EXPECT_EQ(pool.voru, (std::vector<Ghost*>{g3, g2, g1}));
    EXPECT_EQ(calls.front(), "spawn 1");
    EXPECT_EQ(calls.back(), "despawn 1");
}

} // namespace

namespace CoreTest {
// The type's full name becomes part of its object's name, so it sits in a named namespace to give
// a fixed text to compare with.
struct Service : Velmo::Core::MonoSingleton<Service> {};
} // namespace CoreTest

namespace {
using CoreTest::Service;

TEST_F(Pools, MonoSingletonLivesOnAKeptObjectNamedAfterItsType) {
    Service* s = Service::Instance();
    EXPECT_EQ(Service::Instance(), s);
    Engine::GameObject* go = s->gameObject();
    EXPECT_EQ(go->name(), "Mono Singleton:CoreTest.Service");
    EXPECT_TRUE(go->IsPersistent());
    EXPECT_EQ(go->transform().localPosition(), (Engine::float3{}));
    EXPECT_EQ(go->transform().localScale(), (Engine::float3{1.0f, 1.0f, 1.0f}));
    Engine::Object::DestroyImmediate(go);
    // Existing looks without creating, so it can show that the destroyed instance was forgotten;
    // Instance then makes a new one.
    EXPECT_EQ(Service::Existing(), nullptr);
    Service* fresh = Service::Instance();
    EXPECT_NE(fresh, nullptr);
    EXPECT_EQ(Service::Instance(), fresh);
}

// The counter is atomic because the constructor may run on any of the racing threads.
struct Counted {
    static inline std::atomic<int> made{0};
    Counted() { ++made; }
};
struct PlainSingle : Velmo::Core::SingletonBase<PlainSingle> {};

TEST(Singletons, OneInstanceEvenWhenThreadsRaceForTheFirstUse) {
    struct Shared : Velmo::Core::Singleton<Shared>, Counted {};
    std::vector<std::thread> threads;
    // Sized before the threads start, so each thread writes its own element and needs no lock; the
    // joins come before the reads.
    std::vector<Shared*> seen(8);
    for (size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&, i] { seen[i] = Shared::Instance(); });
    for (auto& t : threads)
        t.join();
    for (Shared* p : seen)
        EXPECT_EQ(p, seen[0]);
    EXPECT_EQ(Counted::made, 1);
    EXPECT_EQ(PlainSingle::Instance(), PlainSingle::Instance());
}

} // namespace
