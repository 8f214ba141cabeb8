#pragma once

// The scripts' drag bindings on one UI object: begin, drag and end callbacks that
// get the pointer event data. Each runs from a copy, so it may replace itself.

#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/ui/PointerEventData.h"

namespace Engine {
class GameObject;
}

class UIDragManager : public Engine::Component,
                      public Engine::IBeginDragHandler,
                      public Engine::IDragHandler,
                      public Engine::IEndDragHandler {
public:
    using DragCallback = std::function<void(const Engine::PointerEventData&)>;

    // The object's component, added when missing; none (logged "对象为空") for no object.
    static UIDragManager* Get(Engine::GameObject* go);

    void onBeginDrag(DragCallback fun) { beginDragDelegate = std::move(fun); }
    void onDrag(DragCallback fun) { dragDelegate = std::move(fun); }
    void onEndDrag(DragCallback fun) { endDragDelegate = std::move(fun); }
    void removeDrag();

    void OnBeginDrag(const Engine::PointerEventData& data) override;
    void OnDrag(const Engine::PointerEventData& data) override;
    void OnEndDrag(const Engine::PointerEventData& data) override;

    DragCallback beginDragDelegate, dragDelegate, endDragDelegate;
};
