/*
 * Builds and holds the state of one billiard match: rule object, table, rack, simulators and
 * computer players. Initialize makes the rule object and sizes the rack arrays, LoadTableConfig
 * builds the table and hands its pockets and corners to the rules, and the simulators and players
 * come after that, since they are given pointers to those objects. A rack flows from the static
 * BallOrder and BallEulerRot, indexed by slot, into _delta and _quaternions, indexed by ball, and
 * then with the table's foot spot into _positions. The rest forwards turns, time-outs and cushion
 * hits, or cuts links to scene objects that are going away.
 */
#include "match/BaseVoruGameManager.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "ai/EightBallAI.h"
#include "ai/IAIListener.h"
#include "ai/TutorialEightBallAI.h"
#include "match/GameManager.h"
#include "match/PublicFunction.h"
#include "physics/MathHelper.h"
#include "physics/Physics.h"
#include "physics/PhysicsStaticParams.h"
#include "physics/jobs/PhyJobHelper.h"
#include "platform/engine/Debug.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "playback/Ball.h"
#include "playback/PhysicsManager.h"
#include "rules/EightBallGameLogic.h"
#include "rules/GameRuleStaticParams.h"
#include "rules/PlayModeController.h"
#include "simulation/PhysicsPredictionAI.h"
#include "simulation/PhysicsPredictionManager.h"
#include "simulation/PhysicsPredictionTrajectory.h"

using Voru::Core::Physics::MathHelper;
using Voru::Core::Physics::PhyJobHelper;
using Voru::Core::Physics::TableDataController;
using P = Voru::Core::Physics::PhysicsStaticParams;

// Row r holds r + 1 slots whose half-columns run from -r to r in steps of two. Slot 4 is thus the
// middle of the third row, and slots 10 and 14 are the two ends of the last row, which
// GenerateRamdomBallArray relies on. Reordering the entries would move its black and corner balls.
const Engine::float2 BaseVoruGameManager::RackSlots[RackSlotCount] = {
    {0, 0}, {1, -1}, {1, 1},  {2, -2}, {2, 0}, {2, 2}, {3, -3}, {3, -1},
    {3, 1}, {3, 3},  {4, -4}, {4, -2}, {4, 0}, {4, 2}, {4, 4},
};

// Defaulted here and not in the header, because the unique_ptr members point to types the header
// only forward-declares, and destroying them needs the full definitions included above.
BaseVoruGameManager::BaseVoruGameManager() = default;

BaseVoruGameManager::~BaseVoruGameManager() {
    // The players observe the simulators and their listeners: they go first.
    AiManager.reset();
    // Members are destroyed in reverse order of declaration. AiManager and AutoAimAI are declared
    // above the simulators and listeners, so without these explicit resets they would outlive
    // both.
    AutoAimAI.reset();
    retiredAI_.clear();
}

// The returned raw pointer stays valid as aiListeners_ grows, since the vector moves the
// unique_ptrs and not the listeners they own. Entries are not removed when a player is replaced,
// as the retired player may still refer to its listener.
Voru::Core::AI::IAIListener* BaseVoruGameManager::NewAIListener() {
    if (!AIListenerFactory) {
        return nullptr;
    }
    aiListeners_.push_back(AIListenerFactory());
    return aiListeners_.back().get();
}

// Passes the table, simulators and rule object as they are at this moment, as raw pointers. Call
// it after those exist; RetirePlayers makes the simulators first for that reason. The playback
// root is null in a scene without playback.
std::unique_ptr<Voru::Core::AI::AIBase> BaseVoruGameManager::MakeEightBallAI(bool tutorial) {
    Voru::Core::AI::IAIListener* listener = NewAIListener();
    BallVoru::Mechanics::PhysicsManager* playback = GetPlayback();
    Engine::Transform* root = playback != nullptr ? &playback->transform() : nullptr;
    const float3 offset = PublicFunction::GetBallPhysicsPosOffset();
    if (tutorial) {
        return std::make_unique<Voru::Core::AI::TutorialEightBallAI>(
            TableDataController_.get(), root, physicsPredictionAi_.get(), physicsPredictionManager_.get(),
            GameLogic.get(), offset, listener);
    }
    return std::make_unique<Voru::Core::AI::EightBallAI>(TableDataController_.get(), root, physicsPredictionAi_.get(),
                                                         physicsPredictionManager_.get(), GameLogic.get(), offset,
                                                         listener);
}

