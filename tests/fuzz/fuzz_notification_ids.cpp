// libFuzzer harness: the saved notification ids ("7:3,15,...") as read at start-up.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/native/NotificationHelper.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    for (const auto& e : Velmo::Core::NativeUtils::NotificationHelper::ParseSaved(text))
        (void)(e.callerId ^ e.javaId);
    return 0;
}
