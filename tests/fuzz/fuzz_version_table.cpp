// libFuzzer harness: the version table a content server publishes ("Version.csv",
// HotFixManager::ParseVersionTable), the test versions read from it, the target it
// names for installed versions taken from its own rows and from the input's first
// line, and content-version texts (HotfixVersion::TryParse). Every choice must be one
// the table allows: an update only to a later version or the variant refetch.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/engine/Debug.h"
#include "resources/HotfixVersion.h"
#include "update/HotFixManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool ready = [] {
        Engine::Debug::SetSink([](const Engine::LogEntry&) {});
        return true;
    }();
    (void)ready;
    using Velmo::Resources::HotFixManager;
    using Velmo::Resources::HotfixVersion;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string firstLine = text.substr(0, text.find('\n'));
    if (auto v = HotfixVersion::TryParse(firstLine))
        if (HotfixVersion::TryParse(v->ToString()) != v)
            std::abort();

    const auto table = HotFixManager::ParseVersionTable(text);
    if (!table)
        return 0;
    (void)HotFixManager::TempVersionIds(*table);
    auto check = [&](const std::string& installed, bool enableGQ, bool oneStep) {
        HotFixManager::TargetOptions o;
        o.installedText = installed;
        o.appVer = HotfixVersion(1, 0, 0);
        o.enableGQ = enableGQ;
        o.oneVersionOnce = oneStep;
        const auto t = HotFixManager::ChooseTarget(*table, o);
        if (t.kind == HotFixManager::Target::Kind::Update && !(t.version > t.installed) &&
            !(enableGQ && t.version == o.appVer))
            std::abort();
    };
    int n = 0;
    for (auto [id, row] : *table) {
        if (++n > 64)
            break;
        check(id, n % 2 == 0, n % 3 == 0);
    }
    check(firstLine, true, true);
    return 0;
}
