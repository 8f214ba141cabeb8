#pragma once

// The queues of UI elements waiting to be rebuilt: layouts and graphics marked dirty
// are queued once each and rebuilt together before the frame is drawn (the runtime
// calls PerformUpdate at the end of LateUpdate). Main thread.

#include <vector>

#include "platform/engine/ui/ICanvasElement.h"

namespace Engine {

class CanvasUpdateRegistry {
public:
    static CanvasUpdateRegistry& instance();

    static void RegisterCanvasElementForLayoutRebuild(ICanvasElement* element);
    static void RegisterCanvasElementForGraphicRebuild(ICanvasElement* element);
    // Drops the element from both queues (it is being destroyed).
    static void UnRegisterCanvasElementForRebuild(ICanvasElement* element);
    // Rebuilds the queued layouts, then the queued graphics, and empties both queues.
    static void PerformUpdate();

    // The internal queues, read by tools that name what causes rebuilds.
    const std::vector<ICanvasElement*>& m_LayoutRebuildQueue() const { return layout_; }
    const std::vector<ICanvasElement*>& m_GraphicRebuildQueue() const { return graphic_; }

    static void Reset();

private:
    std::vector<ICanvasElement*> layout_;
    std::vector<ICanvasElement*> graphic_;
};

} // namespace Engine
