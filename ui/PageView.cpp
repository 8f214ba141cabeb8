/*
 * Moves a horizontal scroll view from page to page, by drag, by call or by timer, optionally in an
 * endless loop. UpdatePosition has to run first: it fills the slot tables and sets isInit, without
 * which Update does nothing. pageTo only chooses a target; Update then eases the view towards it,
 * and StopMove snaps to the end and announces the page. In a loop the view rests on the middle
 * slot, and after each move the pages are laid out again around it with the current page there.
 * Scroll changes are turned into a progress share and a signed page count for the registered
 * callback.
 */
#include "ui/PageView.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "platform/engine/Debug.h"
#include "platform/engine/Time.h"

namespace {
constexpr float DEFAULT_THRESHOLD = 0.25f;
}

float PageView::horizontalPosition() const {
    Engine::ScrollRect* scroll = rect.Get();
    return scroll ? scroll->horizontalNormalizedPosition() : 0.0f;
}

void PageView::JumpTo(float position) {
    if (Engine::ScrollRect* scroll = rect.Get())
        scroll->SetHorizontalNormalizedPosition(position);
}

// Normalized scroll position of a slot; an index outside the table gives 0, so callers need no
// check of their own.
float PageView::Slot(int slot) const {
    if (slot < 0 || slot >= static_cast<int>(posList.size()))
        return 0.0f;
    return posList[static_cast<size_t>(slot)];
}

void PageView::Start() {
    if (Engine::ScrollRect* scroll = rect.Get()) {
        // Remembered apart from rect, so that OnDestroy unsubscribes from the view that was
        // subscribed to even if rect has changed since.
        listening_ = scroll;
        listenToken_ = scroll->onValueChanged.Subscribe([this](Engine::float2) { OnScrollValueChanged(); });
    }
}

void PageView::OnDestroy() {
    if (Engine::ScrollRect* scroll = listening_.Get())
        scroll->onValueChanged.Unsubscribe(listenToken_);
    listenToken_ = 0;
}

void PageView::OnEnable() {
    JumpTo(0.0f);
}

void PageView::UpdatePosition(PageCallback luaFunction, int defaultIndex, float threshold) {
    callback = std::move(luaFunction);
    slidingThreshold = threshold >= 0.0f && threshold <= 1.0f ? threshold : DEFAULT_THRESHOLD;
    Engine::RectTransform* box = content.Get();
    Engine::ScrollRect* scroll = rect.Get();
    Engine::RectTransform* view = scroll ? scroll->GetComponent<Engine::RectTransform>() : nullptr;
    posList.clear();
    childList.clear();
    childLocalPos.clear();
    child2PosIndex.clear();
    length = 0;
    if (!box || !view)
        return;
    const float w = view->sizeDelta.x;
    // The distance the content can scroll, which normalized position 1 stands for. Three pages of
    // 720 in content 2160 wide give s = 1440 and slots at 0, 0.5 and 1.
    const float s = box->sizeDelta.x - w;
    // Content no wider than the view: every slot at 0.
    auto slotAt = [&](int i) { return s > 0.0f ? static_cast<float>(i) * w / s : 0.0f; };
    Engine::Transform& parent = box->transform();
    length = parent.childCount();
    for (int i = 0; i < length; ++i) {
        Engine::Transform* child = parent.GetChild(i);
        posList.push_back(slotAt(i));
        childList.emplace_back(child->gameObject());
        childLocalPos.push_back(child->localPosition());
        child2PosIndex[i] = i;
    }
    // Two pages get a third slot, one page distance after the second, so the other page can be
    // laid on either side of the middle. Pages at x 360 and 1080 put it at 1800.
    if (length == 2) {
        const Engine::float3 x0 = childLocalPos[0], x1 = childLocalPos[1];
        posList.push_back(slotAt(2));
        childLocalPos.push_back({2.0f * x1.x - x0.x, x1.y, x1.z});
        child2PosIndex[2] = 2;
    }
    if (length > 1)
        deltaX = posList[1] - posList[0];
    if (length == 0)
        return;
    defaultIndex = std::clamp(defaultIndex, 0, length - 1);
    isInit = true;
    if (isLoop) {
        // Announced before the layout, because OnLoopMoveFinished arranges the pages around
        // currentPageIndex.
        Announce(defaultIndex);
        targethorizontal = Slot(MiddleSlot());
        OnLoopMoveFinished();
        JumpTo(Slot(MiddleSlot()));
        startMovePos = Slot(MiddleSlot());
    } else {
        JumpTo(Slot(defaultIndex));
        Announce(defaultIndex);
        startMovePos = targethorizontal = Slot(defaultIndex);
    }
}

