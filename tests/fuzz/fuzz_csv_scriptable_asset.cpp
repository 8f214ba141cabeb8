// libFuzzer harness: the table-asset reader (the JSON persisted form) and every row
// read of what it accepts: the list, the map, one row by ID, and saving it again.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/engine/Debug.h"
#include "resources/CsvScriptable/CsvScriptableObject.h"
#include "tests/resources/Csv/CsvRows.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        Engine::Debug::SetSink([](const Engine::LogEntry&) {});
        return true;
    }();
    (void)quiet;
    using Velmo::CsvScriptable::CsvScriptableObject;
    std::shared_ptr<CsvScriptableObject> asset;
    try {
        asset = CsvScriptableObject::FromJson(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const std::exception&) {
        return 0; // refused: the only allowed outcome besides a readable asset
    }
    try {
        for (const auto& row : *asset->ToCsvDataList<TableTests::CsvItem>())
            (void)row->Parts.size();
        asset->Get<TableTests::CsvItem>(1);
        (void)asset->ToCsvDataDic<TableTests::CsvItem>()->Count();
        asset->StrGet<TableTests::CsvNamed>("a");
    } catch (const std::exception&) {
        // An asset without an "ID" column, or with one of another kind, fails row access.
    }
    (void)asset->SaveToJson().size();
    return 0;
}