// An empty pointer is ignored, so the first InitAI, with no earlier players, adds nothing to the
// list.
void BaseVoruGameManager::Retire(std::unique_ptr<Voru::Core::AI::AIBase> player) {
    if (player) {
        player->OnDisable();
        retiredAI_.push_back(std::move(player));
    }
}

// Both players are retired even when the result is false. Moving them out leaves AiManager and
// AutoAimAI null, so without a factory the match ends up with no players and not with the old
// ones.
bool BaseVoruGameManager::RetirePlayers() {
    EnsurePhysicsPredictions();
    Retire(std::move(AiManager));
    Retire(std::move(AutoAimAI));
    // Without a listener an opponent would search nothing and fire nothing: none are made.
    return static_cast<bool>(AIListenerFactory);
}

void BaseVoruGameManager::InitAI() {
    if (!RetirePlayers()) {
        return;
    }
    AiManager = MakeEightBallAI(false);
    AutoAimAI = MakeEightBallAI(false);
}

// InitGameLogic is virtual and must leave GameLogic set, because the next statement dereferences
// it without a test.
void BaseVoruGameManager::Initialize(const std::vector<BallListener*>& sceneBalls) {
    balls = sceneBalls;
    InitGameLogic();
    GameLogic->ReOpenTable(false);
    GameManager* root = GameManager::Instance();
    if (root != nullptr && root->physicsManager != nullptr) {
        PhysicsManager_ = root->physicsManager;
    }
    if (root != nullptr) {
        ballViews = root->ballViews;
    }
    // Points inside the rule object, so it has to be taken again whenever GameLogic is replaced.
    PlayerController_ = &GameLogic->PlayerData;
    InitStartBallParamsArray();
}

// ---- The match's simulators ------------------------------------------------------------

PhysicsPrediction::PhysicsPredictionBase* BaseVoruGameManager::GetPhysicsPredictionManager() {
    // Defined here because converting to the base pointer needs the full simulator type, which the
    // header does not include.
    return physicsPredictionManager_.get();
}

BallVoru::Mechanics::PhysicsManager* BaseVoruGameManager::GetPlayback() {
    GameManager* root = GameManager::Instance();
    return root != nullptr ? root->physicsManager : nullptr;
}

void BaseVoruGameManager::CreatePhysicsPredictions() {
    // The evaluation simulator keeps a link to the match simulator: drop it first.
    trajectoryOwner_.reset();
    // This pointer aliases the object trajectoryOwner_ just destroyed, so the two must change
    // together.
    physicsPredictionTrajectory_ = nullptr;
    // Raw simulator pointers obtained before this call are stale after it; take them again, and
    // make the players afterwards.
    physicsPredictionAi_.reset();
    physicsPredictionManager_ = std::make_unique<PhysicsPrediction::PhysicsPredictionManager>();
    physicsPredictionManager_->Init();
    auto trajectory = std::make_unique<PhysicsPrediction::PhysicsPredictionTrajectory>();
    // The typed pointer is taken before the move, which leaves the local empty. It is stored
    // before Init runs, so the accessors already return the new object during that call.
    physicsPredictionTrajectory_ = trajectory.get();
    trajectoryOwner_ = std::move(trajectory);
    physicsPredictionTrajectory_->Init();
    physicsPredictionAi_ = std::make_unique<PhysicsPrediction::PhysicsPredictionAI>();
    physicsPredictionAi_->Init();
}

// Each simulator is tested on its own and an existing one is kept, so pointers already given to
// players stay valid, unlike with CreatePhysicsPredictions.
void BaseVoruGameManager::EnsurePhysicsPredictions() {
    if (!physicsPredictionManager_) {
        physicsPredictionManager_ = std::make_unique<PhysicsPrediction::PhysicsPredictionManager>();
    }
    if (!trajectoryOwner_) {
        auto trajectory = std::make_unique<PhysicsPrediction::PhysicsPredictionTrajectory>();
        physicsPredictionTrajectory_ = trajectory.get();
        trajectoryOwner_ = std::move(trajectory);
    }
    if (!physicsPredictionAi_) {
        physicsPredictionAi_ = std::make_unique<PhysicsPrediction::PhysicsPredictionAI>();
    }
}