void PageView::RegisterLuaDragCallBack(DragCallback beginDrag, DragCallback onDrag, DragCallback endDrag,
                                       ProgressCallback onScrollValue) {
    onBeginDragCallback = std::move(beginDrag);
    onDragCallback = std::move(onDrag);
    onEndDragCallback = std::move(endDrag);
    onScrollValueChange = std::move(onScrollValue);
}

void PageView::Announce(int index) {
    if (index != currentPageIndex) {
        lastPageIndex = currentPageIndex;
        currentPageIndex = index;
        if (OnPageChanged)
            OnPageChanged(index);
    }
    // Unlike OnPageChanged, the callback and the toggles are also refreshed when the index is
    // unchanged, as when a short drag returns to its page.
    if (callback)
        callback(index);
    for (size_t i = 0; i < toggleList.size(); ++i)
        if (Engine::GameObject* toggle = toggleList[i].Get())
            toggle->SetActive(static_cast<int>(i) == index);
}

// Changes the current index and fires OnPageChanged, but does not scroll, call the callback or
// switch the toggles.
void PageView::SetPageIndex(int index) {
    // Kept on the pages, so that stepping from it stays in range.
    index = std::clamp(index, 0, std::max(length - 1, 0));
    if (index == currentPageIndex)
        return;
    lastPageIndex = currentPageIndex;
    currentPageIndex = index;
    if (OnPageChanged)
        OnPageChanged(index);
}

void PageView::SetChildPosition(int posIndex, int childIndex) {
    if (childIndex < 0 || childIndex >= static_cast<int>(childList.size()) || posIndex < 0 ||
        posIndex >= static_cast<int>(childLocalPos.size())) {
        Engine::Debug::LogError("PageView.SetChildPosition: no page " + std::to_string(childIndex) + " or slot " +
                                std::to_string(posIndex));
        return;
    }
    // pageTo looks up a page's slot in this map, so it has to change together with the page's
    // position.
    child2PosIndex[childIndex] = posIndex;
    if (Engine::GameObject* page = childList[static_cast<size_t>(childIndex)].Get())
        page->transform().SetLocalPosition(childLocalPos[static_cast<size_t>(posIndex)]);
}

void PageView::PlaceOtherPage(int slot) {
    SetChildPosition(slot, (currentPageIndex + 1) % 2);
}

void PageView::OnLoopMoveFinished() {
    if (!isLoop || length == 0)
        return;
    int slot = MiddleSlot();
    // The remainder of a negative number is negative in C++, so the length is added: index -1 of 3
    // pages becomes 2.
    int page = ((currentPageIndex % length) + length) % length;
    // Both counters wrap, so each slot gets one page in cyclic order. With three pages, middle
    // slot 1 and current page 2, slots 1, 2, 0 receive pages 2, 0, 1.
    for (int k = 0; k < length; ++k) {
        SetChildPosition(slot, page);
        slot = (slot + 1) % length;
        page = (page + 1) % length;
    }
    DrapAnimation();
}

