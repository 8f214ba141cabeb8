#pragma once

// Forwards the pointer events its object receives to the UI objects lying under the
// pointer, in raycast order (topmost first), skipping its own object: presses to all
// of them, clicks only to those that also got the forwarded press, drags to all. With
// OnlyPassFirst only the first object underneath is considered. A forward started
// from within a forward is dropped (hasPassedEvent).

#include <functional>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/ui/PointerEventData.h"
#include "ui/CustomEventTrigger.h"

namespace Engine {
class GameObject;
}

class UIEventsPassTool : public CustomEventTrigger,
                         public Engine::IBeginDragHandler,
                         public Engine::IDragHandler,
                         public Engine::IEndDragHandler {
public:
    enum class Kind { Press = 0, Release = 1, Click = 2, BeginDrag = 3, Drag = 4, EndDrag = 5 };

    // The UI objects under a point, topmost first. By default: the active objects
    // under the UI manager's "2DCanvas", then its "3DCanvas", that carry a graphic
    // whose rectangle holds the point (later siblings and children lie on top).
    inline static std::function<std::vector<Engine::GameObject*>(Engine::float2)> RaycastAll;
    static std::vector<Engine::GameObject*> RaycastCanvases(Engine::float2 position);

    void OnPointerDown(const Data& data) override;
    void OnPointerUp(const Data& data) override;
    void OnPointerClick(const Data& data) override;
    void OnBeginDrag(const Data& data) override;
    void OnDrag(const Data& data) override;
    void OnEndDrag(const Data& data) override;

    bool OnlyPassFirst = false;
    bool hasPassedEvent = false;
    // The selected object at the last press (none: the headless event system selects nothing).
    Engine::Ref<Engine::GameObject> selectGO;
    std::vector<Engine::Ref<Engine::GameObject>> clickGOList;

private:
    void PassEvent(const Data& data, Kind kind, bool submit = false);
    static void Deliver(Engine::GameObject* target, const Data& data, Kind kind, bool submit = false);
};
