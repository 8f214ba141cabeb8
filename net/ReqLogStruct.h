#pragma once

#include <functional>
#include <string>

// One queued client-log row: where it goes, its table, its JSON text and who waits for
// the reply.
struct ReqLogStruct {
    std::string url;
    std::string method;
    std::string args;
    std::function<void(const std::string&)> callBack;
    int SendTimes = 0;
};