void PageView::pageTo(int index) {
    if (length == 0)
        return;
    if (isLoop) {
        startMovePos = Slot(MiddleSlot());
        int slot;
        if (length == 2) {
            // Two pages: the other page is laid ahead of (or behind) the middle.
            const bool forward = index > currentPageIndex;
            // The direction is taken from the index before it is wrapped: going on from page 1
            // asks for 2, which lies ahead in slot 2 and only then becomes page 0.
            slot = forward ? 2 : 0;
            PlaceOtherPage(slot);
            index = ((index % 2) + 2) % 2;
        } else {
            if (index < 0)
                index = length - 1;
            else if (index >= length)
                index = 0;
            // In a loop the pages change slots after each move, so the target is where the page
            // stands now, not its index.
            auto it = child2PosIndex.find(index);
            slot = it == child2PosIndex.end() ? index : it->second;
        }
        targethorizontal = endMovePos = Slot(slot);
        isSkip = false;
    } else {
        index = std::clamp(index, 0, length - 1);
        targethorizontal = Slot(index);
        startMovePos = Slot(currentPageIndex);
        endMovePos = targethorizontal;
        isSkip = false;
    }
    // The current index stays as it is during the move; StopMove announces this one at the end.
    nextPageIndex = index;
    startTime = 0.0f;
    slidingStartTime = 0.0f;
    stopMove = false;
}

void PageView::JumpToNextPage() {
    if (length <= 1)
        return;
    // Finishes a move still under way, so that the step counts from its destination and not from
    // the page it left.
    StopMove();
    pageTo(currentPageIndex + 1);
}

void PageView::JumpToPrevPage() {
    if (length <= 1)
        return;
    StopMove();
    pageTo(currentPageIndex - 1);
}

void PageView::StopMove() {
    if (stopMove)
        return;
    stopMove = true;
    Announce(nextPageIndex);
    // Set before the snap, so that OnScrollValueChanged does not report the jump as progress.
    isMoveContentIgnoreValueChange = true;
    if (isLoop) {
        // The jump to the middle slot and the new layout belong together: the page just reached is
        // moved to the slot the view now shows. Announce has to come earlier, as the layout reads
        // currentPageIndex.
        JumpTo(Slot(MiddleSlot()));
        OnLoopMoveFinished();
    } else {
        JumpTo(Slot(currentPageIndex));
    }
}

void PageView::Update() {
    if (!isInit || isDrag)
        return;
    const float dt = Engine::Time::deltaTime();
    if (isAutomaticSliding && stopMove) {
        // Idle time adds up only between moves, and pageTo resets it. Without a loop the last page
        // stays, since pageTo clamps the index.
        slidingStartTime += dt;
        if (slidingStartTime > waitTime)
            pageTo(currentPageIndex + 1);
    }
    if (stopMove)
        return;
    if (isSkip) {
        if (currentPageIndex == 0 && (nextPageIndex == 0 || nextPageIndex == length - 1))
            JumpTo(0.0f);
        else if (currentPageIndex == length - 1 && nextPageIndex == 0)
            JumpTo(1.0f);
    }
    startTime += dt;
    const float t = startTime * smooting;
    const float position = horizontalPosition();
    // The share applies to the distance still left, not to the whole way, so the move speeds up
    // towards its end. With t at 0.25, 0.5, 0.75 and 1 it has covered 25, 62.5, about 90.6 and 100
    // percent. It lasts about 1 / smooting seconds.
    JumpTo(position + std::clamp(t, 0.0f, 1.0f) * (targethorizontal - position));
    DrapAnimation();
    if (t >= 1.0f)
        StopMove();
}

void PageView::OnBeginDrag(const Engine::PointerEventData& data) {
    if (length <= 1)
        return;
    // Holds Update back, so neither easing nor the automatic timer works against the finger.
    isDrag = true;
    startDragHorizontal = horizontalPosition();
    if (onBeginDragCallback)
        onBeginDragCallback(data);
}

void PageView::OnDrag(const Engine::PointerEventData& data) {
    if (length <= 1)
        return;
    DrapAnimation();
    if (onDragCallback)
        onDragCallback(data);
}

void PageView::OnEndDrag(const Engine::PointerEventData& data) {
    if (length <= 1)
        return;
    // Read before StopMove, which may snap the view elsewhere when the drag interrupted a move.
    const float p = horizontalPosition();
    StopMove();
    // The threshold is a share of the page distance: with deltaX 0.5 and threshold 0.25, a drag
    // from 0.5 must end beyond 0.625 to go forward or below 0.375 to go back.
    const float a = deltaX * slidingThreshold;
    if (p > startDragHorizontal + a)
        pageTo(currentPageIndex + 1);
    else if (p < startDragHorizontal - a)
        pageTo(currentPageIndex - 1);
    else
        pageTo(currentPageIndex);
    isDrag = false;
    if (onEndDragCallback)
        onEndDragCallback(data);
}

