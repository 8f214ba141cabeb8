#pragma once

// Visual effects by name: saved scene objects under "External/Prefabs/Prefab_effect/"
// (a name with "/" is a path of its own), spawned in the world, on the 2D canvas, under
// a parent or on a ball, each registered under an id counted up from 0 and never
// reused. Id-based members ignore ids that are unknown or whose object is gone; the
// entry of a destroyed effect stays, reading as none.
//
// What lives above this layer comes through providers the higher layers install: the
// 2D canvas (none: the scene root), the match's ball transforms by ball id, and the
// component that hosts delayed destructions (none: the framework's task host).

#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/math/Math.h"

class GfxManager {
public:
    using Vector = std::optional<Engine::float3>;
    using Rotation = std::optional<Engine::quaternion>;

    static GfxManager& Instance();

    // Spawns the effect; none of position / scale means the origin / (1, 1, 1), none of
    // rotation keeps the template's. On the canvas: under parent keeping its world
    // placement, else under the canvas without; then local scale and local position.
    // Else: local scale and world position. Every active particle system in it gets the
    // scale and is started; with autoDestroy it is destroyed destroyTime seconds of game
    // time later. A name that loads nothing throws std::runtime_error; nothing is
    // registered and the id does not advance.
    int PlayGfxByName(const std::string& gfxName, Vector position, Vector scale, Rotation rotation, bool autoDestroy,
                      float destroyTime, bool onCanvas, Engine::Transform* parent);
    int PlayUIGfxByName(const std::string& gfxName, Vector position, Vector scale, Rotation rotation, bool autoDestroy,
                        float destroyTime, Engine::Transform* parent);
    int Play3DGfxByName(const std::string& gfxName, Vector position, Vector scale, Rotation rotation, bool autoDestroy,
                        float destroyTime);
    // Under the ball's transform (world placement kept), local scale, at the ball's
    // centre, active; its particle systems are started at their own scale. A ball id
    // outside the match's balls throws std::out_of_range; nothing is registered.
    int PlayGfxOnBall(const std::string& gfxName, int ballId, Vector scale, bool autoDestroy, float destroyTime);
    // As PlayGfxByName, but left inactive, not started and never destroyed on time.
    int LoadGfxByName(const std::string& gfxName, Vector position, Vector scale, Rotation rotation, bool onCanvas,
                      Engine::Transform* parent);

    Engine::GameObject* GetGfxById(int gfxId) const;
    void DestroyGfxByID(int id);
    // Activates it, starts its particle systems, and with autoDestroy destroys it later.
    void PlayGfxByID(int id, bool autoDestroy, float destroyTime);
    void SetActiveById(int id, bool show);
    // Destroys every registered effect and forgets them; ids go on counting.
    void ClearAllGfx();

    // The id the next effect gets.
    int count = 0;
    const std::string dirPath = "External/Prefabs/Prefab_effect/";
    std::map<int, Engine::Ref<Engine::GameObject>> map;

    // Providers (see above). BallTransform gives null for an id outside the match's balls.
    static inline std::function<Engine::Transform*()> Canvas2D;
    static inline std::function<Engine::Transform*(int ballId)> BallTransform;
    static inline std::function<Engine::Component*()> EffectsHost;

    // Back to a fresh manager (tests): no effects (none destroyed), ids from 0.
    static void ResetInstance();

private:
    Engine::GameObject* Spawn(const std::string& gfxName) const;
    void Place(Engine::GameObject& go, Vector position, Vector scale, Rotation rotation, bool onCanvas,
               Engine::Transform* parent) const;
    void DestroyLater(int id, float seconds);
    int Register(Engine::GameObject* go);
};
