#pragma once

// Turns a horizontal scroll view whose content holds one child per page into a
// pager: a drag snaps to the previous, same or next page, pages may advance by
// themselves after a rest, indicator objects show the current page, and in loop
// mode the pages are laid around a middle slot so paging never reaches an end.
// While the content moves each page is lowered and shrunk by its distance from the
// view. Positions are the scroll view's normalised horizontal positions; a slot is
// a place a page can be laid on (two pages get a third slot in loop mode).

#include <functional>
#include <map>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/PointerEventData.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollRect.h"

class PageView : public Engine::Component,
                 public Engine::IBeginDragHandler,
                 public Engine::IDragHandler,
                 public Engine::IEndDragHandler {
public:
    using PageCallback = std::function<void(int)>;
    using DragCallback = std::function<void(const Engine::PointerEventData&)>;
    using ProgressCallback = std::function<void(float, int)>;

    // Settings.
    Engine::Ref<Engine::ScrollRect> rect;
    Engine::Ref<Engine::RectTransform> content;
    float smooting = 4.0f;
    bool isAutomaticSliding = false;
    float waitTime = 1.0f;
    bool isLoop = false;
    float moveYRatio = 0.1f;
    float scaleRatio = 20.0f;
    std::vector<Engine::Ref<Engine::GameObject>> toggleList;
    float sensitivity = 0.0f;

    // State.
    std::vector<float> posList;
    int length = 0;
    float deltaX = 0.0f;
    std::vector<Engine::Ref<Engine::GameObject>> childList;
    std::vector<Engine::float3> childLocalPos;
    std::map<int, int> child2PosIndex;
    int currentPageIndex = 0, lastPageIndex = 0, nextPageIndex = 0;
    PageCallback OnPageChanged;
    float targethorizontal = 0.0f, startMovePos = 0.0f, endMovePos = 0.0f, startDragHorizontal = 0.0f;
    float startTime = 0.0f, slidingStartTime = 1.0f;
    bool stopMove = true, isDrag = false, isSkip = false, isInit = false, isMoveContentIgnoreValueChange = false;
    int nextOrLast = 1;
    float slidingThreshold = 0.25f;
    float posX = 0.0f, biasX = 0.0f;

    PageCallback callback;
    DragCallback onBeginDragCallback, onDragCallback, onEndDragCallback;
    ProgressCallback onScrollValueChange;

    // (Re)builds the pages from the content's children and goes to defaultIndex
    // (clamped to the pages); a threshold outside [0, 1] is 0.25.
    void UpdatePosition(PageCallback luaFunction, int defaultIndex, float threshold);
    void RegisterLuaDragCallBack(DragCallback beginDrag, DragCallback onDrag, DragCallback endDrag,
                                 ProgressCallback onScrollValue);
    void pageTo(int index);
    void JumpToNextPage();
    void JumpToPrevPage();
    // Clamped to the pages.
    void SetPageIndex(int index);
    void StopMove();
    // Lays page childIndex on slot posIndex; indices outside the pages or slots are
    // logged and ignored.
    void SetChildPosition(int posIndex, int childIndex);
    void DrapAnimation();
    void OnLoopMoveFinished();

    void OnBeginDrag(const Engine::PointerEventData& data) override;
    void OnDrag(const Engine::PointerEventData& data) override;
    void OnEndDrag(const Engine::PointerEventData& data) override;

    float horizontalPosition() const;

protected:
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Announce(int index);
    void JumpTo(float position);
    void OnScrollValueChanged();
    int MiddleSlot() const { return length / 2; }
    float Slot(int slot) const;
    void PlaceOtherPage(int slot);
    Engine::Ref<Engine::ScrollRect> listening_;
    Engine::Event<Engine::float2>::Token listenToken_ = 0;
};
