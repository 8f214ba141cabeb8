/*
 * Builds a scroll view with a row of pages and dots, attaches a PageView and steps the engine by
 * hand to check where the view comes to rest. Make assembles the scene, Drag feeds a whole gesture
 * to the ScrollRect, and Frames lets the resulting move play out. Page changes are collected
 * through OnPageChanged, while page positions are read back from the objects themselves. Each test
 * calls Make first and then UpdatePosition, before it drags, jumps or checks anything.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/ui/ScrollRect.h"
#include "ui/PageView.h"

namespace {

using Engine::GameObject;
using Engine::ScrollRect;

// A view 300 wide whose content is 900 wide: three slots at 0, 0.5 and 1.
class Pager : public ::testing::Test {
protected:
    void SetUp() override { Engine::Runtime::Reset(); }
    void TearDown() override { Engine::Runtime::Reset(); }

    // Call it once per test: pageObjects and toggles are appended to, so a second call would hand
    // the new PageView the dots of the first as well.
    PageView* Make(int pages, bool loop = false) {
        view = GameObject::Create("view");
        view->AddComponent<Engine::RectTransform>()->sizeDelta = {300.0f, 400.0f};
        scroll = view->AddComponent<ScrollRect>();
        GameObject* box = GameObject::Create("content", &view->transform());
        auto* rect = box->AddComponent<Engine::RectTransform>();
        rect->sizeDelta = {900.0f, 400.0f};
        scroll->content = rect;
        for (int i = 0; i < pages; ++i) {
            GameObject* page = GameObject::Create("page" + std::to_string(i), &box->transform());
            // Pages sit on the centres of 300 wide slots: page 0 at 150, page 1 at 450, page 2 at
            // 750. The loop tests read these numbers back through PageX to tell which slot a page
            // occupies.
            page->transform().SetLocalPosition({150.0f + 300.0f * static_cast<float>(i), 0.0f, 0.0f});
            pageObjects.push_back(page);
            GameObject* toggle = GameObject::Create("dot" + std::to_string(i));
            toggles.push_back(toggle);
        }
        auto* pv = view->AddComponent<PageView>();
        pv->rect = scroll;
        pv->content = rect;
        pv->isLoop = loop;
        for (GameObject* t : toggles)
            pv->toggleList.emplace_back(t);
        pv->OnPageChanged = [this](int i) { changed.push_back(i); };
        Frames(1, 0.0625f); // Start: the position listener
        return pv;
    }
    // The default step is 1/16 s, which a float holds exactly, so four frames add up to exactly
    // 0.25 s and the frame counts in the tests need no tolerance.
    static void Frames(int count, float dt = 0.0625f) {
        for (int i = 0; i < count; ++i)
            Engine::Runtime::RunFrame(dt);
    }
    // The three phases run without a frame in between, so the snap has yet to play when this
    // returns. The scrollable width is 900 - 300 = 600, hence a dx of -72 shifts the normalized
    // position forward by 0.12.
    void Drag(float dx) {
        Engine::PointerEventData data;
        ScrollRect::ExecuteDrag(view, ScrollRect::DragPhase::Begin, data);
        data.delta = {dx, 0.0f};
        ScrollRect::ExecuteDrag(view, ScrollRect::DragPhase::Drag, data);
        ScrollRect::ExecuteDrag(view, ScrollRect::DragPhase::End, data);
    }
    float PageX(int i) const { return pageObjects[static_cast<size_t>(i)]->transform().localPosition().x; }

    GameObject* view = nullptr;
    ScrollRect* scroll = nullptr;
    std::vector<GameObject*> pageObjects, toggles;
    std::vector<int> changed;
};

TEST_F(Pager, SlotsAndThreshold) {
    PageView* pv = Make(3);
    std::vector<int> shown;
    // The negative threshold ends up as 0.25, half the slot spacing of 0.5. Page 0 is reported to
    // the callback passed here but not to OnPageChanged, which is why changed holds just the 2
    // further down.
    pv->UpdatePosition([&](int i) { shown.push_back(i); }, 0, -1.0f);
    EXPECT_EQ(pv->posList, (std::vector<float>{0.0f, 0.5f, 1.0f}));
    EXPECT_EQ(pv->deltaX, 0.5f);
    EXPECT_EQ(pv->slidingThreshold, 0.25f);
    EXPECT_EQ(shown, (std::vector<int>{0}));
    EXPECT_TRUE(toggles[0]->activeSelf());
    EXPECT_FALSE(toggles[1]->activeSelf());

    pv->UpdatePosition(nullptr, 7, 0.5f); // clamped to the last page
    EXPECT_EQ(pv->currentPageIndex, 2);
    EXPECT_EQ(pv->horizontalPosition(), 1.0f);
    EXPECT_EQ(changed, (std::vector<int>{2}));
}

TEST_F(Pager, DragPastTheThresholdSnapsToTheNextPage) {
    PageView* pv = Make(3);
    pv->UpdatePosition(nullptr, 0, 0.25f);
    Drag(-0.12f * 600.0f); // 0.12 of the way: under 0.5 × 0.25
    Frames(4);
    EXPECT_EQ(pv->currentPageIndex, 0);
    EXPECT_EQ(pv->horizontalPosition(), 0.0f);

    // 0.13 exceeds the limit of 0.125, so this time the release goes on to page 1 instead of
    // falling back.
    Drag(-0.13f * 600.0f);
    EXPECT_FALSE(pv->stopMove);
    Frames(3);
    EXPECT_FALSE(pv->stopMove) << "a snap with smoothing 4 takes 0.25 s";
    Frames(1);
    EXPECT_TRUE(pv->stopMove);
    EXPECT_EQ(pv->currentPageIndex, 1);
    EXPECT_EQ(pv->lastPageIndex, 0);
    EXPECT_EQ(pv->horizontalPosition(), 0.5f);
    EXPECT_TRUE(toggles[1]->activeSelf());

    Drag(0.2f * 600.0f); // back to the left
    Frames(4);
    EXPECT_EQ(pv->currentPageIndex, 0);
    EXPECT_EQ(changed, (std::vector<int>{1, 0}));
}

TEST_F(Pager, JumpsAndAutomaticSliding) {
    PageView* pv = Make(3);
    pv->UpdatePosition(nullptr, 0, 0.25f);
    // The index changes when a move ends, not when it starts, so index 1 seen before a frame has
    // run shows that the second call completed the first move.
    pv->JumpToNextPage();
    pv->JumpToNextPage(); // finishes the first at once
    EXPECT_EQ(pv->currentPageIndex, 1);
    Frames(4);
    EXPECT_EQ(pv->currentPageIndex, 2);
    pv->JumpToNextPage(); // clamped: stays on the last page
    Frames(4);
    EXPECT_EQ(pv->currentPageIndex, 2);

    pv->isAutomaticSliding = true;
    pv->waitTime = 0.5f;
    pv->JumpToPrevPage();
    Frames(4);
    EXPECT_EQ(pv->currentPageIndex, 1);
    Frames(8); // rest 0.5 s, then 0.25 s of moving
    EXPECT_EQ(pv->currentPageIndex, 1) << "still resting";
    Frames(5);
    EXPECT_EQ(pv->currentPageIndex, 2);
}

TEST_F(Pager, ScriptIndicesStayOnThePages) {
    PageView* pv = Make(3);
    pv->UpdatePosition(nullptr, 0, 0.25f);
    pv->SetPageIndex(2147483647);
    EXPECT_EQ(pv->currentPageIndex, 2);
    pv->JumpToNextPage(); // no step past the last page, and no overflow
    Frames(4);
    EXPECT_EQ(pv->currentPageIndex, 2);
    pv->SetPageIndex(-5);
    EXPECT_EQ(pv->currentPageIndex, 0);
    // The lowest int is spelled as a subtraction because 2147483648 does not fit an int. Stepping
    // down from it would overflow, yet the view has to stay on page 0.
    pv->pageTo(-2147483647 - 1);
    Frames(4);
    EXPECT_EQ(pv->currentPageIndex, 0);
}

TEST_F(Pager, OnePageIgnoresDragsAndJumps) {
    PageView* pv = Make(1);
    int begun = 0;
    // The first callback is the one for the start of a drag; its count staying 0 shows that the
    // gesture is dropped before scripts hear of it.
    pv->RegisterLuaDragCallBack([&](const Engine::PointerEventData&) { ++begun; }, nullptr, nullptr, nullptr);
    pv->UpdatePosition(nullptr, 0, 0.25f);
    Drag(-200.0f);
    pv->JumpToNextPage();
    Frames(5);
    EXPECT_EQ(begun, 0);
    EXPECT_FALSE(pv->isDrag);
    EXPECT_EQ(pv->currentPageIndex, 0);
    EXPECT_TRUE(pv->stopMove);
}

TEST_F(Pager, TwoPagesInLoopModeUseAThirdSlot) {
    PageView* pv = Make(2, true);
    pv->UpdatePosition(nullptr, 0, 0.25f);
    ASSERT_EQ(pv->posList.size(), 3u);
    EXPECT_EQ(pv->childLocalPos[2].x, 750.0f);
    EXPECT_EQ(pv->horizontalPosition(), 0.5f) << "the middle slot";
    EXPECT_EQ(PageX(0), 450.0f);
    EXPECT_EQ(PageX(1), 150.0f);

    // Page 1 stood at 150, before the middle slot. It has to be moved to 750 first, so that going
    // from page 0 to page 1 scrolls forward.
    pv->pageTo(1);
    EXPECT_EQ(PageX(1), 750.0f) << "the next page waits on the third slot";
    EXPECT_EQ(pv->targethorizontal, 1.0f);
    Frames(4);
    EXPECT_EQ(pv->currentPageIndex, 1);
    EXPECT_EQ(pv->horizontalPosition(), 0.5f) << "back to the middle, pages laid around it";
    EXPECT_EQ(PageX(1), 450.0f);
    EXPECT_EQ(PageX(0), 150.0f);

    pv->pageTo(2); // forward again: wraps to page 0
    Frames(4);
    EXPECT_EQ(pv->currentPageIndex, 0);
    pv->pageTo(-1);
    EXPECT_EQ(pv->targethorizontal, 0.0f);
    Frames(4);
    EXPECT_EQ(pv->currentPageIndex, 1);
}

TEST_F(Pager, LoopWithThreePagesWrapsBothWays) {
    PageView* pv = Make(3, true);
    pv->UpdatePosition(nullptr, 0, 0.25f);
    EXPECT_EQ(PageX(0), 450.0f); // page 0 on the middle slot, page 1 after it, page 2 wrapped before
    EXPECT_EQ(PageX(1), 750.0f);
    EXPECT_EQ(PageX(2), 150.0f);
    pv->pageTo(-1);
    Frames(4);
    EXPECT_EQ(pv->currentPageIndex, 2);
    EXPECT_EQ(PageX(2), 450.0f);
    EXPECT_EQ(PageX(0), 750.0f);
}

TEST_F(Pager, ProgressIsReportedWhileMovingNotWhenFinishing) {
    PageView* pv = Make(3);
    pv->UpdatePosition(nullptr, 0, 0.25f);
    std::vector<std::pair<float, int>> reports;
    pv->RegisterLuaDragCallBack(nullptr, nullptr, nullptr, [&](float p, int n) { reports.emplace_back(p, n); });
    pv->pageTo(2);
    Frames(4);
    ASSERT_EQ(reports.size(), 3u) << "the last step finishes the move: not reported";
    EXPECT_EQ(reports[0].second, 2);
    // One frame advances the move by 0.0625 × 4 = 0.25, so four frames complete it and three of
    // them are reported.
    EXPECT_FLOAT_EQ(reports[0].first, 0.25f);
    EXPECT_GT(reports[1].first, reports[0].first);
    EXPECT_LE(reports[2].first, 1.0f);
}

TEST_F(Pager, PagesSinkAndShrinkAwayFromTheView) {
    PageView* pv = Make(3);
    view->transform().SetPosition({100.0f, 0.0f, 0.0f});
    pv->UpdatePosition(nullptr, 0, 0.25f);
    pv->DrapAnimation();
    // World x of the pages: 100 + 150 + 300 i; all right of the view: full size.
    EXPECT_FLOAT_EQ(pageObjects[1]->transform().localPosition().y, -(450.0f) * 0.1f);
    EXPECT_EQ(pageObjects[1]->transform().localScale().x, 1.0f);
    scroll->SetHorizontalNormalizedPosition(1.0f); // content moved 600 left: page 0 at world x -350
    pv->DrapAnimation();
    EXPECT_FLOAT_EQ(pageObjects[0]->transform().localPosition().y, -450.0f * 0.1f);
    EXPECT_EQ(pageObjects[0]->transform().localScale().x, 0.0f) << "1 - 450 / 100 × 20, clamped";
    EXPECT_EQ(pageObjects[2]->transform().localScale().x, 1.0f);
}

} // namespace
