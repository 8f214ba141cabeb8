// libFuzzer harness: the text readers of Utils and Version over any text: key:value
// lines, hex, AES ciphertext, colours and version numbers.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/Tools/Utils.h"
#include "core/Version.h"
#include "platform/engine/Debug.h"

// Each reader runs on the same text, one after another, and a return of 0 means the input was
// handled.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Velmo::Core::Tools::Utils;
    // The static initialiser runs once per process, so the silent log sink set for the first input
    // serves the later ones too.
    static const bool quiet = [] {
        Engine::Debug::SetSink([](const Engine::LogEntry&) {});
        return true;
    }();
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    // Only std::invalid_argument counts as a refusal; another exception type escapes and ends the
    // run. Separate try blocks let the hex reader run after a refused dictionary.
    try {
        Utils::Dictionary dic;
        Utils::ParseDictionary(text, dic);
        (void)Utils::SaveDictionary(&dic);
    } catch (const std::invalid_argument&) {
    }
    try {
        (void)Utils::StrToHexByte(text);
    } catch (const std::invalid_argument&) {
    }
    (void)Utils::AESDecrypt(text, "key", "iv");
    (void)Utils::StringToColor(text);
    (void)Utils::GetStableHashCode(text);
    try {
        (void)Velmo::Core::Version(text).CompareTo(Velmo::Core::Version(1, 2, 3));
        (void)Velmo::Core::Version(text, ',');
    } catch (const std::invalid_argument&) {
    }
    return 0;
}
