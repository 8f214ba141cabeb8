#pragma once

#include <cassert>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace Voru::Core::Physics {

// Binary heap in level order over a caller-supplied "comes first" test. The overlap
// repair of playback sweeps balls in x order with it. Equal items come out in no
// particular order, so results that feed the physics must not depend on ties.
template <typename T>
class SimpleHeap {
public:
    // true when a must be nearer the top than b.
    using Compare = std::function<bool(const T& a, const T& b)>;

    explicit SimpleHeap(Compare compare) : compare(std::move(compare)) {}
    SimpleHeap(const std::vector<T>& list, Compare compare) : compare(std::move(compare)) {
        arr.resize(list.size());
        for (const T& item : list) {
            Push(item);
        }
    }

    void Push(T val) {
        if (Count == arr.size()) {
            arr.resize(2 * Count + 1);
        }
        arr[Count] = std::move(val);
        ++Count;
        size_t i = Count - 1;
        while (i > 0) {
            size_t j = (i - 1) / 2;
            if (!compare(arr[i], arr[j])) {
                break;
            }
            std::swap(arr[i], arr[j]);
            i = j;
        }
    }

    // Callers test Empty() first.
    T Pop() {
        assert(Count > 0 && "SimpleHeap::Pop on an empty heap");
        T top = std::move(arr[0]);
        --Count;
        if (Count > 0) {
            arr[0] = std::move(arr[Count]);
            DownHeap(0);
        }
        return top;
    }

    bool Empty() const { return Count == 0; }

    // Slots [0, Count) hold the items; the size of arr is the capacity.
    std::vector<T> arr;
    size_t Count = 0;
    Compare compare;

private:
    // Both children are tried, left first, each against the item now in slot i.
    void DownHeap(size_t i) {
        size_t l = 2 * i + 1;
        if (l < Count && compare(arr[l], arr[i])) {
            std::swap(arr[l], arr[i]);
            DownHeap(l);
        }
        size_t r = 2 * i + 2;
        if (r < Count && compare(arr[r], arr[i])) {
            std::swap(arr[r], arr[i]);
            DownHeap(r);
        }
    }
};

} // namespace Voru::Core::Physics