void BaseVoruGameManager::InitPhyParams() {
    if (BallVoru::Mechanics::PhysicsManager* playback = GetPlayback()) {
        playback->Init();
    }
    using Voru::Core::Rule::PlayMode;
    using Voru::Core::Rule::PlayModeController;
    if (PlayModeController::playMode != PlayMode::OnLine) {
        // Both seeds get the same whole number; a draw of 0.25, for example, gives 250000000.
        // Online, neither is touched here.
        const auto seed = static_cast<std::int64_t>(static_cast<double>(Engine::Random::value()) * 1e9);
        auto& phy = Voru::Core::Physics::Physics::Instance();
        phy.randNow = seed;
        phy.randSeedAfterShot = seed;
    }
}

void BaseVoruGameManager::InitBalls() {
    for (BallVoru::Mechanics::Ball* view : ballViews) {
        if (view != nullptr) {
            view->transform().SetLocalScale(float3{P::BallRadiusScale, P::BallRadiusScale, P::BallRadiusScale});
        }
    }
    GameManager* root = GameManager::Instance();
    if (Engine::Transform* ballsRoot = root != nullptr ? root->GetBallsRoot() : nullptr) {
        const float3 p = ballsRoot->localPosition();
        // Only the height changes; x and z keep the scene's values.
        ballsRoot->SetLocalPosition(float3{p.x, P::BallRadius, p.z});
    }
    if (PhysicsManager_ != nullptr) {
        for (BallListener* ball : PhysicsManager_->GetBallsListener()) {
            ball->Init();
        }
    }
    // Only the match simulator is covered; the guide-line and evaluation simulators' balls are not
    // initialised here.
    if (physicsPredictionManager_) {
        for (auto& ball : physicsPredictionManager_->ballsListener) {
            ball->Init();
        }
    }
}

// The entry is nulled and not erased, because the index is the ball id: erasing view 3 would make
// view 4 answer for ball 3. Code walking ballViews must therefore accept null.
void BaseVoruGameManager::ForgetBallView(BallVoru::Mechanics::Ball& view) {
    std::replace(ballViews.begin(), ballViews.end(), &view, static_cast<BallVoru::Mechanics::Ball*>(nullptr));
}

void BaseVoruGameManager::ForgetPlayback(PhysicsPrediction::IPredictionPlayback& playback) {
    if (PhysicsManager_ == &playback) {
        PhysicsManager_ = nullptr;
    }
    // The casts give the braced list a single element type, as trajectoryOwner_ already yields the
    // base pointer. A simulator linked to some other playback keeps its link.
    for (PhysicsPrediction::PhysicsPredictionBase* sim :
         {static_cast<PhysicsPrediction::PhysicsPredictionBase*>(physicsPredictionManager_.get()),
          trajectoryOwner_.get(), static_cast<PhysicsPrediction::PhysicsPredictionBase*>(physicsPredictionAi_.get())}) {
        if (sim != nullptr && sim->_physicsManager == &playback) {
            sim->_physicsManager = nullptr;
        }
    }
}

void BaseVoruGameManager::RemoveBall(int id) {
    if (physicsPredictionManager_) {
        physicsPredictionManager_->RemoveBall(id);
    }
    if (physicsPredictionTrajectory_ != nullptr) {
        physicsPredictionTrajectory_->RemoveBall(id);
    }
    if (physicsPredictionAi_) {
        physicsPredictionAi_->RemoveBall(id);
    }
}

// PlayerController_ is null until Initialize has run, so disabling a manager that was never set up
// does nothing.
void BaseVoruGameManager::OnDisable() {
    if (PlayerController_ != nullptr) {
        PlayerController_->OnDeactive();
    }
}

// Overrides choose the rule object of their mode. The previous one is destroyed here, which leaves
// PlayerController_ and the ball views' state pointers stale until Initialize and InitBallType set
// them again.
void BaseVoruGameManager::InitGameLogic() {
    GameLogic = std::make_unique<Voru::Core::Rule::EightBallGameLogic>();
}

void BaseVoruGameManager::InitBallType() {
    for (size_t i = 0; i < ballViews.size(); ++i) {
        if (ballViews[i] != nullptr) {
            // The view receives a pointer into the rule object's records, so this must be repeated
            // after GameLogic is replaced. Views past the last record get null: with 16 views and
            // 10 records, views 10 to 15.
            ballViews[i]->state = i < GameLogic->BallsState.size() ? &GameLogic->BallsState[i] : nullptr;
        }
    }
}

