// libFuzzer harness: the file-list readers (plain and combined pack lists) over any
// text (file lists are downloaded). Whatever reads must write back to a text that
// reads to no more IDs.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/engine/Debug.h"
#include "resources/CsvFileListUtil.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool quiet = [] {
        Engine::Debug::SetSink([](const Engine::LogEntry&) {});
        return true;
    }();
    (void)quiet;
    using Velmo::AssetBuilder::CsvFileListUtil;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto combined = CsvFileListUtil::LoadCombinedDicByContent(text);
    std::vector<CsvFileListUtil::CombinedRow> combinedRows;
    bool plainTexts = true;
    for (const auto& [id, row] : combined) {
        combinedRows.push_back(row);
        (void)row->ToInfo();
        for (const std::string* s : {&row->Name, &row->BundleName, &row->MD5})
            for (char c : *s)
                plainTexts = plainTexts && c != ',' && c != ';' && c != '\n' && c != '\r' && c != '"';
    }
    if (plainTexts && !combinedRows.empty() &&
        CsvFileListUtil::LoadCombinedDicByContent(CsvFileListUtil::CombinedToText(combinedRows)).Count() >
            combinedRows.size())
        std::abort();
    const auto map = CsvFileListUtil::LoadDicByContent(text);
    const auto ids = CsvFileListUtil::GetAllID(map);
    // IDs holding a separator or line break cannot round-trip (the format has no quoting).
    for (const auto& id : ids)
        for (char c : id)
            if (c == ',' || c == ';' || c == '\n' || c == '\r' || c == '"')
                return 0;
    for (const auto& [id, row] : map)
        for (const std::string* s : {&row->BundleName, &row->MD5})
            for (char c : *s)
                if (c == ',' || c == ';' || c == '\n' || c == '\r' || c == '"')
                    return 0;
    if (ids.empty())
        return 0;
    const auto again = CsvFileListUtil::LoadDicByContent(CsvFileListUtil::ToText(map));
    if (CsvFileListUtil::GetAllID(again).size() > ids.size())
        std::abort();
    return 0;
}
