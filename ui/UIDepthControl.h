#pragma once

// Gives a UI module (or any object) its own drawing order: a UI object gets a canvas
// of its own that overrides its parent's sorting (and a raycaster, so it still
// receives pointer events); any other object's renderers take the order. Applied
// when set, when the component starts and whenever it is enabled. A UI object's
// canvas and raycaster go with the component.

#include "platform/engine/Component.h"

class UIDepthControl : public Engine::Component {
public:
    int depth() const { return depth_; }
    void depth(int value);

    bool isUI = true;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void Apply();
    int depth_ = 0;
};
