#pragma once

// Fits the UI to the device, one per UI root: matches the 2D canvas to the width on
// screens narrower than the 720:1480 design, measures the top and bottom safe-area
// insets into the UI manager's shared fields, and lowers or raises the app's render
// resolution from the frame-rate figure the scripts store after each match
// ("FrameCountForMatch"). The level reached persists in the preferences, so later
// starts keep the lowered resolution.

#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Event.h"
#include "platform/engine/ui/CanvasScaler.h"
#include "platform/engine/ui/RectTransform.h"

class IphoneXScreenFit : public Engine::Component {
public:
    static constexpr int DESIGN_WIDTH = 720;
    static constexpr int DESIGN_HEIGHT = 1480;

    // The adjustment of the design resolution after a match: (9·L, 16·L) for the level
    // L, and whether any level is in force.
    struct Adjustment {
        int width = 0;
        int height = 0;
        bool adjusted = false;
    };
    // Reads and resets the match's figure, moves the level (at most ten matches are
    // ever evaluated) and saves the preferences. A level change starts the settle
    // routine again (when the component is on an object).
    Adjustment AdjustFrame();
    // Chooses the render resolution and applies it when it changed.
    void setDesignContentScale();

    Engine::Ref<Engine::Camera> uiCamera, mainCamera;
    Engine::Ref<Engine::CanvasScaler> uiCanvasScaler;
    Engine::Ref<Engine::RectTransform> uiCanvasRect;
    bool isIphoneX = false;
    bool matchWidth = false;
    int scaleWidth = 0, scaleHeight = 0;
    int lastScaleWidth = 0, lastScaleHeight = 0;
    bool startDesign = false;
    int ApplicationPauseCount = 0;

protected:
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    void StartSettle();
    Engine::Routine Settle();
    void MeasureSafeArea();
    Engine::Event<const std::string&>::Token sceneLoadedToken_ = 0;
};
