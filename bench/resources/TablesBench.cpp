// Data tables: CSV cutting and typed imports, file lists, lookups, rows from table
// assets, spreadsheet sheets.

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "platform/engine/Debug.h"
#include "resources/Csv/CsvLoader.h"
#include "resources/Csv/detail/CsvText.h"
#include "resources/CsvScriptable/CsvScriptableObject.h"
#include "resources/Excel/ExcelLoader.h"
#include "tests/resources/Csv/CsvRows.h"
#include "tests/resources/CsvScriptable/AssetBuilder.h"
#include "tests/resources/Excel/WorkbookWriter.h"

namespace BenchTables {

// A file-list row: the columns of "FileList.csv".
struct FileListRow : Velmo::Csv::ICsvData<std::string> {
    std::string BundleName;
    std::string MD5;
    std::int32_t Size = 0;
    std::int32_t EncryptKeyType = 0;
    std::uint32_t CRC32 = 0;
    std::int32_t Location = 0;

    // Pairs each column heading with a field. ID and Saved come from the base; FileListText writes
    // no Saved column, so that name has no cell in the generated text.
    static constexpr auto Members() {
        return std::make_tuple(
            Engine::Member("ID", &FileListRow::ID), Engine::Member("BundleName", &FileListRow::BundleName),
            Engine::Member("MD5", &FileListRow::MD5), Engine::Member("Size", &FileListRow::Size),
            Engine::Member("EncryptKeyType", &FileListRow::EncryptKeyType),
            Engine::Member("CRC32", &FileListRow::CRC32), Engine::Member("Location", &FileListRow::Location),
            Engine::Member("Saved", &FileListRow::Saved));
    }
};

// One row of the sheet built in BM_Sheet10000x10. The ten names in Members match the headings of
// its first row, and the sheet carries the struct's name, so a rename has to be made in both
// places.
struct SheetRow : Velmo::Excel::IExcelData<int> {
    std::string Name;
    float Weight = 0;
    std::vector<std::int32_t> Parts;
    std::int32_t A = 0, B = 0, C = 0, D = 0, E = 0, F = 0;

    static constexpr auto Members() {
        return std::make_tuple(Engine::Member("ID", &SheetRow::ID), Engine::Member("Name", &SheetRow::Name),
                               Engine::Member("Weight", &SheetRow::Weight), Engine::Member("Parts", &SheetRow::Parts),
                               Engine::Member("A", &SheetRow::A), Engine::Member("B", &SheetRow::B),
                               Engine::Member("C", &SheetRow::C), Engine::Member("D", &SheetRow::D),
                               Engine::Member("E", &SheetRow::E), Engine::Member("F", &SheetRow::F));
    }
};

} // namespace BenchTables