// Ball 0 is the cue ball, hence 16 positions and orientations but 15 offsets. These sizes also set
// which ball numbers SetStartBallTriangleDataFromSlots accepts: 1 to 15.
void BaseVoruGameManager::InitStartBallParamsArray() {
    _delta.assign(15, float2{});
    _positions.assign(16, float3{});
    _quaternions.assign(16, quaternion::identity());
}

void BaseVoruGameManager::SetTurn(int turnId) {
    GameLogic->SetTurn(turnId);
}

void BaseVoruGameManager::ChangeTurn() {
    GameLogic->ChangeTurn();
}

// The match simulator has its own link to a rule object, which is told of the time-out as well.
void BaseVoruGameManager::OnOutOfTime() {
    GameLogic->OnOutOfTime();
    if (physicsPredictionManager_ && physicsPredictionManager_->gameLogic) {
        physicsPredictionManager_->gameLogic->OnOutOfTime();
    }
}

void BaseVoruGameManager::OnPhyBallHitBoundary(BallListener& ball, int boundaryId, bool inMove) {
    OnPhyBallHitCushion(ball, BallEventType::BallHitInBoundary, boundaryId, inMove);
}

void BaseVoruGameManager::OnPhyBallHitInBoundary(BallListener& ball, int boundaryId, bool inMove) {
    OnPhyBallHitCushion(ball, BallEventType::BallHitInBoundary, boundaryId, inMove);
}

void BaseVoruGameManager::OnPhyBallHitCorner(BallListener& ball, int cornerId, bool inMove) {
    OnPhyBallHitCushion(ball, BallEventType::BallHitCorner, cornerId, inMove);
}

// ---- Rack ------------------------------------------------------------------------------

void BaseVoruGameManager::Swap(std::vector<int>& buffer, int x, int y) {
    // Checked access makes a bad index throw before the buffer has changed; equal indices leave it
    // as it was.
    const int t = buffer.at(static_cast<size_t>(x));
    buffer.at(static_cast<size_t>(x)) = buffer.at(static_cast<size_t>(y));
    buffer.at(static_cast<size_t>(y)) = t;
}

// Takes one draw per element, each over the whole buffer, so an empty buffer uses none.
void BaseVoruGameManager::Shuffle(std::vector<int>& buffer) {
    const int n = static_cast<int>(buffer.size());
    for (int i = 0; i < n; ++i) {
        Swap(buffer, i, Engine::Random::Range(0, n));
    }
}

// The upper bound of Range is exclusive: a is a solid from 1 to 7, b a stripe from 9 to 15, and c
// is 0 or 1. With a = 3, b = 12 and c = 1, slot 10 gets 12 and slot 14 gets 3.
std::vector<int> BaseVoruGameManager::GenerateRamdomBallArray() {
    const int a = Engine::Random::Range(1, 8);
    const int b = Engine::Random::Range(9, 16);
    const int c = Engine::Random::Range(0, 2);
    const int corner1 = c == 0 ? a : b;
    const int corner2 = c == 0 ? b : a;
    std::vector<int> buffer;
    buffer.reserve(12);
    // Leaving out the black and both corner balls keeps twelve numbers, exactly as many as the
    // slots outside 4, 10 and 14, so next cannot run past the buffer.
    for (int n = 1; n <= 15; ++n) {
        if (n != 8 && n != corner1 && n != corner2) {
            buffer.push_back(n);
        }
    }
    Shuffle(buffer);
    std::vector<int> rack(RackSlotCount, 0);
    size_t next = 0;
    for (int slot = 0; slot < RackSlotCount; ++slot) {
        if (slot == 4) {
            rack[4] = 8;
        } else if (slot == 10) {
            rack[10] = corner1;
        } else if (slot == 14) {
            rack[14] = corner2;
        } else {
            rack[static_cast<size_t>(slot)] = buffer[next++];
        }
    }
    return rack;
}

