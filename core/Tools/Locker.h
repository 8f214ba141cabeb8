#pragma once

// A counted lock set: a key stays locked while any of its Lock calls is not yet
// matched by an UnLock.

#include <algorithm>
#include <vector>

template <typename T>
class Locker {
public:
    void Lock(const T& key) { lockKeys.push_back(key); }
    void UnLock(const T& key) {
        auto it = std::find(lockKeys.begin(), lockKeys.end(), key);
        if (it != lockKeys.end())
            lockKeys.erase(it);
    }
    bool IsLock(const T& key) const { return std::find(lockKeys.begin(), lockKeys.end(), key) != lockKeys.end(); }

    std::vector<T> lockKeys;
};
