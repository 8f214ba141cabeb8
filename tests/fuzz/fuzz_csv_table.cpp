// libFuzzer harness: the CSV table reader (separator, records, cells, the converters
// through a typed import of mixed columns and an untyped list import) over any text.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/engine/Debug.h"
#include "resources/Csv/CsvLoader.h"
#include "tests/resources/Csv/CsvRows.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        Engine::Debug::SetSink([](const Engine::LogEntry&) {});
        return true;
    }();
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    using Velmo::Csv::CsvLoader;
    if (auto table = CsvLoader<int>::Import<TableTests::CsvItem>(text, false))
        for (const auto& [key, row] : *table)
            (void)(row->Name.size() + row->Tags.size() + row->Parts.size());
    if (auto rows = CsvLoader<std::string>::ImportAsDic("fuzz", text))
        (void)rows->Count();
    CsvLoader<std::string>::Import<TableTests::CsvNamed>(text, false);
    return 0;
}
