#pragma once

// An open page of the page-jump stack: its name and the game time it opened.

#include <string>

struct PageJumpInfo {
    PageJumpInfo(std::string page, float time) : startTime(time), pageName(std::move(page)) {}

    float startTime = 0.0f;
    std::string pageName;
    std::string nextPage;
};