std::vector<Engine::float3> BaseVoruGameManager::GenerateRamdomBallEulerRotArray() {
    const GameManager* root = GameManager::Instance();
    const int count = (root != nullptr ? root->GetBallCount() : 16) - 1;
    std::vector<float3> rot;
    for (int i = 0; i < count; ++i) {
        const int x = Engine::Random::Range(0, 360);
        const int y = Engine::Random::Range(0, 360);
        const int z = Engine::Random::Range(0, 360);
        // The factor is pi / 180, so 90 degrees becomes about 1.5708.
        rot.push_back(float3{static_cast<float>(x) * 0.017453292f, static_cast<float>(y) * 0.017453292f,
                             static_cast<float>(z) * 0.017453292f});
    }
    return rot;
}

void BaseVoruGameManager::InitStartBallParamsStaticArray(int len) {
    // A negative length counts as zero; cast directly to size_t it would become a huge size.
    const size_t n = static_cast<size_t>(std::max(len, 0));
    // Zero is a placeholder that SetStartBallTriangleDataFromSlots refuses, so each slot must be
    // filled in before the rack is placed.
    BallOrder.assign(n, 0);
    BallEulerRot.assign(n, float3{});
}

float BaseVoruGameManager::RackSpacing() {
    const float gap = P::PhysicsVersion != 0 ? 0.00001f : P::BallInterval / 474.3243f;
    return 2.0f * P::BallRadius + gap;
}

void BaseVoruGameManager::SetStartBallTriangleDataFromNetwork() {
    SetStartBallTriangleDataFromSlots(RackSlots);
}

// Two passes: the first checks every slot, the second writes. Fewer balls than slots is allowed,
// and a nine-ball order takes the first nine slots. Offsets of balls not in the order keep their
// old values, and if a number occurs twice the later slot wins. InitStartBallParamsArray must have
// run, since _quaternions[0] is written even for an empty order.
void BaseVoruGameManager::SetStartBallTriangleDataFromSlots(std::span<const float2> slots) {
    if (BallOrder.size() > slots.size()) {
        throw std::out_of_range("BallOrder: " + std::to_string(BallOrder.size()) + " slots, the rack has " +
                                std::to_string(slots.size()));
    }
    if (BallEulerRot.size() < BallOrder.size()) {
        throw std::out_of_range("BallEulerRot: " + std::to_string(BallEulerRot.size()) + " rotations for " +
                                std::to_string(BallOrder.size()) + " rack slots");
    }
    for (size_t i = 0; i < BallOrder.size(); ++i) {
        const int n = BallOrder[i];
        // Ball n is stored at n - 1 in _delta and at n in _quaternions, so both bounds are tested.
        // Testing n < 1 first shuts out the cue ball and keeps negative numbers from reaching the
        // unsigned casts.
        if (n < 1 || static_cast<size_t>(n) > _delta.size() || static_cast<size_t>(n) >= _quaternions.size()) {
            throw std::out_of_range("BallOrder[" + std::to_string(i) + "] = " + std::to_string(n) +
                                    " is not an object ball number");
        }
        const float3 r = BallEulerRot[i];
        if (!std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.z)) {
            throw std::out_of_range("BallEulerRot[" + std::to_string(i) + "] is not a finite rotation");
        }
    }
    for (size_t i = 0; i < BallOrder.size(); ++i) {
        const int n = BallOrder[i];
        // Turns slot order into ball order: BallOrder[4] = 8 puts slot 4's {2, 0} into _delta[7].
        _delta[static_cast<size_t>(n - 1)] = slots[i];
        // Euler angles applied Z, then X, then Y, from the half angles.
        const float3 e = BallEulerRot[i] * 0.5f;
        const float sx = static_cast<float>(std::sin(static_cast<double>(e.x)));
        const float cx = static_cast<float>(std::cos(static_cast<double>(e.x)));
        const float sy = static_cast<float>(std::sin(static_cast<double>(e.y)));
        const float cy = static_cast<float>(std::cos(static_cast<double>(e.y)));
        const float sz = static_cast<float>(std::sin(static_cast<double>(e.z)));
        const float cz = static_cast<float>(std::cos(static_cast<double>(e.z)));
        // Stored by ball number, although the angles came by slot. A turn of 90 degrees about x
        // alone has a half angle of 45 and gives about (0.7071, 0, 0, 0.7071).
        _quaternions[static_cast<size_t>(n)] = quaternion{sx * cy * cz + sy * sz * cx, sy * cx * cz - sx * sz * cy,
                                                          sz * cx * cy - sx * sy * cz, cx * cy * cz + sx * sy * sz};
    }
    // The cue ball has no rack slot, so it gets no random spin.
    _quaternions[0] = quaternion::identity();
    // Throws std::logic_error without a table, at which point the offsets and orientations are
    // already written; load the table first.
    ComputeRackPositions();
}

