#pragma once

// Ball icons and colours of the match interface, set in the scene (data only).

#include <vector>

#include "platform/engine/AssetReferences.h"
#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Sprite.h"

class BallsUIManager : public Engine::Component {
public:
    Engine::Ref<Engine::Sprite> defaultBall;
    Engine::Color defaultColor;
    Engine::Ref<Engine::Sprite> solidsBall;
    Engine::Ref<Engine::Sprite> stripesBall;
    std::vector<Engine::Color> ballsColors;

protected:
    void ReportAssets(Engine::AssetReferences& refs) const override {
        refs.Add(defaultBall);
        refs.Add(solidsBall);
        refs.Add(stripesBall);
    }
};