namespace {

using namespace Velmo;
using TableTests::CsvItem;

// Mixed columns, about 200 bytes a row; a few quoted cells.
std::string ItemsText(int rows) {
    std::mt19937 rng(7);
    // Three header lines come first: column names, types and descriptions. They end in \n and the
    // data rows in \r\n, so the cutter meets both line endings.
    std::string text = "ID,Name,Weight,Parts,Mask,Level,Tags,Active\n"
                       "int,string,float,intArr,mask,ushort,stringArr,bool\n"
                       "id,name,weight,parts,mask,level,tags,active\n";
    for (int r = 0; r < rows; ++r) {
        // IDs run from 1 to rows with no gaps; the lookup benchmarks draw IDs from 1 to 50000 and
        // depend on this.
        text += std::to_string(r + 1) + ",";
        // Every tenth row has a comma and doubled quotes inside a quoted cell: for r = 10 the cell
        // stands for item, number 10 "quoted".
        if (r % 10 == 0)
            text += "\"item, number " + std::to_string(r) + " \"\"quoted\"\"\",";
        else
            text += "item_" + std::to_string(rng() % 100000) +
                    "_description_text_of_some_length_for_the_table_with_longer_words_" + std::to_string(rng()) + ",";
        text += std::to_string((rng() % 100000) / 100.0f) + ",";
        text += std::to_string(rng() % 1000) + "&" + std::to_string(rng() % 1000) + "&" + std::to_string(rng() % 1000) +
                ",";
        text += "1|4,";
        // Stays below 60000 to fit the ushort column, which holds at most 65535.
        text += std::to_string(rng() % 60000) + ",";
        text += "tag_alpha_" + std::to_string(rng() % 100) + "&tag_beta_" + std::to_string(rng() % 100) +
                "&tag_gamma_long_" + std::to_string(rng()) + "&tag_delta_" + std::to_string(rng()) + ",";
        text += (rng() % 2 ? "1" : "0");
        text += "\r\n";
    }
    return text;
}

std::string FileListText(int rows) {
    std::mt19937 rng(11);
    // The third header line is six commas, which makes seven empty descriptions, one for each
    // column.
    std::string text = "ID,BundleName,MD5,Size,EncryptKeyType,CRC32,Location\n"
                       "string,string,string,int,int,uint,int\n,,,,,,\n";
    for (int r = 0; r < rows; ++r) {
        char md5[33];
        for (int i = 0; i < 32; ++i)
            md5[i] = "0123456789abcdef"[rng() % 16];
        md5[32] = 0;
        text += "assets/bundles/ui/panel_" + std::to_string(r) + ".ab,panel_" + std::to_string(r) + "," + md5 + "," +
                std::to_string(rng() % 5000000) + ",1," + std::to_string(rng()) + ",0\n";
    }
    return text;
}

// Built on first use and kept to the end of the program: 50,000 rows of about 200 bytes. Several
// benchmarks share it, and string views into it stay valid.
const std::string& Items10MB() {
    static const std::string text = ItemsText(50000);
    return text;
}

// Cuts in two steps, the text into records and then each record into cells, with no typed
// conversion. The vectors and scratch live outside the loop so that their memory is reused from
// pass to pass.
void BM_CutRecordsAndCells(benchmark::State& state) {
    const std::string& text = Items10MB();
    std::vector<std::string_view> records;
    std::vector<std::string_view> cells;
    std::string scratch;
    for (auto _ : state) {
        records.clear();
        const char sep = Csv::detail::CsvText::Separator(text);
        Csv::detail::CsvText::CutRecords(text, sep, records);
        std::size_t n = 0;
        for (const auto& record : records) {
            Csv::detail::CsvText::CutCells(record, sep, cells, scratch);
            n += cells.size();
        }
        benchmark::DoNotOptimize(n);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_CutRecordsAndCells)->Unit(benchmark::kMillisecond);

void BM_ImportTypedRows(benchmark::State& state) {
    const std::string& text = Items10MB();
    state.counters["MB"] = static_cast<double>(text.size()) / 1e6;
    for (auto _ : state) {
        // BM_GetCsvData passes true here and then looks rows up through the loader; this import
        // passes false and uses only the returned table.
        auto table = Csv::CsvLoader<int>::Import<CsvItem>(text, false);
        benchmark::DoNotOptimize(table);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ImportTypedRows)->Unit(benchmark::kMillisecond);

// Start-up: 8 MB of configuration tables and file lists.
void BM_StartupTables8MB(benchmark::State& state) {
    // The library may call a benchmark function several times to settle its iteration count;
    // static keeps the texts from being built again. The 32,000 item rows give about 6.4 MB and
    // the 14,000 file rows about 1.4 MB.
    static const std::string items = ItemsText(32000);
    static const std::string files = FileListText(14000);
    state.counters["MB"] = static_cast<double>(items.size() + files.size()) / 1e6;
    for (auto _ : state) {
        auto a = Csv::CsvLoader<int>::Import<CsvItem>(items, false);
        auto b = Csv::CsvLoader<std::string>::Import<BenchTables::FileListRow>(files, false);
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(b);
    }
}
BENCHMARK(BM_StartupTables8MB)->Unit(benchmark::kMillisecond);

void BM_FileList5000(benchmark::State& state) {
    static const std::string text = FileListText(5000);
    for (auto _ : state) {
        auto table = Csv::CsvLoader<std::string>::Import<BenchTables::FileListRow>(text, false);
        benchmark::DoNotOptimize(table);
    }
}
BENCHMARK(BM_FileList5000)->Unit(benchmark::kMillisecond);

void BM_GetCsvData(benchmark::State& state) {
    Csv::CsvLoader<int>::Import<CsvItem>(Items10MB(), true);
    int id = 0;
    for (auto _ : state) {
        id = id * 1103515245 + 12345;
        // The cast to unsigned keeps the remainder in 0 to 49999, and the 1 added makes it an ID
        // that exists. In the first pass id is 12345, so row 12346 is asked for.
        auto row = Csv::CsvLoader<int>::GetCsvData<CsvItem>(1 + static_cast<int>(static_cast<unsigned>(id) % 50000u));
        benchmark::DoNotOptimize(row);
    }
    Csv::CsvLoader<int>::Clear();
}
BENCHMARK(BM_GetCsvData);

// Builds the asset once and sends it through JSON, so the benchmarks start from an asset that has
// been read back. Callers share one object, and both benchmarks copy it before asking for rows.
std::shared_ptr<CsvScriptable::CsvScriptableObject> ItemsAsset() {
    static const auto asset = [] {
        auto built = TableTests::BuildAsset(Items10MB());
        return CsvScriptable::CsvScriptableObject::FromJson(built->SaveToJson());
    }();
    return asset;
}

// The whole table's rows from a loaded asset (a fresh copy each time: rows are cached
// per asset).
void BM_AssetToCsvDataList(benchmark::State& state) {
    const auto pristine = ItemsAsset();
    for (auto _ : state) {
        state.PauseTiming();
        // The copy is made with the clock stopped, but it and the list are destroyed at the end of
        // the pass with the clock running.
        CsvScriptable::CsvScriptableObject copy = *pristine;
        state.ResumeTiming();
        auto list = copy.ToCsvDataList<CsvItem>();
        benchmark::DoNotOptimize(list);
    }
}
BENCHMARK(BM_AssetToCsvDataList)->Unit(benchmark::kMillisecond);

void BM_AssetGetIndexed(benchmark::State& state) {
    CsvScriptable::CsvScriptableObject asset = *ItemsAsset();
    // Asks for each ID once, untimed, so that the timed loop only repeats lookups already made.
    for (int id = 1; id <= 50000; ++id)
        asset.Get<CsvItem>(id);
    int id = 0;
    for (auto _ : state) {
        id = id * 1103515245 + 12345;
        auto row = asset.Get<CsvItem>(1 + static_cast<int>(static_cast<unsigned>(id) % 50000u));
        benchmark::DoNotOptimize(row);
    }
}
BENCHMARK(BM_AssetGetIndexed);

// A 10,000 x 10 sheet (with its three header rows) into typed rows.
void BM_Sheet10000x10(benchmark::State& state) {
    using S = std::string;
    // IDs start at 0 here, not at 1. Numbers are written as doubles even for int columns, and r =
    // 3 gives a weight of 0.75. The third header row has a single cell, shorter than the other
    // rows.
    static const std::string book = [] {
        TableTests::SheetRows rows = {
            {S("ID"), S("Name"), S("Weight"), S("Parts"), S("A"), S("B"), S("C"), S("D"), S("E"), S("F")},
            {S("int"), S("string"), S("float"), S("intArr"), S("int"), S("int"), S("int"), S("int"), S("int"),
             S("int")},
            {S("d")}};
        for (int r = 0; r < 10000; ++r)
            rows.push_back({static_cast<double>(r), S("name_") + std::to_string(r), r * 0.25, S("1&2&3"), 1.0, 2.0, 3.0,
                            4.0, 5.0, static_cast<double>(r)});
        return TableTests::WriteWorkbook({{"SheetRow", rows}});
    }();
    for (auto _ : state) {
        // Drops what the loader holds from the pass before, so that each import starts from an
        // empty loader; this clearing is timed.
        Excel::ExcelLoader<int>::Clear();
        auto table = Excel::ExcelLoader<int>::Import<BenchTables::SheetRow>("bench.xlsx", book);
        // The count must be that of the data rows alone, without the three header rows. The null
        // test comes first because Count is called through table.
        if (!table || table->Count() != 10000)
            state.SkipWithError("sheet not read");
        benchmark::DoNotOptimize(table);
    }
}
BENCHMARK(BM_Sheet10000x10)->Unit(benchmark::kMillisecond);

} // namespace
