// libFuzzer harness: the built-in text table reader over any resource text.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/texts/ResLanguageManager.h"
#include "platform/engine/Debug.h"

// Parses the input as a text table and, if one comes back, touches each language, key and text so
// that a sanitizer can notice a bad string.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        Engine::Debug::SetSink([](const Engine::LogEntry&) {});
        return true;
    }();
    (void)quiet;
    auto table = ResLanguageManager::ParseTable(std::string_view(reinterpret_cast<const char*>(data), size));
    // No table is an accepted result and simply ends the input.
    if (table)
        for (const auto& [lang, texts] : *table)
            for (const auto& [key, text] : texts)
                (void)(key.size() + text.size() + lang.size());
    return 0;
}
