#pragma once

// The networking section of the settings asset: each transport's connection settings
// and the server speed test's file, address count and time limits (seconds).

#include <cstdint>
#include <string>
#include <tuple>

#include "core/Setting/EditorSettingBase.h"
#include "net/HttpSetting.h"
#include "net/KcpSetting.h"
#include "net/TcpSetting.h"
#include "net/WebSocketSetting.h"

namespace Velmo::Networking {

class NetworkingSetting : public Setting::SettingSection<NetworkingSetting> {
public:
    std::string GetName() const override { return "Network"; }

    TcpSetting tcpSetting;
    KcpSetting kcpSetting;
    HttpSetting httpSetting;
    WebSocketSetting webSocketSetting;
    std::string testSpeedFileName = "sureroute-test-object.html";
    bool testSpeedParseIp = true;
    std::int32_t maxTestIpPerUrl = 3;
    std::int32_t testDnsTimeout = 3;
    std::int32_t testSpeedTimeout = 3;

    // The loaded section, or the defaults before the settings are loaded (tests, tools).
    static NetworkingSetting Current();

    static auto Members() {
        using S = NetworkingSetting;
        return std::make_tuple(
            Engine::Member("tcpSetting", &S::tcpSetting), Engine::Member("kcpSetting", &S::kcpSetting),
            Engine::Member("httpSetting", &S::httpSetting), Engine::Member("webSocketSetting", &S::webSocketSetting),
            Engine::Member("testSpeedFileName", &S::testSpeedFileName),
            Engine::Member("testSpeedParseIp", &S::testSpeedParseIp),
            Engine::Member("maxTestIpPerUrl", &S::maxTestIpPerUrl),
            Engine::Member("testDnsTimeout", &S::testDnsTimeout),
            Engine::Member("testSpeedTimeout", &S::testSpeedTimeout));
    }
};

} // namespace Velmo::Networking