// Lowers each page by its horizontal distance from the view and shrinks those to the left of it.
// It has to run again whenever the view or the pages move.
void PageView::DrapAnimation() {
    if (length < 2 || childLocalPos.size() < 2)
        return;
    Engine::ScrollRect* scroll = rect.Get();
    posX = scroll ? scroll->transform().position().x : transform().position().x;
    const float baseY = childLocalPos[1].y;
    for (const auto& ref : childList) {
        Engine::GameObject* page = ref.Get();
        if (!page)
            continue;
        Engine::Transform& t = page->transform();
        const float pageX = t.position().x;
        biasX = std::abs(posX - pageX);
        Engine::float3 local = t.localPosition();
        local.y = baseY - biasX * moveYRatio;
        t.SetLocalPosition(local);
        float scale = 1.0f;
        // Pages to the right keep full size. With the view at x 400, a page at 300 and scaleRatio
        // 0.4, the share is 0.25 and the scale 0.9.
        if (!(pageX > posX)) {
            // A view at x 0 shrinks every page off its place to nothing.
            const float share =
                posX != 0.0f ? biasX / posX : (biasX == 0.0f ? 0.0f : std::numeric_limits<float>::infinity());
            scale = std::clamp(1.0f - share * scaleRatio, 0.0f, 1.0f);
        }
        t.SetLocalScale({scale, scale, scale});
    }
}

void PageView::OnScrollValueChanged() {
    if (!onScrollValueChange)
        return;
    if (isMoveContentIgnoreValueChange) {
        isMoveContentIgnoreValueChange = false;
        return;
    }
    const float position = horizontalPosition();
    // A drag is measured from where it began to the present position, a move from its start to its
    // target.
    const float a = isDrag ? startDragHorizontal : startMovePos;
    const float b = isDrag ? position : targethorizontal;
    // Pages crossed; none when the pages have no distance between them.
    const float crossed = deltaX > 0.0f ? std::ceil(std::abs(b - a) / deltaX) : 0.0f;
    // Rounded up, so a part of a page counts as one: 0.6 at deltaX 0.5 gives 2. The limit is
    // applied before the cast, which keeps a huge quotient within int range.
    const int c = static_cast<int>(std::min(crossed, static_cast<float>(std::max(length, 1))));
    int endSlot;
    if (isLoop) {
        const int middle = MiddleSlot();
        if (a < b) {
            nextOrLast = c;
            endSlot = middle + 1;
            // With two pages the other one is brought to the side being scrolled to, so that the
            // view does not run into an empty slot.
            if (length == 2 && b >= Slot(1)) {
                PlaceOtherPage(2);
                endSlot = 2;
            }
        } else if (a > b) {
            nextOrLast = -c;
            endSlot = middle - 1;
            if (length == 2 && b < Slot(1)) {
                PlaceOtherPage(0);
                endSlot = 0;
            }
        } else {
            nextOrLast = 0;
            endSlot = middle;
        }
    } else if (a < b) {
        nextOrLast = c;
        endSlot = std::min(currentPageIndex + c, length - 1);
    } else if (a > b) {
        nextOrLast = -c;
        endSlot = std::max(currentPageIndex - c, 0);
    } else {
        nextOrLast = 0;
        endSlot = currentPageIndex;
    }
    endMovePos = Slot(endSlot);
    if (b - a == 0.0f) {
        onScrollValueChange(0.0f, 0);
        return;
    }
    // An end slot at the start (the first or last page): no way to go, no progress.
    const float span = endMovePos - a;
    // Share of the way to the end slot: dragging from 0 to 0.2 with the next slot at 0.5 reports
    // 0.4 and 1.
    onScrollValueChange(span != 0.0f ? std::abs((position - a) / span) : 0.0f, nextOrLast);
}
