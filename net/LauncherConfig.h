#pragma once

// The launcher configuration (Config/LauncherConfig.json on the content server): which
// consent provider runs, and for which app versions it stays off. A member that is
// missing stays missing; a member of the wrong type fails the parse naming it.

#include <optional>
#include <string>
#include <vector>

struct UMPConfig {
    int EnableUMP = 0;
    std::optional<std::vector<std::string>> DisableUMPVersions;
};

struct UsercentricsConfig {
    int EnableUC = 0;
    std::optional<std::vector<std::string>> DisableUCVersions;
};

struct LauncherConfig {
    std::optional<UMPConfig> UMPAndroid;
    std::optional<UMPConfig> UMPiOS;
    std::optional<UsercentricsConfig> UCAndroid;
    std::optional<UsercentricsConfig> UCiOS;

    // Throws Engine::JsonError with the parser's message or the member at fault.
    static LauncherConfig Parse(const std::string& text);
};
