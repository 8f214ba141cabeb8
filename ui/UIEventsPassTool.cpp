/*
 * Repeats a pointer event on the objects lying beneath this one. Each handler calls PassEvent,
 * which finds what is under the pointer, leaves out its own object and hands the rest to Deliver,
 * which picks the calls that suit the components there. A press records its targets in clickGOList
 * and a click is checked against that list, so the press has to be forwarded first.
 */
#include "ui/UIEventsPassTool.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollRect.h"
#include "ui/UIManager.h"

namespace {

// Pre-order walk; the caller reverses it, so what is drawn later comes first.
void Collect(Engine::Transform& t, Engine::float2 at, std::vector<Engine::GameObject*>& out) {
    Engine::GameObject* go = t.gameObject();
    // An inactive object ends the walk here, as its children cannot be active in the hierarchy
    // either.
    if (!go || !go->activeInHierarchy())
        return;
    auto* rect = go->GetComponent<Engine::RectTransform>();
    if (rect && go->GetComponent<Engine::Graphic>() && rect->Contains(at))
        out.push_back(go);
    // Children are visited even when the parent misses the point, because they may reach outside
    // its rectangle.
    for (int i = 0; i < t.childCount(); ++i)
        if (Engine::Transform* child = t.GetChild(i))
            Collect(*child, at, out);
}

} // namespace

std::vector<Engine::GameObject*> UIEventsPassTool::RaycastCanvases(Engine::float2 position) {
    std::vector<Engine::GameObject*> hits;
    for (const auto* canvas : {&UIManager::Instance().canvas2D, &UIManager::Instance().canvas3D}) {
        Engine::GameObject* root = canvas->Get();
        if (!root)
            continue;
        std::vector<Engine::GameObject*> under;
        Collect(root->transform(), position, under);
        // Reversed canvas by canvas: a root with children A and B is collected as root, A, B and
        // added as B, A, root. Reversing the joined list instead would put the 3D canvas first.
        hits.insert(hits.end(), under.rbegin(), under.rend());
    }
    return hits;
}

void UIEventsPassTool::Deliver(Engine::GameObject* target, const Data& data, Kind kind, bool submit) {
    // Relies on the order of Kind: the three drag kinds come last.
    if (kind >= Kind::BeginDrag) {
        using P = Engine::ScrollRect::DragPhase;
        const P phase = kind == Kind::BeginDrag ? P::Begin : (kind == Kind::Drag ? P::Drag : P::End);
        Engine::ScrollRect::ExecuteDrag(target, phase, data);
        return;
    }
    // Components of the target as they are now; one removed meanwhile is skipped.
    std::vector<Engine::Ref<Engine::Component>> parts;
    for (int i = 0; i < target->ComponentCount(); ++i)
        parts.emplace_back(target->GetComponentAt(i));
    // One target can have several matching components, and each gets its call. The enabled state
    // is read just before the call, so a component switched off by an earlier handler is passed
    // over.
    for (const auto& ref : parts) {
        Engine::Component* c = ref.Get();
        if (!c || !c->isActiveAndEnabled())
            continue;
        // Tested first, so a trigger gets the press through this branch and not a second time as a
        // plain press handler.
        if (auto* trigger = dynamic_cast<CustomEventTrigger*>(c)) {
            if (kind == Kind::Press)
                trigger->OnPointerDown(data);
            else if (kind == Kind::Release)
                trigger->OnPointerUp(data);
            else if (submit)
                trigger->OnSubmit(data);
            else
                trigger->OnPointerClick(data);
        } else if (auto* button = dynamic_cast<Engine::Button*>(c); button && kind == Kind::Click && !submit) {
            button->Click();
        } else if (auto* down = dynamic_cast<Engine::IPointerDownHandler*>(c); down && kind == Kind::Press) {
            down->OnPointerDown(data);
        }
    }
}

void UIEventsPassTool::PassEvent(const Data& data, Kind kind, bool submit) {
    // Two such tools may lie over each other: this one forwards to the other, which forwards back,
    // and the flag ends the loop here.
    if (hasPassedEvent)
        return;
    hasPassedEvent = true;
    // Lowers the flag on every way out, an exception included; left raised, it would block all
    // later forwards.
    struct Guard {
        bool& flag;
        ~Guard() { flag = false; }
    } guard{hasPassedEvent};
    Engine::GameObject* self = gameObject();
    const std::vector<Engine::GameObject*> found =
        RaycastAll ? RaycastAll(data.position) : RaycastCanvases(data.position);
    // Held by id: a handler below may destroy any of them.
    std::vector<Engine::Ref<Engine::GameObject>> hits(found.begin(), found.end());
    if (kind == Kind::Press) {
        // Each press starts a new list, so a click never matches targets of an earlier press.
        clickGOList.clear();
        for (const auto& hit : hits)
            if (hit.Get() != self)
                clickGOList.push_back(hit);
    }
    // A copy, so the click test does not change if a handler alters clickGOList during the loop.
    const std::vector<Engine::Ref<Engine::GameObject>> pressed = clickGOList;
    auto wasPressed = [&pressed](Engine::GameObject* go) {
        return std::any_of(pressed.begin(), pressed.end(), [go](const auto& r) { return r.Get() == go; });
    };
    for (const auto& hit : hits) {
        Engine::GameObject* go = hit.Get();
        if (!go || go == self)
            continue;
        if (kind != Kind::Click || wasPressed(go))
            Deliver(go, data, kind, submit);
        // Leaves after the first live object beneath even if a click was withheld from it for want
        // of a press.
        if (OnlyPassFirst)
            break;
    }
}

void UIEventsPassTool::OnPointerDown(const Data& data) {
    PassEvent(data, Kind::Press);
}

void UIEventsPassTool::OnPointerUp(const Data& data) {
    PassEvent(data, Kind::Release);
    if (Engine::GameObject* selected = selectGO.Get())
        Deliver(selected, data, Kind::Release);
}

void UIEventsPassTool::OnPointerClick(const Data& data) {
    // Two passes, each with its own search: the first calls OnSubmit on triggers only, the second
    // calls OnPointerClick on triggers and clicks buttons. An object that the first pass removes
    // is no longer found by the second.
    PassEvent(data, Kind::Click, true);
    PassEvent(data, Kind::Click);
}

void UIEventsPassTool::OnBeginDrag(const Data& data) {
    PassEvent(data, Kind::BeginDrag);
}

void UIEventsPassTool::OnDrag(const Data& data) {
    PassEvent(data, Kind::Drag);
}

void UIEventsPassTool::OnEndDrag(const Data& data) {
    PassEvent(data, Kind::EndDrag);
}
