/*
 * Pools guide-line pieces per ball, so that redrawing reuses them instead of instantiating new
 * ones. The constructor makes the materials and permanent pieces, Spawn moves a piece from a
 * ball's idle list to its in-use list, and Despawn moves it back. Make is the common path for
 * creating both kinds.
 */
#include "match/guideline/TrajectoryObjVoru.h"

#include <algorithm>

#include "match/guideline/Trajectory.h"
#include "platform/engine/GameObject.h"

namespace {

// Copies the template's material, so colouring one ball's pieces leaves the template and the other
// balls alone; a template without a renderer yields a default material.
std::shared_ptr<Engine::Material> MaterialOf(Engine::GameObject* prefab) {
    auto* line = prefab != nullptr ? prefab->GetComponent<Engine::LineRenderer>() : nullptr;
    return std::make_shared<Engine::Material>(line != nullptr ? *line->sharedMaterial() : Engine::Material{});
}

} // namespace

TrajectoryObjVoru::TrajectoryObjVoru(Engine::GameObject* trajectoryPrefab_, Engine::GameObject* deviatedPrefab_,
                                     std::vector<Engine::Transform*> parent_)
    : trajectoryPrefab(trajectoryPrefab_), deviatedPrefab(deviatedPrefab_), parent(std::move(parent_)) {
    const int n = static_cast<int>(parent.size());
    for (int i = 0; i < n; ++i) {
        // Filled for every ball, even one without a parent, so that a ball id stays a valid index
        // into lineMats.
        lineMats.push_back(MaterialOf(trajectoryPrefab));
    }
    for (int i = 0; i < n; ++i) {
        Engine::GameObject* prefab = i == 0 ? trajectoryPrefab : deviatedPrefab;
        if (prefab == nullptr || parent[static_cast<size_t>(i)] == nullptr) {
            continue;
        }
        Trajectory* permanent = Make(*prefab, i);
        // The cue ball's permanent piece shares its material with its regular pieces; an object
        // ball's gets a copy of its own from the cone template.
        permanent->line()->SetSharedMaterial(i == 0 ? lineMats[0] : MaterialOf(deviatedPrefab));
        permanent->isDeviated = true;
        spawnDic[i] = {permanent};
    }
}

Trajectory* TrajectoryObjVoru::Make(Engine::GameObject& prefab, int ballId) {
    Engine::GameObject* obj = Engine::GameObject::Instantiate(prefab, parent[static_cast<size_t>(ballId)]);
    obj->SetActive(true);
    auto* piece = obj->GetComponent<Trajectory>();
    if (piece == nullptr) {
        piece = obj->AddComponent<Trajectory>();
    }
    piece->isDeviated = false;
    return piece;
}

Trajectory* TrajectoryObjVoru::Spawn(int ballId) {
    if (ballId < 0 || ballId >= static_cast<int>(parent.size()) || parent[static_cast<size_t>(ballId)] == nullptr ||
        trajectoryPrefab == nullptr) {
        return nullptr;
    }
    Trajectory* piece = nullptr;
    auto& idle = voru[ballId];
    if (!idle.empty()) {
        piece = idle.front();
        idle.erase(idle.begin());
    } else {
        piece = Make(*trajectoryPrefab, ballId);
        piece->line()->SetSharedMaterial(lineMats[static_cast<size_t>(ballId)]);
    }
    auto& used = spawnDic[ballId];
    // With P permanent, [P] becomes [A, P] and then [A, B, P]. The empty check matters when the
    // ball has no permanent piece, as end() - 1 is invalid on an empty list.
    used.insert(used.empty() ? used.end() : used.end() - 1, piece);
    return piece;
}

void TrajectoryObjVoru::Despawn(int ballId, Trajectory* obj, int& index) {
    if (obj == nullptr) {
        return;
    }
    // Runs before the isDeviated check, so the permanent piece is emptied too, although it stays
    // in the list.
    obj->SetPositionCount(0);
    if (obj->isDeviated) {
        return;
    }
    auto& used = spawnDic[ballId];
    auto it = std::find(used.begin(), used.end(), obj);
    if (it == used.end()) {
        return;
    }
    used.erase(it);
    voru[ballId].push_back(obj);
    --index;
}

void TrajectoryObjVoru::Despawn(int ballId, std::vector<Trajectory*>& list) {
    // The size is read again on each turn because Despawn shortens the list. For [A, P], removing
    // A sets i to -1, the loop raises it to 0, and P is handled next.
    for (int i = 0; i < static_cast<int>(list.size()); ++i) {
        Despawn(ballId, list[static_cast<size_t>(i)], i);
    }
}

void TrajectoryObjVoru::DespawnAll() {
    keys.clear();
    for (const auto& [id, list] : spawnDic) {
        keys.push_back(id);
    }
    for (int id : keys) {
        Despawn(id, spawnDic[id]);
    }
}

void TrajectoryObjVoru::SetOffset(int ballId, int index, float offset) {
    auto it = spawnDic.find(ballId);
    if (it != spawnDic.end() && index >= 0 && index < static_cast<int>(it->second.size())) {
        it->second[static_cast<size_t>(index)]->SetOffset(ballId, offset);
    }
}

std::vector<Trajectory*>* TrajectoryObjVoru::GetSpawnDic(int ballId) {
    // Looked up with find, so asking about an unknown ball adds no empty entry. The pointer leads
    // to the live list, whose entries shift with each Spawn or Despawn.
    auto it = spawnDic.find(ballId);
    return it == spawnDic.end() ? nullptr : &it->second;
}
