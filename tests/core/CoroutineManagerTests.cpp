/*
 * Checks a singleton component that runs coroutines for others, either on itself or on a component
 * given to it. Where a task was started decides who can stop it and when it ends: stopping needs
 * the same owner, and destroying the owner ends its tasks.
 */
#include <gtest/gtest.h>

#include "core/CoroutineManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "tests/platform/engine/EngineTestSupport.h"

namespace {

using Velmo::Core::CoroutineManager;
using Log = std::vector<std::string>;

// Logs before it first waits and never ends by itself, so a test has to stop it or destroy its
// owner. It keeps a plain pointer, so the log must outlive the task.
Engine::Routine Tick(Log* log, const char* tag) {
    while (true) {
        log->push_back(std::string(tag) + " " + std::to_string(Engine::Time::frameCount()));
        co_await Engine::NextFrame{};
    }
}

struct Owner : Engine::Component {};

class TaskHost : public EngineTest::EngineTest {
protected:
    Log log;
};

TEST_F(TaskHost, StartsAndStopsTasksOnItselfOrOnAGivenComponent) {
    CoroutineManager* host = CoroutineManager::Instance();
    EXPECT_EQ(host->gameObject()->name(), "Mono Singleton:Velmo.Core.CoroutineManager");
    EXPECT_TRUE(host->gameObject()->IsPersistent());
    Owner* owner = Engine::GameObject::Create("Owner")->AddComponent<Owner>();

    Engine::Coroutine mine = host->StartCoroutine(Tick(&log, "host"));
    Engine::Coroutine theirs = host->StartCoroutine(owner, Tick(&log, "owner"));
    Frames(1);
    // The frame 0 entries are there because StartCoroutine runs a task up to its first wait at
    // once; Frames(1) adds the second pair.
    EXPECT_EQ(log, (Log{"host 0", "owner 0", "host 1", "owner 1"}));

    host->StopCoroutine(theirs); // not on the host: left alone
    EXPECT_TRUE(Engine::Coroutines::IsRunning(theirs));
    host->StopCoroutine(owner, theirs);
    EXPECT_FALSE(Engine::Coroutines::IsRunning(theirs));

    // The owner's tasks end with it; the host's continue.
    Engine::Coroutine again = host->StartCoroutine(owner, Tick(&log, "owner"));
    Engine::Object::DestroyImmediate(owner->gameObject());
    EXPECT_FALSE(Engine::Coroutines::IsRunning(again));
    host->StopCoroutine(mine);
    EXPECT_FALSE(Engine::Coroutines::IsRunning(mine));
    (void)host->StartCoroutine(Tick(&log, "a"));
    (void)host->StartCoroutine(Tick(&log, "b"));
    host->StopAllCoroutines();
    // The count covers all owners, so zero also shows that nothing from the earlier steps is still
    // running.
    EXPECT_EQ(Engine::Coroutines::RunningCount(), 0);
}

} // namespace
