#pragma once

// Names the UI elements that force canvas rebuilds: every frame, for each live
// element of the layout and graphic rebuild queues, logs "<object>引起<canvas>网格重建".

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/ui/ICanvasElement.h"

class FindRebuildTool : public Engine::Component {
public:
    static constexpr const char* MESSAGE = "{0}引起{1}网格重建";

protected:
    void Awake() override;
    void Update() override;

private:
    const std::vector<Engine::ICanvasElement*>* m_LayoutRebuildQueue = nullptr;
    const std::vector<Engine::ICanvasElement*>* m_GraphicRebuildQueue = nullptr;
};
