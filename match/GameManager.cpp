/*
 * Sets a match up when the scene starts, passes each frame on to its manager and takes it down on
 * disable. Awake registers the instance, installs static hooks and fills the ball counts and the
 * ball list; CreateBallViews and CreateGameManager read these later, so it has to run first.
 * CreateGameManager makes the views and then fills either game or gameAiBattle, which Start,
 * Update and OnDisable test before use. Balls, views and the playback component are held as plain
 * pointers, so ForgetBallView and ForgetPlayback have to clear them when their targets go.
 */
#include "match/GameManager.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "ai/AIParamHelper.h"
#include "match/BallDataHelper.h"
#include "match/EightBallVoruGameManager.h"
#include "match/LuckyBoomChallengeGameManager.h"
#include "match/MatchScriptCalls.h"
#include "match/MatchSounds.h"
#include "match/NineBallVoruGameManager.h"
#include "match/StarChallengeGameManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Gizmos.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Time.h"
#include "playback/Ball.h"
#include "playback/BallPath.h"
#include "playback/PhysicsManager.h"
#include "resources/GfxManager.h"
#include "resources/ResourcesManager.h"
#include "rules/BaseGameLogic.h"
#include "rules/PlayModeController.h"
#include "ui/motion/CircularTimeController.h"

GameManager::GameManager() = default;
GameManager::~GameManager() = default;

void GameManager::Awake() {
    // A second scene root stops here: the first one's registration and hooks stay in place.
    if (instance_ != nullptr) {
        return;
    }
    instance_ = this;
    // Both hooks are static functions that look instance_ up on each call, so they can stay
    // installed after OnDestroy: they then answer null and false.
    GfxManager::BallTransform = BallTransform;
    CircularTimeController::MainPlayerHasTurn = MainPlayerHasTurn;
    IPredictionSceneRoot::SetCurrent(this);
    IPlaybackSceneRoot::SetCurrent(this);
    Engine::Application::SetTargetFrameRate(60);

    using Voru::Core::Rule::BaseGameLogic;
    // These counts must be set before CreateBallViews, whose loop runs to BallCount and switches
    // from common to barrier balls at CommonBallCount.
    BaseGameLogic::CommonBallCount = BallDataHelper::GetCommonBallCount();
    BaseGameLogic::BarrierBallCount = BallDataHelper::GetBarrierBallCount();
    BaseGameLogic::BallCount = BaseGameLogic::CommonBallCount + BaseGameLogic::BarrierBallCount;
    ballPath = std::make_unique<Velmo::Voru::BallPath>();
    if (physicsManager != nullptr) {
        physicsManager->CreateBallListeners();
        // The entries point at objects that ballsListener owns; their order makes the index the
        // ball id.
        balls.clear();
        for (const auto& ball : physicsManager->ballsListener) {
            balls.push_back(ball.get());
        }
        // Links only views the scene handed over itself. Views made from templates do not exist
        // yet and get their listener in CreateBallViews.
        for (size_t i = 0; i < ballViews.size() && i < physicsManager->ballsListener.size(); ++i) {
            if (ballViews[i] != nullptr) {
                ballViews[i]->listener = physicsManager->ballsListener[i].get();
            }
        }
    }
    Voru::Core::AI::AIParamHelper::InitConfig();
    // What the app changed before the match (the table, the switches) reaches the disk; a
    // failed save is logged by the store and keeps the values in memory.
    Engine::PlayerPrefs::Save();
}

void GameManager::OnDrawGizmos() {
    if (!game || !game->TableDataController_)
        return;
    const std::vector<Engine::float3>& area = game->TableDataController_->PhysicsTableArea;
    if (area.size() < 2)
        return;
    // Draws the open edges; the last point is joined to the first below. With 4 points the loop
    // draws 0-1, 1-2 and 2-3, then the closing line draws 3-0.
    for (size_t i = 0; i + 1 < area.size(); ++i) {
        Engine::Gizmos::color = i == 0 ? Engine::Color{1, 0, 0, 1} : Engine::Color{1, 1, 1, 1};
        Engine::Gizmos::DrawLine(area[i], area[i + 1]);
    }
    Engine::Gizmos::DrawLine(area.back(), area.front());
}

void GameManager::Start() {
    using Voru::Core::Rule::PlayMode;
    using Voru::Core::Rule::PlayModeController;
    // Skipped when a caller has already set the match up through CreateGameManager.
    if (!game && !gameAiBattle) {
        try {
            CreateGameManager();
        } catch (const std::exception& e) {
            Engine::Debug::LogError(e.what());
            return;
        }
    }
    if (!IsTwoAiBattle()) {
        MatchScriptCalls::Call("GameLogicManager.OnAwake");
    }
    // Custom and online matches get their first round from the scripts.
    if (game && !IsTwoAiBattle() && !PlayModeController::isOnLine() &&
        PlayModeController::playMode != PlayMode::Custom) {
        game->StartRound(true);
        MatchSounds::Play("sfx_rack");
    }
    // Unlike OnAwake and OnClose, this call is made in the two-computer match too.
    MatchScriptCalls::Call("GameLogicManager.OnStart");
}

