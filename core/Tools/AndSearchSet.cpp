#include "core/Tools/AndSearchSet.h"

#include <cassert>
#include <cstddef>

AndSearchSet::AndSearchSet(int n) : root(static_cast<std::size_t>(n > 0 ? n : 0)) {
    for (int i = 0; i < n; ++i)
        root[static_cast<std::size_t>(i)] = i;
}

int AndSearchSet::Search(int i) {
    assert(i >= 0 && i < static_cast<int>(root.size()) && "AndSearchSet index out of range");
    int r = i;
    while (root[static_cast<std::size_t>(r)] != r)
        r = root[static_cast<std::size_t>(r)];
    while (root[static_cast<std::size_t>(i)] != r) {
        const int next = root[static_cast<std::size_t>(i)];
        root[static_cast<std::size_t>(i)] = r;
        i = next;
    }
    return r;
}

void AndSearchSet::And(int a, int b) {
    const int ra = Search(a);
    root[static_cast<std::size_t>(ra)] = Search(b);
}