void BaseVoruGameManager::SetStartBallTriangleData() {
    // Indexed by ball number - 1 and not by slot, so it goes into _delta unchanged. Ball 1 is at
    // the apex, the black at {2, 0}, and balls 3 and 12 on the back corners.
    static const float2 fixedRack[15] = {
        {0, 0}, {3, -1}, {4, -4}, {4, 0}, {1, 1},  {3, 3}, {2, -2}, {2, 0},
        {4, 2}, {4, -2}, {1, -1}, {4, 4}, {3, -3}, {2, 2}, {3, 1},
    };
    if (_delta.size() < 15) {
        _delta.resize(15);
    }
    for (size_t i = 0; i < 15; ++i) {
        _delta[i] = fixedRack[i];
    }
    ComputeRackPositions();
}

void BaseVoruGameManager::ComputeRackPositions() {
    if (!TableDataController_) {
        throw std::logic_error("rack positions need the table: LoadTableConfig first");
    }
    const float d = RackSpacing();
    const float3 foot = TableDataController_->FootSpot;
    // Starts at 1, so the cue ball's position is left alone. Every offset in _delta is placed,
    // including those a shorter order did not set.
    for (size_t i = 1; i <= _delta.size() && i < _positions.size(); ++i) {
        const float2 s = _delta[i - 1];
        // Rows advance along x by d times sqrt(3) / 2, and half-columns along z by d / 2. Slot {1,
        // 1} is thus (0.866d, 0.5d) from the apex, a distance of d, and {2, 0} and {2, 2} are also
        // d apart.
        const float3 p = foot + float3{d * 0.8660254f * s.x, 0.0f, d * 0.5f * s.y};
        _positions[i] = MathHelper::FloatTruncation(p, P::PhysicsVersion);
    }
}

// ---- Table -----------------------------------------------------------------------------

void BaseVoruGameManager::LoadTableConfig() {
    // An id that was never stored reads as 0.
    const int id = Engine::PlayerPrefs::GetInt("TableId", 0);
    const auto& layouts = TableDataController::TableConfigData.TableDatas;
    // Guards the fallback below, which takes the first layout.
    if (layouts.empty()) {
        throw std::runtime_error("LoadTableConfig: the table configuration holds no layout");
    }
    const Voru::Core::Physics::TableData* record = nullptr;
    for (const auto& t : layouts) {
        if (t.ID == id) {
            record = &t; // the last of that id wins
        }
    }
    if (record == nullptr) {
        Engine::Debug::LogWarning("LoadTableConfig: no table layout has the stored \"TableId\" " + std::to_string(id) +
                                  "; using layout " + std::to_string(layouts.front().ID));
        record = &layouts.front();
    }
    GameManager* root = GameManager::Instance();
    const float scale = PublicFunction::GetRootScale();
    using Voru::Core::Rule::GameRuleStaticParams;
    const float sideDist = GameRuleStaticParams::featureSideHoleDist * scale;
    const float cornerDist = GameRuleStaticParams::featureCornerHoleDist * scale;
    // A layout without a root position is placed at the origin.
    const float3 rootPos = record->RootPos ? record->RootPos->ToFloat3() : float3{};
    if (root != nullptr) {
        root->RootPos = rootPos;
        root->transform().SetPosition(rootPos);
    }
    // Rebuilt in place: the AI, playback and the simulators observe the table object. A
    // layout that cannot be built leaves the table as it was.
    if (!TableDataController_) {
        TableDataController_ = std::make_unique<TableDataController>();
    }
    TableDataController_->InitTable(*record, GameRuleStaticParams::sideHoleWidthFactor,
                                    GameRuleStaticParams::cornerHoleWidthFactor, sideDist, cornerDist);
    // The rules get their pockets and corners only after InitTable has built them. GameLogic is
    // used without a test, so Initialize has to come before this method.
    GameLogic->InitPockets(TableDataController_->PocketListeners);
    GameLogic->InitCorners(TableDataController_->CornerListeners);
    PhyJobHelper::SetPermittedAreaData(TableDataController_->PhysicsTableArea);
}
