#pragma once

// Where the editor's message-definition and server-list generators keep their files,
// under a prefix in the project's resources. Nothing at run time reads these.

#include <string>

namespace Velmo::Networking {

struct NetworkResourcePath {
    static constexpr const char* DEFAULT_PATH_PREFIX = "Assets/Resources/Velmo/Networking";

    static const std::string& PathPrefix() { return Prefix(); }
    static void SetPathPrefix(std::string prefix) { Prefix() = std::move(prefix); }

    static std::string ProtosPath() { return Prefix() + "/Protos"; }
    static std::string ProtosConfigurationPath() { return Prefix() + "/ProtosConfiguration"; }
    static std::string ServersConfigurationPath() { return Prefix() + "/ServersConfiguration"; }
    static std::string ProtosMaintainDataPath() { return Prefix() + "/ProtosMaintainData.asset"; }
    static std::string ServersMaintainDataPath() { return Prefix() + "/Servers/ServersMaintainData.asset"; }
    static std::string HttpServersPath() { return Prefix() + "/Servers/Http"; }

private:
    static std::string& Prefix() {
        static std::string prefix = DEFAULT_PATH_PREFIX;
        return prefix;
    }
};

} // namespace Velmo::Networking
