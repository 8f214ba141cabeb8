#pragma once

// Base of the pointer-binding components: every pointer and selection handler of the
// UI event system as an empty operation, for subclasses to take up. The engine's
// event system delivers presses (IPointerDownHandler); the others are delivered by
// whoever drives the UI events (the event forwarder, tests).

#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/ui/PointerEventData.h"

class CustomEventTrigger : public Engine::Component, public Engine::IPointerDownHandler {
public:
    using Data = Engine::PointerEventData;

    // Kept for content that lists them; never fired.
    struct Entry {
        int eventID = 0;
        std::shared_ptr<Engine::Event<const Data&>> callback = std::make_shared<Engine::Event<const Data&>>();
    };
    std::vector<Entry> triggers;

    virtual void OnPointerEnter(const Data&) {}
    virtual void OnPointerExit(const Data&) {}
    void OnPointerDown(const Data&) override {}
    virtual void OnPointerUp(const Data&) {}
    virtual void OnPointerClick(const Data&) {}
    virtual void OnInitializePotentialDrag(const Data&) {}
    virtual void OnDrop(const Data&) {}
    virtual void OnScroll(const Data&) {}
    virtual void OnUpdateSelected(const Data&) {}
    virtual void OnSelect(const Data&) {}
    virtual void OnDeselect(const Data&) {}
    virtual void OnMove(const Data&) {}
    virtual void OnSubmit(const Data&) {}
    virtual void OnCancel(const Data&) {}
};
