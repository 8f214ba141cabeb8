#pragma once

// An array-backed binary heap with a caller-supplied order: compare(a, b) is true
// when a belongs above b, so the item that goes before all others is at the top.
// The array grows to 2 × Count + 1 when full. Pop leaves the vacated last slot
// unread: Count alone says which slots hold items. An optional callback hears every
// index change a swap makes, for callers that keep an item's slot.

#include <cassert>
#include <functional>
#include <utility>
#include <vector>

namespace Velmo::Core::Tools {

template <typename T>
class BinaryHeap {
public:
    using Compare = std::function<bool(const T&, const T&)>;
    using IndexChange = std::function<void(const T&, int)>;

    explicit BinaryHeap(Compare compare) : compare(std::move(compare)) {}
    BinaryHeap(int capacity, Compare compare) : arr(static_cast<size_t>(capacity)), compare(std::move(compare)) {}
    BinaryHeap(const std::vector<T>& list, Compare compare) : arr(list.size()), compare(std::move(compare)) {
        for (const T& item : list)
            Push(item);
    }

    void SetOnIndexChange(IndexChange callback) { onIndexChange = std::move(callback); }

    // Returns the item's final index.
    int Push(T v) {
        if (Count >= static_cast<int>(arr.size())) {
            std::vector<T> bigger(static_cast<size_t>(2 * Count + 1));
            for (int i = 0; i < Count; ++i)
                bigger[static_cast<size_t>(i)] = std::move(arr[static_cast<size_t>(i)]);
            arr = std::move(bigger);
        }
        arr[static_cast<size_t>(Count)] = std::move(v);
        ++Count;
        return SiftUp(Count - 1);
    }

    const T& Peek() const {
        assert(Count > 0 && "BinaryHeap.Peek on an empty heap");
        return arr[0];
    }

    T Pop() {
        assert(Count > 0 && "BinaryHeap.Pop on an empty heap");
        T top = std::move(arr[0]);
        --Count;
        if (Count > 0) {
            arr[0] = std::move(arr[static_cast<size_t>(Count)]);
            SiftDown(0);
        }
        return top;
    }

    bool Empty() const { return Count == 0; }

    // Removes the first item equal to data; false when there is none.
    bool Remove(const T& data) {
        const int i = IndexOf(data);
        if (i < 0)
            return false;
        --Count;
        if (i != Count) {
            arr[static_cast<size_t>(i)] = std::move(arr[static_cast<size_t>(Count)]);
            Resift(i);
        }
        return true;
    }

    // Moves data up (isUp) or down after its order changed; its new index, or -1 when absent.
    int Update(const T& data, bool isUp) {
        const int i = IndexOf(data);
        return i < 0 ? -1 : UpdateAt(i, isUp);
    }
    // The same for a known index (a name of its own: for a heap of ints an overload
    // by index would be ambiguous).
    int UpdateAt(int index, bool isUp) { return isUp ? SiftUp(index) : SiftDown(index); }

    void Clear() {
        arr.clear();
        Count = 0;
    }
    void FakeClear() { Count = 0; }

    int Capacity() const { return static_cast<int>(arr.size()); }
    const T& At(int index) const { return arr[static_cast<size_t>(index)]; }

    std::vector<T> arr;
    int Count = 0;
    Compare compare;
    IndexChange onIndexChange;

private:
    int IndexOf(const T& data) const {
        for (int i = 0; i < Count; ++i)
            if (arr[static_cast<size_t>(i)] == data)
                return i;
        return -1;
    }

    void Resift(int i) {
        if (i > 0 && compare(arr[static_cast<size_t>(i)], arr[static_cast<size_t>((i - 1) / 2)]))
            SiftUp(i);
        else
            SiftDown(i);
    }

    void Swap(int a, int b) {
        std::swap(arr[static_cast<size_t>(a)], arr[static_cast<size_t>(b)]);
        if (onIndexChange) {
            onIndexChange(arr[static_cast<size_t>(a)], a);
            onIndexChange(arr[static_cast<size_t>(b)], b);
        }
    }

    int SiftUp(int i) {
        while (i > 0) {
            const int p = (i - 1) / 2;
            if (!compare(arr[static_cast<size_t>(i)], arr[static_cast<size_t>(p)]))
                break;
            Swap(i, p);
            i = p;
        }
        return i;
    }

    int SiftDown(int i) {
        while (2 * i + 1 < Count) {
            const int l = 2 * i + 1;
            const int r = 2 * i + 2;
            const auto& at = [&](int k) -> const T& { return arr[static_cast<size_t>(k)]; };
            if (r < Count && compare(at(r), at(l)) && compare(at(r), at(i))) {
                Swap(i, r);
                i = r;
            } else if (compare(at(l), at(i))) {
                Swap(i, l);
                i = l;
            } else {
                break;
            }
        }
        return i;
    }
};

} // namespace Velmo::Core::Tools
