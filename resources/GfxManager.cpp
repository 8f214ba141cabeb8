/*
 * Spawns effect objects, places them and hands back an integer id through which later calls reach
 * them. PlayGfxByName runs Spawn, Place, Register and StartParticles in that order and ends with
 * an optional timed destruction; LoadGfxByName stops after Register, and PlayGfxByID can start
 * that effect later. The map holds references that read as null once their object is gone, so an
 * effect destroyed elsewhere makes id-based calls do nothing.
 */
#include "resources/GfxManager.h"

#include <memory>

#include "core/CoroutineManager.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Transform.h"
#include "resources/ResourcesManager.h"

namespace {

const Engine::float3 One{1.0f, 1.0f, 1.0f};

// A null scale leaves each system's own scale alone; otherwise its local scale is overwritten, not
// multiplied. The search covers active objects, so an inactive effect has to be activated first.
void StartParticles(Engine::GameObject& go, const Engine::float3* scale) {
    for (Engine::ParticleSystem* ps : go.GetComponentsInChildren<Engine::ParticleSystem>()) {
        if (scale)
            ps->transform().SetLocalScale(*scale);
        ps->Play();
    }
}

// Carries the id and not a pointer across the wait: an effect destroyed or cleared in the meantime
// is simply not found when the time is up.
Engine::Routine WaitForSecondAndDestroyGfx(int id, float time) {
    co_await Engine::WaitForSeconds{time};
    GfxManager::Instance().DestroyGfxByID(id);
}

} // namespace

GfxManager& GfxManager::Instance() {
    // Never freed: scripts may hold it.
    static GfxManager* instance = new GfxManager();
    return *instance;
}

// Empties the one instance in place, so references from Instance() stay valid. The static
// providers stay installed.
void GfxManager::ResetInstance() {
    GfxManager& m = Instance();
    m.map.clear();
    m.count = 0;
}

Engine::GameObject* GfxManager::Spawn(const std::string& gfxName) const {
    // "Boom" becomes "External/Prefabs/Prefab_effect/Boom", while "UI/Boom" already has a slash
    // and is passed on unchanged.
    const std::string path = gfxName.find('/') == std::string::npos ? dirPath + gfxName : gfxName;
    Engine::GameObject* go = ResourcesManager::LoadAsset(path);
    if (!go)
        throw std::runtime_error("GfxManager: no effect \"" + gfxName + "\" (nothing loads from \"" +
                                 ResourcesManager::CompletePath(path) + "\")");
    return go;
}

void GfxManager::Place(Engine::GameObject& go, Vector position, Vector scale, Rotation rotation, bool onCanvas,
                       Engine::Transform* parent) const {
    Engine::Transform& t = go.transform();
    const Engine::float3 pos = position.value_or(Engine::float3{});
    const Engine::float3 size = scale.value_or(One);
    if (onCanvas) {
        // Parenting comes first: local scale and position are relative to the parent, and
        // reparenting with the world placement kept would rewrite values set before it.
        if (parent)
            t.SetParent(parent, true);
        else
            t.SetParent(Canvas2D ? Canvas2D() : nullptr, false);
        t.SetLocalScale(size);
        t.SetLocalPosition(pos);
    } else {
        t.SetLocalScale(size);
        t.SetPosition(pos);
    }
    if (rotation)
        t.SetLocalRotation(*rotation);
}

int GfxManager::Register(Engine::GameObject* go) {
    // The effect gets the value before the increment: on a fresh manager the first id is 0 and
    // count becomes 1.
    const int id = count++;
    map[id] = Engine::Ref<Engine::GameObject>(go);
    return id;
}

void GfxManager::DestroyLater(int id, float seconds) {
    Engine::Component* host = EffectsHost ? EffectsHost() : nullptr;
    if (!host)
        host = Velmo::Core::CoroutineManager::Instance();
    host->StartCoroutine(WaitForSecondAndDestroyGfx(id, seconds));
}

