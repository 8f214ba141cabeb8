// libFuzzer harness: the spreadsheet reader (the archive check, liborcus unpacking the
// archive, the workbook's own reading of sheets, shared strings and cells) over any
// bytes, then every cell of every sheet and an untyped import of the first sheet.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/Debug.h"
#include "resources/Excel/ExcelLoader.h"
#include "resources/Excel/detail/Workbook.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        Engine::Debug::SetSink([](const Engine::LogEntry&) {});
        return true;
    }();
    (void)quiet;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    using Velmo::Excel::detail::Workbook;
    std::shared_ptr<const Workbook> book;
    try {
        book = Workbook::Open(bytes);
    } catch (const Velmo::Excel::detail::WorkbookError&) {
        return 0;
    }
    std::size_t total = 0;
    for (int s = 0; s < book->SheetCount(); ++s) {
        // Bounded: a small file may claim a huge used range.
        const int rows = std::min(book->RowCount(s), 200);
        const int cols = std::min(book->ColumnCount(s), 50);
        for (int r = 1; r <= rows; ++r)
            for (int c = 1; c <= cols; ++c)
                if (auto text = book->CellText(s, r, c))
                    total += text->size();
    }
    if (book->SheetCount() > 0)
        Velmo::Excel::ExcelLoader<int>::ImportAsList("fuzz.xlsx", book->SheetName(0), bytes);
    (void)total;
    return 0;
}
