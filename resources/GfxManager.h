#pragma once

// The visual-effect service as far as the game's native code calls it: effects are
// scene objects registered under an id; DestroyGfxByID destroys one. Ids are never
// reused, so a stale id destroys nothing.

#include <map>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

class GfxManager {
public:
    static GfxManager& Instance();

    // Registers an effect object and returns its id (from 1).
    int AddGfx(Engine::GameObject* effect);
    // Destroys the effect with that id (at the end of the frame); unknown ids and
    // effects already gone are ignored.
    void DestroyGfxByID(int id);
    bool HasGfx(int id) const;
    // Ids passed to DestroyGfxByID, in call order (inspectable).
    const std::vector<int>& destroyedIds() const { return destroyedIds_; }
    // Back to no effects (tests, restart).
    void Clear();

private:
    int lastId_ = 0;
    std::map<int, Engine::Ref<Engine::GameObject>> effects_;
    std::vector<int> destroyedIds_;
};
