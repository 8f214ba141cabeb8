#pragma once

// What a stand-in SDK was asked, by call name in order; any thread.

#include <mutex>
#include <string>
#include <vector>

namespace Sdk {

class CallLog {
public:
    void Record(std::string call) {
        std::lock_guard lock(mutex_);
        calls_.push_back(std::move(call));
    }
    std::vector<std::string> Calls() const {
        std::lock_guard lock(mutex_);
        return calls_;
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        calls_.clear();
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> calls_;
};

} // namespace Sdk
