#pragma once

// Page-jump analytics: the stack of pages the player went through and the jumps
// recorded between them.

#include <string>
#include <vector>

class PageJumpBlog {
public:
    struct Jump {
        std::string from, to, trigger, remark;
        bool isAuto = false;
    };

    // A jump from the current page to page: the first page is pushed; a jump to the
    // page already current records nothing.
    static void OnJump(const std::string& page, const std::string& trigger, bool isAuto, const std::string& remark);

    static const std::vector<std::string>& Pages() { return pages_; }
    static const std::vector<Jump>& Jumps() { return jumps_; }
    static void Reset() {
        pages_.clear();
        jumps_.clear();
    }

private:
    inline static std::vector<std::string> pages_;
    inline static std::vector<Jump> jumps_;
};
