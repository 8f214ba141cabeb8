#pragma once

// The analytics settings section: collector URLs, set names and times. The URLs are
// values of the settings asset (or of server JSON laid over it), never built in.

#include <string>
#include <tuple>
#include <vector>

#include "core/Setting/EditorSettingBase.h"

namespace Velmo::Logger {

class BQLogSetting : public Setting::SettingSection<BQLogSetting> {
public:
    std::string GetName() const override { return "BQLogSetting"; }

    std::vector<std::string> pathProduct;
    std::vector<std::string> pathTest;
    std::vector<std::string> gameEventUrlProduct;
    std::vector<std::string> gameEventUrlTest;
    int timeOut = 10;
    int delayTime = 10;
    std::string setName = "davedozA";
    std::string testSetName = "test_davedozA";
    bool sendDataOnPause = false;

    static auto Members() {
        return std::make_tuple(Engine::Member("pathProduct", &BQLogSetting::pathProduct),
                               Engine::Member("pathTest", &BQLogSetting::pathTest),
                               Engine::Member("gameEventUrlProduct", &BQLogSetting::gameEventUrlProduct),
                               Engine::Member("gameEventUrlTest", &BQLogSetting::gameEventUrlTest),
                               Engine::Member("timeOut", &BQLogSetting::timeOut),
                               Engine::Member("delayTime", &BQLogSetting::delayTime),
                               Engine::Member("setName", &BQLogSetting::setName),
                               Engine::Member("testSetName", &BQLogSetting::testSetName),
                               Engine::Member("sendDataOnPause", &BQLogSetting::sendDataOnPause));
    }
};

} // namespace Velmo::Logger
