#include "scenes/AiBattleScene.h"

#include "match/GameManager.h"
#include "platform/engine/Random.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/WebRequest.h"
#include "rules/PlayModeController.h"
#include "scenes/BreakScene.h"

namespace Voru::App {

AiBattleScene::AiBattleScene(const AiBattleSettings& s) {
    SceneSettings settings;
    settings.contentDir = s.contentDir;
    settings.tableId = s.tableId;
    settings.physicsVersion = s.physicsVersion;
    settings.rackSeed = s.seed;
    // Built as a match scene first: playback reads the scene root's match manager and
    // its table in every mode, so the test match keeps the eight-ball manager beside it.
    scene_ = std::make_unique<BreakScene>(settings);
    realTimeFetches_ = s.realTimeFetches;

    Core::Rule::PlayModeController::playMode = Core::Rule::PlayMode::TwoAiBattle;
    AiBattleGameManager::battleMode = s.mode;
    AiBattleGameManager::PairSource = s.pairs;
    AiBattleGameManager::ReplayLimit = s.replayLimit;
    AiBattleGameManager::AiDataList.clear();
    AiBattleGameManager::MatchDataIndex = 0;
    AiBattleGameManager::HasChange = false;
    Engine::Random::InitState(s.seed);
    GameManager::TestMatchFactory = [] { return std::make_unique<AiBattleGameManager>(); };
    // The scene root creates the test match, which asks for its pairs; the first shot
    // ends frames later, so the hooks are on in time.
    scene_->Root().CreateGameManager();
    if (s.hooks) {
        s.hooks(Match());
    }
}

AiBattleScene::~AiBattleScene() {
    if (scene_ && scene_->Root().gameAiBattle) {
        scene_->Root().gameAiBattle->OnDisable();
        scene_->Root().gameAiBattle.reset();
    }
    scene_.reset();
    AiBattleGameManager::PairSource = {};
    Core::Rule::PlayModeController::playMode = Core::Rule::PlayMode::PlayerAI;
}

AiBattleGameManager& AiBattleScene::Match() {
    return static_cast<AiBattleGameManager&>(*scene_->Root().gameAiBattle);
}

long long AiBattleScene::RunFrames(const std::function<bool()>& done, long long maxFrames) {
    long long n = 0;
    while (n < maxFrames && !done()) {
        if (Engine::WebRequest::RunningCount() > 0 || (realTimeFetches_ && Match().FetchingPairs())) {
            Engine::WebRequest::Wait(FrameSeconds);
        }
        Engine::Runtime::RunFrame(FrameSeconds);
        n += 1;
    }
    return n;
}

} // namespace Voru::App
