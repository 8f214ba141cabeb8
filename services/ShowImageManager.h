#pragma once

// The help desk's full-screen image viewer: pinch (or, in the editor, the mouse wheel)
// zooms, never below the fitted size; a tap (a touch or click that moves less than
// 2 pixels, 0.2 in the editor) closes it. The panels are the scene's; the viewer only
// sizes and shows them, and a panel that is gone makes it do nothing.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/ui/RawImage.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/math/Math.h"

namespace Zendesk::UI {

class ShowImageManager : public Engine::Component {
public:
    // The viewer in the scene; null when there is none.
    inline static ShowImageManager* Instance = nullptr;

    Engine::Ref<Engine::RectTransform> ShowImagePanel; // the full-screen area
    Engine::Ref<Engine::RectTransform> ContentPanel;   // the scrollable content
    Engine::Ref<Engine::RectTransform> RawImagePanel;  // the image's area
    Engine::Ref<Engine::RawImage> RawImage;

    Engine::float2 startSize;
    float canvasWidth = 0.0f;
    float canvasHeight = 0.0f;
    Engine::float2 oldPos1;
    Engine::float2 oldPos2;
    Engine::float3 startPosition;
    Engine::float3 endPosition;
    // 0 closed, 2 opened this frame, 1 open.
    int ShowIndex = 0;

    // Opens the viewer on the texture, fitted into the panel. A texture without pixels
    // (or none) leaves the viewer as it was.
    void SetImage(Engine::Ref<Engine::Texture2D> texture);
    // Hides the viewer's panel, as a tap would.
    void Hide();

    // Zoom step of this frame: +-0.2 per wheel movement in the editor, +-0.02 while two
    // fingers spread or pinch; 0 otherwise.
    float GetOffset();
    // Whether a tap ended this frame.
    bool IsNotSlide();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};

} // namespace Zendesk::UI