bool GameManager::IsTwoAiBattle() {
    return Voru::Core::Rule::PlayModeController::playMode == Voru::Core::Rule::PlayMode::TwoAiBattle;
}

namespace {

// The manager of a rule type; the rule types without one of their own play on eight-ball's.
std::unique_ptr<BaseVoruGameManager> ForRuleType(Voru::Core::Rule::RuleType rule) {
    using Voru::Core::Rule::RuleType;
    switch (rule) {
    case RuleType::NineBall:
        return std::make_unique<NineBallVoruGameManager>();
    case RuleType::LuckyBoomChallenge:
        return std::make_unique<LuckyBoomChallengeGameManager>();
    case RuleType::StarChallenge:
        return std::make_unique<StarChallengeGameManager>();
    default:
        return std::make_unique<EightBallVoruGameManager>();
    }
}

} // namespace

void GameManager::CreateBallViews() {
    using BallVoru::Mechanics::Ball;
    using Voru::Core::Rule::BaseGameLogic;
    // Runs at most once to success. With no templates, whatever the scene put in ballViews stays
    // untouched.
    if (viewsMade_ || ballObjects.empty()) {
        return;
    }
    const std::string barrierName = MatchScriptCalls::CallForText("GameLogicManager.GetBarrierBallName")
                                        .value_or(std::string(DefaultBarrierBallName));
    const std::string barrierPath = std::string(BarrierBallFolder) + barrierName;
    Engine::Transform* parent = GetBallsRoot();
    Engine::GameObject* shadows = shadowRoot.Get();
    Engine::GameObject* highlights = highlightRoot.Get();
    // Views collect in this local list and reach ballViews only once every one exists, so a
    // failure leaves the member as it was.
    std::vector<Ball*> views;
    // Nothing half made stays behind: the views so far go with the error.
    auto fail = [&views](const std::string& why) {
        for (Ball* view : views) {
            Engine::Object::DestroyImmediate(view->gameObject());
        }
        throw std::runtime_error("[GameManager] " + why + "; no match");
    };
    for (int i = 0; i < BaseGameLogic::BallCount; ++i) {
        const auto id = static_cast<size_t>(i);
        Ball* view = nullptr;
        // Common balls take the low ids and barrier balls follow. With 16 common and 2 barrier
        // balls, ids 0 to 15 are copied from templates and ids 16 and 17 are loaded.
        if (i < BaseGameLogic::CommonBallCount) {
            // An id past the template list and a template destroyed since both give null, and so
            // the same error.
            Ball* original = id < ballObjects.size() ? ballObjects[id].Get() : nullptr;
            if (original == nullptr) {
                fail("no ball template for ball " + std::to_string(i));
            }
            view = Engine::GameObject::Instantiate(*original->gameObject(), parent)->GetComponent<Ball>();
            view->ballNumber = i;
        } else {
            Engine::GameObject* object = ResourcesManager::LoadAsset(barrierPath);
            view = object != nullptr ? object->GetComponent<Ball>() : nullptr;
            if (view == nullptr) {
                // This object is not in views yet, so the clean-up in fail would miss it; it has
                // to be destroyed here first.
                if (object != nullptr) {
                    Engine::Object::DestroyImmediate(object);
                }
                fail("the barrier ball template " + barrierPath + " did not load");
            }
            object->transform().SetParent(parent);
            // Barrier balls all share the number -1; they are told apart by id, which is still the
            // index.
            view->ballNumber = -1;
        }
        views.push_back(view);
        view->id = i;
        view->shadowRoot = shadows != nullptr ? &shadows->transform() : nullptr;
        view->highlightRoot = highlights != nullptr ? &highlights->transform() : nullptr;
        // Null when there is no playback component or it has fewer balls than the rules count.
        view->listener = physicsManager != nullptr && id < physicsManager->ballsListener.size()
                             ? physicsManager->ballsListener[id].get()
                             : nullptr;
    }
    ballViews = std::move(views);
    // Set only after success, so a call after a failed one tries again from the start.
    viewsMade_ = true;
}

