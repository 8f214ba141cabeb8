#pragma once

// The help desk's entry, the start-up part: where its callback receiver is installed.

#include <memory>

#include "services/ZendeskCallBackListener.h"

class ZendeskMain {
public:
    static ZendeskMain& instance() {
        static ZendeskMain main;
        return main;
    }
    std::shared_ptr<Voru::EventSDK::ZendeskCallBackListener> zendeskCallBackHandler;
};
