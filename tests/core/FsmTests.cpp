#include <gtest/gtest.h>

#include <any>

#include "core/Fsm/FsmManager.h"
#include "tests/core/GameManagerTestSupport.h"

using namespace Velmo::Fsm;

namespace FsmTest {

struct Launcher {
    std::vector<std::string> log;
};

// Records its calls in the target's log; optional actions run inside Update.
class Recording : public StateBase<Launcher> {
public:
    std::function<void()> onUpdate;
    void Enter(const StateParams& p) override {
        std::string extra = p.empty() ? "" : "(" + std::any_cast<std::string>(p[0]) + ")";
        Target->log.push_back(Key + ".Enter" + extra);
    }
    void Update() override {
        Target->log.push_back(Key + ".Update");
        if (onUpdate)
            onUpdate();
    }
    void End() override { Target->log.push_back(Key + ".End"); }
};

class Fsm : public CoreTest::Registry {
protected:
    void SetUp() override {
        Registry::SetUp();
        fsm = gm->AddManager<FsmManager>();
    }
    StateMachine<Launcher>* Make(const std::string& key, Recording** a = nullptr, Recording** b = nullptr) {
        auto* m = fsm->CreateStateMachine(key, &target);
        auto sa = std::make_unique<Recording>();
        auto sb = std::make_unique<Recording>();
        if (a)
            *a = sa.get();
        if (b)
            *b = sb.get();
        m->AddState("A", std::move(sa)).AddState("B", std::move(sb));
        return m;
    }
    FsmManager* fsm = nullptr;
    Launcher target;
};

} // namespace FsmTest

using namespace FsmTest;

TEST_F(Fsm, TheDefaultKeyIsTheTypeNameAndASecondMachineForItIsRefused) {
    Engine::Debug::Capture capture;
    auto* first = fsm->CreateStateMachine(&target);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Key, "Launcher");
    EXPECT_EQ(fsm->CreateStateMachine(&target), nullptr);
    EXPECT_TRUE(capture.Contains(std::string(FsmManager::DUPLICATE_KEY_ERROR) + "Launcher"));
    EXPECT_EQ(fsm->Count(), 1u);
}

TEST_F(Fsm, ChangesRunAtOnceOrAfterTheStepsUpdates) {
    auto* m = Make("GameLauncher");
    m->ChangeState("A", false, {std::string("first")});
    m->ChangeState("A"); // same state, not forced: nothing
    m->ChangeState("A", true);
    EXPECT_EQ(target.log, (std::vector<std::string>{"A.Enter(first)", "A.End", "A.Enter"}));
    target.log.clear();

    m->ChangeStateDelay("A", true);
    m->ChangeStateDelay("B", false, {std::string("p")}); // replaces the first
    fsm->Update(1);
    EXPECT_EQ(target.log, (std::vector<std::string>{"A.Update", "A.End", "B.Enter(p)"}));
    EXPECT_EQ(m->GetCurrentStateName(), "B");
    target.log.clear();

    m->Enable = false;
    m->ChangeStateDelay("A");
    fsm->Update(2);
    EXPECT_EQ(target.log, (std::vector<std::string>{"B.End", "A.Enter"})); // no Update, the change still runs
    // An unknown state fails and leaves the current one in place.
    EXPECT_THROW(m->ChangeState("Missing"), FsmError);
    EXPECT_EQ(m->GetCurrentStateName(), "A");
}

TEST_F(Fsm, ALookupMissNamesTheClosestKeyAndAllKeys) {
    Make("GameLauncher");
    Make("Battle");
    Engine::Debug::Capture capture;
    EXPECT_THROW(fsm->GetStateMachine("Launcher"), FsmError);
    ASSERT_EQ(capture.Messages().size(), 1u);
    EXPECT_EQ(capture.Messages()[0], "[状态机] 获取状态机错误 没有找到指定key值的状态机。传入key值为:Launcher\n"
                                     "内存中最接近输入的状态机键值为:GameLauncher\n"
                                     "以下为所有状态机的键值:\nGameLauncherBattle");
    EXPECT_EQ(fsm->GetStateMachine("Battle").Key, "Battle");
}

TEST_F(Fsm, AStateThatDisposesItsMachineIsFreedAfterThePass) {
    Recording* a = nullptr;
    auto* doomed = Make("Doomed", &a);
    auto* other = fsm->CreateStateMachine("Other", &target);
    auto late = std::make_unique<Recording>();
    other->AddState("C", std::move(late));
    other->ChangeState("C");
    doomed->ChangeState("A");
    // Disposes its own machine, then keeps touching it (as a state may) and asks for
    // a change that must not run on a removed machine's behalf after the pass.
    a->onUpdate = [&] {
        doomed->Dispose();
        doomed->ChangeStateDelay("B");
        EXPECT_EQ(doomed->GetCurrentStateName(), "A");
    };
    target.log.clear();
    fsm->Update(1);
    EXPECT_EQ(fsm->Count(), 1u);
    EXPECT_THROW(fsm->GetStateMachine("Doomed"), FsmError);
    // The index loop shifts past the removed machine as the list does; the other
    // machine runs on the next step.
    fsm->Update(2);
    EXPECT_EQ(target.log.back(), "C.Update");
}

TEST_F(Fsm, MachinesCreatedDuringThePassAreReachedInIt) {
    Recording* a = nullptr;
    auto* m = Make("First", &a);
    m->ChangeState("A");
    bool made = false;
    a->onUpdate = [&] {
        if (made)
            return;
        made = true;
        auto* late = fsm->CreateStateMachine("Late", &target);
        late->AddState("L", std::make_unique<Recording>());
        late->ChangeState("L");
    };
    target.log.clear();
    fsm->Update(1);
    EXPECT_EQ(target.log, (std::vector<std::string>{"A.Update", "L.Enter", "L.Update"}));
}