void GameManager::CreateGameManager() {
    using Voru::Core::Rule::PlayMode;
    using Voru::Core::Rule::PlayModeController;
    // Comes first because a match manager's set-up works on the views; if it throws, no manager is
    // created.
    CreateBallViews();
    if (PlayModeController::playMode == PlayMode::TwoAiBattle) {
        if (TestMatchFactory) {
            // Set before it initialises: its simulators find the test match on the scene root.
            gameAiBattle = TestMatchFactory();
            gameAiBattle->Initialize(balls);
            gameAiBattle->RequestAiDataFromServer();
            return;
        }
        Engine::Debug::LogError("[GameManager] no test-match manager is installed; the mode plays on the base manager");
        // This fallback goes into game, not gameAiBattle, although the mode is still TwoAiBattle.
        // Start therefore has to test the mode as well as the pointer before starting a round.
        game = std::make_unique<BaseVoruGameManager>();
    } else {
        game = ForRuleType(PlayModeController::ruleType);
    }
    // The manager is already stored in game, so GetGame and GetPlaybackGame return it while it
    // initialises.
    game->Initialize(balls);
}

Voru::Core::Physics::BallType GameManager::GetBallType(int ballId) const {
    if (ballId >= 0 && static_cast<size_t>(ballId) < balls.size() && balls[static_cast<size_t>(ballId)] != nullptr) {
        return balls[static_cast<size_t>(ballId)]->Type;
    }
    // Without a live ball the type follows from the id alone: 0 is the cue ball and any other id,
    // negative ones included, is common. Barrier is reported only from a live ball.
    return ballId == 0 ? Voru::Core::Physics::BallType::Cue : Voru::Core::Physics::BallType::Common;
}

Engine::Transform* GameManager::GetBallsRoot() {
    Engine::GameObject* object = ballsRoot.Get();
    return object != nullptr ? &object->transform() : nullptr;
}

void GameManager::ForgetBallView(BallVoru::Mechanics::Ball& view) {
    // The slot is nulled, not erased, to keep index equal to ball id: with ball 3 gone, ball 4 is
    // still at index 4. Readers of ballViews must expect null entries.
    std::replace(ballViews.begin(), ballViews.end(), &view, static_cast<BallVoru::Mechanics::Ball*>(nullptr));
    for (BaseVoruGameManager* m : {game.get(), gameAiBattle.get()}) {
        if (m != nullptr) {
            m->ForgetBallView(view);
        }
    }
}

void GameManager::ForgetPlayback(BallVoru::Mechanics::PhysicsManager& playback) {
    // Another component leaves this link alone, but the managers are told either way and decide
    // for themselves.
    if (physicsManager == &playback) {
        physicsManager = nullptr;
    }
    for (BaseVoruGameManager* m : {game.get(), gameAiBattle.get()}) {
        if (m != nullptr) {
            m->ForgetPlayback(playback);
        }
    }
}

void GameManager::Update() {
    if (game) {
        game->OnUpdate(Engine::Time::deltaTime());
    }
    if (gameAiBattle) {
        gameAiBattle->OnUpdate(Engine::Time::deltaTime());
    }
}

void GameManager::OnDisable() {
    if (game) {
        // The manager shuts down while game still points to it, and is destroyed only afterwards.
        game->OnDisable();
        game.reset();
    }
    if (gameAiBattle) {
        gameAiBattle->OnDisable();
        gameAiBattle.reset();
    }
    if (!IsTwoAiBattle()) {
        // Sent after the managers are gone, so a script that asks for the match from this call
        // finds none.
        MatchScriptCalls::Call("GameLogicManager.OnClose");
    }
}

// Reads game only, so it is false while the match runs in gameAiBattle.
bool GameManager::MainPlayerHasTurn() {
    const GameManager* gm = instance_;
    if (!gm || !gm->game || !gm->game->GameLogic)
        return false;
    const auto* main = gm->game->GameLogic->PlayerData.MainPlayer();
    return main && main->MyTurn;
}

Engine::Transform* GameManager::BallTransform(int ballId) {
    GameManager* gm = instance_;
    // The negative test must precede the cast, which would turn -1 into a huge index.
    if (!gm || ballId < 0 || static_cast<std::size_t>(ballId) >= gm->ballViews.size())
        return nullptr;
    BallVoru::Mechanics::Ball* view = gm->ballViews[static_cast<std::size_t>(ballId)];
    // Views are observed: one destroyed since is told by pointer among the live views.
    if (view && gm->ballsRoot) {
        const auto live = gm->ballsRoot->GetComponentsInChildren<BallVoru::Mechanics::Ball>(true);
        // Only the address is compared; the view is not dereferenced until it is found among the
        // live ones.
        if (std::find(live.begin(), live.end(), view) == live.end())
            return nullptr;
    }
    return view ? &view->transform() : nullptr;
}

void GameManager::OnDestroy() {
    // A second root that backed out of Awake must not clear the first one's registration when it
    // is destroyed.
    if (instance_ == this) {
        instance_ = nullptr;
        IPredictionSceneRoot::SetCurrent(nullptr);
        IPlaybackSceneRoot::SetCurrent(nullptr);
    }
}
