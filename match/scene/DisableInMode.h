#pragma once

// An object that belongs to one presentation: at creation it is active exactly when
// that presentation is the current one.

#include "match/scene/DesignMode.h"
#include "platform/engine/Component.h"

class DisableInMode : public Engine::Component {
public:
    DesignMode thisInMode = DesignMode::Shot3D;
    static inline DesignMode curDesignMode = DesignMode::Most2D;

protected:
    void Awake() override;
};