int GfxManager::PlayGfxByName(const std::string& gfxName, Vector position, Vector scale, Rotation rotation,
                              bool autoDestroy, float destroyTime, bool onCanvas, Engine::Transform* parent) {
    Engine::GameObject* go = Spawn(gfxName);
    Place(*go, position, scale, rotation, onCanvas, parent);
    const int id = Register(go);
    // With no scale given this is (1, 1, 1), so the particle systems' own local scales are
    // replaced even then.
    const Engine::float3 size = scale.value_or(One);
    StartParticles(*go, &size);
    if (autoDestroy)
        DestroyLater(id, destroyTime);
    return id;
}

int GfxManager::PlayUIGfxByName(const std::string& gfxName, Vector position, Vector scale, Rotation rotation,
                                bool autoDestroy, float destroyTime, Engine::Transform* parent) {
    return PlayGfxByName(gfxName, position, scale, rotation, autoDestroy, destroyTime, true, parent);
}

int GfxManager::Play3DGfxByName(const std::string& gfxName, Vector position, Vector scale, Rotation rotation,
                                bool autoDestroy, float destroyTime) {
    return PlayGfxByName(gfxName, position, scale, rotation, autoDestroy, destroyTime, false, nullptr);
}

int GfxManager::PlayGfxOnBall(const std::string& gfxName, int ballId, Vector scale, bool autoDestroy,
                              float destroyTime) {
    // The ball is checked before anything is spawned, so a bad id leaves nothing behind.
    Engine::Transform* ball = BallTransform ? BallTransform(ballId) : nullptr;
    if (!ball)
        throw std::out_of_range("GfxManager.PlayGfxOnBall: no ball " + std::to_string(ballId) + " in the match");
    Engine::GameObject* go = Spawn(gfxName);
    Engine::Transform& t = go->transform();
    // Of the kept world placement only the rotation survives, as the next two lines overwrite
    // scale and position.
    t.SetParent(ball, true);
    t.SetLocalScale(scale.value_or(One));
    t.SetLocalPosition({});
    go->SetActive(true);
    const int id = Register(go);
    StartParticles(*go, nullptr);
    if (autoDestroy)
        DestroyLater(id, destroyTime);
    return id;
}

int GfxManager::LoadGfxByName(const std::string& gfxName, Vector position, Vector scale, Rotation rotation,
                              bool onCanvas, Engine::Transform* parent) {
    Engine::GameObject* go = Spawn(gfxName);
    go->SetActive(false);
    Place(*go, position, scale, rotation, onCanvas, parent);
    return Register(go);
}

Engine::GameObject* GfxManager::GetGfxById(int gfxId) const {
    auto it = map.find(gfxId);
    return it == map.end() ? nullptr : it->second.Get();
}

void GfxManager::DestroyGfxByID(int id) {
    if (Engine::GameObject* go = GetGfxById(id))
        Engine::Object::Destroy(go);
}

void GfxManager::PlayGfxByID(int id, bool autoDestroy, float destroyTime) {
    Engine::GameObject* go = GetGfxById(id);
    if (!go)
        return;
    // LoadGfxByName leaves effects inactive, and StartParticles would pass over their particle
    // systems.
    if (!go->activeSelf())
        go->SetActive(true);
    StartParticles(*go, nullptr);
    if (autoDestroy)
        DestroyLater(id, destroyTime);
}

void GfxManager::SetActiveById(int id, bool show) {
    if (Engine::GameObject* go = GetGfxById(id))
        go->SetActive(show);
}

void GfxManager::ClearAllGfx() {
    for (auto& [id, ref] : map)
        if (Engine::GameObject* go = ref.Get())
            Engine::Object::Destroy(go);
    // count is left alone, so a delayed destruction still pending for an old id finds no entry and
    // cannot hit an effect spawned later.
    map.clear();
}
