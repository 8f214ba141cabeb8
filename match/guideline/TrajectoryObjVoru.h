#pragma once

#include <map>
#include <memory>
#include <vector>

#include "platform/engine/Material.h"

namespace Engine {
class GameObject;
class Transform;
} // namespace Engine
class Trajectory;

// The guide line's pieces per ball. Each ball has one permanent piece (the cue ball's
// from the regular template, an object ball's from the deviation-cone template), always
// the last of its in-use list; regular pieces are spawned before it and go back to the
// ball's idle list. Pieces live under the ball's parent; the pool only points at them
// and lives no longer than the parents' owner.
class TrajectoryObjVoru {
public:
    // One permanent piece per parent (ball id = index).
    TrajectoryObjVoru(Engine::GameObject* trajectoryPrefab, Engine::GameObject* deviatedPrefab,
                      std::vector<Engine::Transform*> parent);

    std::map<int, std::vector<Trajectory*>> voru;     // idle regular pieces
    std::map<int, std::vector<Trajectory*>> spawnDic; // in use; the permanent piece last
    std::vector<std::shared_ptr<Engine::Material>> lineMats;
    Engine::GameObject* trajectoryPrefab = nullptr;
    Engine::GameObject* deviatedPrefab = nullptr;
    std::vector<Engine::Transform*> parent;
    std::vector<int> keys; // scratch of DespawnAll

    // An idle piece of the ball, else a new one; placed just before the permanent one.
    // Null for a ball without a parent.
    Trajectory* Spawn(int ballId);
    // Empties the piece; a regular one leaves the in-use list for the idle list and
    // index steps back, so a caller walking the list does not skip the next one.
    void Despawn(int ballId, Trajectory* obj, int& index);
    void Despawn(int ballId, std::vector<Trajectory*>& list);
    void DespawnAll();
    void SetOffset(int ballId, int index, float offset);
    std::vector<Trajectory*>* GetSpawnDic(int ballId);

private:
    Trajectory* Make(Engine::GameObject& prefab, int ballId);
};
