// What the attribution SDK hands the event wrappers: the input's first line is the
// conversion data, the second the app-open attribution data (both JSON texts as the
// SDK gives them), the third the parameters of an invite link ("generateAppsFlyerLink"),
// the rest a deep link's parameters, "key=value" per line (the first byte of the line
// count picks the status). A crash or a sanitizer report is a finding.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "platform/engine/Debug.h"
#include "platform/sdk/AppsFlyerSdk.h"
#include "services/EventSDK.h"
#include "tests/fuzz/LuaEntries.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The preferences the callbacks save go to a folder of our own.
    static const std::string dir =
        (std::filesystem::temp_directory_path() / ("voru-fuzz-af-" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(dir);
    ::setenv("VORU_DATA_DIR", dir.c_str(), 1);
    // One instance for the run, as in the game (its Firebase check stays pending).
    Velmo::SDK::EventSDK::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Engine::Debug::Capture quiet;
    quiet.Clear();
    using Velmo::SDK::EventSDK;
    EventSDK* sdk = EventSDK::Instance();
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto lines = FuzzLua::Lines(text, 4);
    sdk->onConversionDataSuccess(lines[0]);
    sdk->onAppOpenAttribution(lines[1]);
    sdk->generateAppsFlyerLink("u", lines[2]);
    Sdk::AppsFlyerDeepLink link;
    link.status = size ? static_cast<int>(data[0] % 4) : 0;
    std::size_t start = 0;
    const std::string& rest = lines[3];
    while (start < rest.size()) {
        std::size_t end = rest.find('\n', start);
        const std::string entry = rest.substr(start, end == std::string::npos ? std::string::npos : end - start);
        const std::size_t eq = entry.find('=');
        link.parameters[entry.substr(0, eq)] = eq == std::string::npos ? "" : entry.substr(eq + 1);
        start = end == std::string::npos ? rest.size() : end + 1;
    }
    sdk->OnDeepLink(link);
    Sdk::AppsFlyerSdk::Reset();
    return 0;
}
