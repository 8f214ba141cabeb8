// libFuzzer harness: the launcher configuration as the content server sends it
// (LauncherConfig::Parse), then both consent checks on what parsed.
#include <cstddef>
#include <cstdint>
#include <string>

#include "net/HttpManager.h"
#include "net/LauncherConfig.h"
#include "platform/engine/JsonUtil.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        const LauncherConfig config = LauncherConfig::Parse(text);
        (void)HttpManager::CheckEnableUmp(&config);
        (void)HttpManager::CheckEnableUserCentrics(&config);
    } catch (const Engine::JsonError&) {
    }
    return 0;
}
