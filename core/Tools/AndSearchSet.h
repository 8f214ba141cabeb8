#pragma once

// Union-find over 0 .. n-1 with path compression.

#include <vector>

class AndSearchSet {
public:
    explicit AndSearchSet(int n);
    // The representative of i; every node on the way is re-parented to it.
    int Search(int i);
    // Joins a's set into b's: a's representative gets b's as parent.
    void And(int a, int b);

    std::vector<int> root;
};
