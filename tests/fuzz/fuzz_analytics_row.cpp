// libFuzzer harness: analytics rows (script or game text) written into a data set's
// batch. The input is a table name, a common parameter text and a row, split at the
// first two newlines. Whatever the row, the batch must stay one valid JSON document.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/engine/Debug.h"
#include "services/BigQueryDataSet.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (Engine::Debug::SetSink([](const Engine::LogEntry&) {}), true);
    (void)quiet;
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t a = input.find('\n');
    const std::size_t b = a == std::string::npos ? std::string::npos : input.find('\n', a + 1);
    const std::string table = input.substr(0, a);
    const std::string param = a == std::string::npos ? "" : input.substr(a + 1, b - a - 1);
    const std::string row = b == std::string::npos ? input : input.substr(b + 1);

    Velmo::Logger::BigQueryDataSet set(table, 1.0f, {});
    set.AddCommonParam(param, param);
    set.LogDelay(table, row, true);
    set.LogDelay(table, row, false);
    std::string text = set.GetString(true);
    text.insert(text.size() - 1, "]");
    if (text.find('\0') != std::string::npos || !Engine::Json::accept(text))
        std::abort();
    return 0;
}
