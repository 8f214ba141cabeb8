/*
 * Checks a heap kept in an array and ordered by a comparison function given at construction: the
 * order of popping, the growth of the array, and removal or re-sorting of items inside it. Items
 * can learn their array index through a callback, which lets a caller update one whose priority
 * changed without searching for it.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "core/ActionItem.h"
#include "core/Tools/BinaryHeap.h"

namespace {

using Velmo::Core::ActionItem;
using Velmo::Core::Tools::BinaryHeap;

TEST(BinaryHeap, DelayedActionOrderPopsByTriggerFrameThenSequence) {
    BinaryHeap<ActionItem> heap(ActionItem::Compare);
    const std::vector<std::int64_t> frames{5, 3, 5, 1};
    // The items are (5,1), (3,2), (5,3) and (1,4) as frame and sequence. A heap does not keep
    // equal keys in order of arrival, so the sequence number has to settle the tie at frame 5.
    for (size_t i = 0; i < frames.size(); ++i)
        heap.Push(ActionItem{frames[i], static_cast<std::int64_t>(i + 1), nullptr});
    std::vector<std::pair<std::int64_t, std::int64_t>> popped;
    while (!heap.Empty()) {
        ActionItem a = heap.Pop();
        popped.emplace_back(a.TriggerTime, a.Count);
    }
    EXPECT_EQ(popped, (std::vector<std::pair<std::int64_t, std::int64_t>>{{1, 4}, {3, 2}, {5, 1}, {5, 3}}));
}

TEST(BinaryHeap, GrowsToTwiceTheCountPlusOneAndPopLeavesTheArray) {
    BinaryHeap<int> heap(3, [](int a, int b) { return a < b; });
    for (int v : {3, 1, 2})
        heap.Push(v);
    EXPECT_EQ(heap.Capacity(), 3);
    // The array is full at 3, so this push grows it to 2 * 3 + 1 = 7.
    heap.Push(0);
    EXPECT_EQ(heap.Capacity(), 7);
    EXPECT_EQ(heap.Count, 4);
    EXPECT_EQ(heap.Pop(), 0);
    EXPECT_EQ(heap.Count, 3);
    EXPECT_EQ(heap.Capacity(), 7); // the vacated slot stays; Count decides the contents
    heap.FakeClear();
    EXPECT_TRUE(heap.Empty());
    EXPECT_EQ(heap.Capacity(), 7);
    heap.Clear();
    EXPECT_EQ(heap.Capacity(), 0);
}

TEST(BinaryHeap, RemoveUpdateAndIndexTracking) {
    struct Job {
        int priority;
        int slot = -1;
    };
    std::vector<Job> jobs{{9}, {4}, {7}, {1}, {8}, {2}};
    BinaryHeap<Job*> heap([](Job* a, Job* b) { return a->priority > b->priority; }); // highest on top
    // Called with an item's new index when the heap moves it, which keeps slot valid for the
    // UpdateAt call below.
    heap.SetOnIndexChange([](Job* j, int i) { j->slot = i; });
    for (Job& j : jobs)
        j.slot = heap.Push(&j);
    for (int i = 0; i < heap.Count; ++i)
        EXPECT_EQ(heap.At(i)->slot, i) << "slot of item " << i;

    EXPECT_EQ(heap.Peek()->priority, 9);
    EXPECT_TRUE(heap.Remove(&jobs[0]));
    EXPECT_FALSE(heap.Remove(&jobs[0]));
    EXPECT_EQ(heap.Peek()->priority, 8);

    jobs[3].priority = 100; // raised: sift it up
    // The flag gives the direction: true sifts towards the top, false towards the bottom, and it
    // must match how the priority changed.
    EXPECT_EQ(heap.Update(&jobs[3], true), 0);
    EXPECT_EQ(jobs[3].slot, 0);
    jobs[3].priority = 0; // lowered: sift it down from its known slot
    heap.UpdateAt(jobs[3].slot, false);
    std::vector<int> out;
    while (!heap.Empty())
        out.push_back(heap.Pop()->priority);
    EXPECT_EQ(out, (std::vector<int>{8, 7, 4, 2, 0}));
}

} // namespace
