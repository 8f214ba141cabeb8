#pragma once

// ExcelLoader<TKey>: data tables from .xlsx workbooks laid out like CSV tables (one
// sheet per table named like its row type; row 1 the field names, row 2 the type
// keys, row 3 descriptions, data from row 4), into typed rows keyed by ID or into
// untyped rows. Static state per key type: the tables by row type, the opened
// workbooks by path, the ten converters and the file source (initially a DefaultExcelLoader).
// Failures are error lines and none, never raised to callers. Main thread only.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/engine/TypeName.h"
#include "resources/Csv/CsvLoader.h"
#include "resources/Csv/FormatError.h"
#include "resources/Csv/KeyNotFoundError.h"
#include "resources/Csv/detail/RowFields.h"
#include "resources/Excel/DefaultExcelLoader.h"
#include "resources/Excel/IConverter.h"
#include "resources/Excel/IExcelData.h"
#include "resources/Excel/IExcelLoader.h"
#include "resources/Excel/detail/Workbook.h"

namespace Velmo::Excel {

template <typename TKey>
class ExcelLoader {
    static_assert(std::is_same_v<TKey, int> || std::is_same_v<TKey, std::string>, "keys are int or std::string");

public:
    template <typename T>
    using Table = Csv::CsvTable<TKey, std::shared_ptr<T>>;
    using Workbook = detail::Workbook;

    static std::shared_ptr<IExcelLoader> ExcelFileLoader() { return State().fileLoader; }
    static void SetExcelFileLoader(std::shared_ptr<IExcelLoader> loader) { State().fileLoader = std::move(loader); }
    static Csv::detail::ConverterList& Converters() { return State().converters; }

    // Reads the sheet named like T (its simple name) into T's table, which replaces any
    // earlier one; the workbook is opened once per path and kept. The first row of a
    // key wins.
    template <ExcelRow<TKey> T>
    static std::shared_ptr<Table<T>> Import(const std::string& excelFilePath, std::optional<std::string_view> text) {
        auto& s = State();
        std::shared_ptr<const Workbook> book;
        if (const auto it = s.cache.find(excelFilePath); it != s.cache.end()) {
            book = it->second;
        } else {
            book = Open(excelFilePath, text);
            if (!book)
                return nullptr;
            s.cache[excelFilePath] = book;
        }
        const std::string sheetName = Engine::SimpleTypeName<T>();
        const int sheet = CheckedSheet(*book, sheetName);
        if (sheet < 0)
            return nullptr;

        const auto& fields = Csv::detail::RowFields<T>::List();
        struct Column {
            std::size_t field;
            int column;
            std::string key;
            const IConverter* converter;
        };
        std::vector<Column> columns;
        const int columnCount = book->ColumnCount(sheet);
        for (std::size_t j = 0; j < fields.size(); ++j) {
            for (int c = 1; c <= columnCount; ++c) {
                const auto name = book->CellText(sheet, 1, c);
                if (name && *name == fields[j].name) {
                    std::string key = book->CellText(sheet, 2, c).value_or("");
                    const IConverter* converter = Csv::detail::FindByKey(Converters(), key);
                    columns.push_back({j, c, std::move(key), converter});
                    break;
                }
            }
        }
        auto table = std::make_shared<Table<T>>();
        const int rowCount = book->RowCount(sheet);
        for (int r = 4; r <= rowCount; ++r) {
            auto row = std::make_shared<T>();
            for (const Column& col : columns) {
                try {
                    if (!col.converter)
                        throw Csv::FormatError("no converter for the type key");
                    const std::string cell = book->CellText(sheet, r, col.column).value_or("");
                    fields[col.field].set(*row, col.converter->Covert2Value(cell), false);
                } catch (const std::exception& e) {
                    LogCellError(r, col.field, col.key, e.what());
                }
            }
            if constexpr (std::is_same_v<TKey, std::string>) {
                if (row->ID.empty()) {
                    Engine::Debug::LogError("[Csv] Error Format:  row " + std::to_string(r) + " of sheet " + sheetName +
                                            " has no ID and is skipped");
                    continue;
                }
            }
            const T* raw = row.get();
            table->TryAdd(raw->ID, std::move(row));
        }
        s.tables[std::type_index(typeid(T))] = table;
        return table;
    }

    // Untyped rows of one sheet; no workbook is cached or reused. Columns whose row-1
    // cell is blank have no name and are left out.
    static std::optional<std::vector<Csv::CsvValueRow>>
    ImportAsList(const std::string& excelFilePath, const std::string& sheetName, std::optional<std::string_view> text) {
        const auto book = Open(excelFilePath, text);
        if (!book)
            return std::nullopt;
        const int sheet = CheckedSheet(*book, sheetName);
        if (sheet < 0)
            return std::nullopt;
        const int columnCount = book->ColumnCount(sheet);
        std::vector<std::optional<std::string>> names;
        std::vector<std::string> keys;
        std::vector<const IConverter*> converters;
        for (int c = 1; c <= columnCount; ++c) {
            names.push_back(book->CellText(sheet, 1, c));
            keys.push_back(book->CellText(sheet, 2, c).value_or(""));
            converters.push_back(Csv::detail::FindByKey(Converters(), keys.back()));
        }
        std::vector<Csv::CsvValueRow> out;
        const int rowCount = book->RowCount(sheet);
        for (int r = 4; r <= rowCount; ++r) {
            auto& row = out.emplace_back();
            for (int c = 1; c <= columnCount; ++c) {
                const auto i = static_cast<std::size_t>(c - 1);
                if (!names[i] || names[i]->empty())
                    continue;
                try {
                    if (!converters[i])
                        throw Csv::FormatError("no converter for the type key");
                    if (row.contains(*names[i]))
                        throw Csv::FormatError("An item with the same key has already been added. Key: " + *names[i]);
                    row.emplace(*names[i], converters[i]->Covert2Value(book->CellText(sheet, r, c).value_or("")));
                } catch (const std::exception& e) {
                    LogCellError(r, static_cast<std::size_t>(c), keys[i], e.what());
                }
            }
        }
        return out;
    }

    // ImportAsList keyed by each row's "ID" value; a later row replaces an earlier one.
    // A row without an "ID" of the key type is skipped with an error line.
    static std::optional<Csv::CsvTable<TKey, Csv::CsvValueRow>>
    ImportAsDic(const std::string& excelFilePath, const std::string& sheetName, std::optional<std::string_view> text) {
        auto list = ImportAsList(excelFilePath, sheetName, text);
        if (!list)
            return std::nullopt;
        Csv::CsvTable<TKey, Csv::CsvValueRow> out;
        for (std::size_t i = 0; i < list->size(); ++i) {
            auto& row = (*list)[i];
            const auto id = row.find("ID");
            const auto key = id == row.end() ? std::nullopt : Csv::detail::KeyFromValue<TKey>(id->second);
            if (!key) {
                Engine::Debug::LogError("[Csv] ImportAsDic: " + excelFilePath + " sheet " + sheetName + " row " +
                                        std::to_string(i + 4) + " has no ID of the key type; the row is skipped");
                continue;
            }
            out.Set(*key, std::move(row));
        }
        return out;
    }

    // T's table; KeyNotFoundError when T was never imported.
    template <ExcelRow<TKey> T>
    static std::shared_ptr<Table<T>> GetAll() {
        return Held<T>();
    }

    // The row of `id`; none and the "not ContainsKey" error line when absent.
    // KeyNotFoundError when T was never imported.
    template <ExcelRow<TKey> T>
    static std::shared_ptr<T> GetExcelData(const TKey& id) {
        if (const auto* row = Held<T>()->Find(id))
            return *row;
        Engine::Debug::LogError("Csv " + Engine::TypeName<T>() + " not ContainsKey " + Csv::detail::KeyText(id));
        return nullptr;
    }

    static void Clear() {
        State().cache.clear();
        State().tables.clear();
    }

private:
    struct StateData {
        std::unordered_map<std::type_index, std::shared_ptr<void>> tables;
        std::unordered_map<std::string, std::shared_ptr<const Workbook>> cache;
        Csv::detail::ConverterList converters = ExcelConverters();
        std::shared_ptr<IExcelLoader> fileLoader = std::make_shared<DefaultExcelLoader>();
    };
    static StateData& State() {
        static StateData state;
        return state;
    }

    static Csv::detail::ConverterList ExcelConverters() {
        Csv::detail::ConverterList list;
        list.push_back(std::make_unique<IntConverter>());
        list.push_back(std::make_unique<BoolConverter>());
        list.push_back(std::make_unique<FloatConverter>());
        list.push_back(std::make_unique<StringConverter>());
        list.push_back(std::make_unique<FloatArrConverter>());
        list.push_back(std::make_unique<IntArrConverter>());
        list.push_back(std::make_unique<MaskConverter>());
        list.push_back(std::make_unique<StringArrConverter>());
        list.push_back(std::make_unique<BoolArrConverter>());
        list.push_back(std::make_unique<IntArrArrConverter>());
        return list;
    }

    template <typename T>
    static std::shared_ptr<Table<T>> Held() {
        const auto it = State().tables.find(std::type_index(typeid(T)));
        if (it == State().tables.end())
            throw Csv::KeyNotFoundError("The spreadsheet table of " + Engine::TypeName<T>() + " was never imported.");
        return std::static_pointer_cast<Table<T>>(it->second);
    }

    // The workbook of `text`'s bytes, or of the file source's when `text` is none or
    // empty; none with an error line when there are no bytes or they do not open.
    static std::shared_ptr<const Workbook> Open(const std::string& path, std::optional<std::string_view> text) {
        std::string bytes;
        if (text && !text->empty()) {
            bytes.assign(*text);
        } else {
            auto loader = State().fileLoader;
            auto asset = loader ? loader->Load(path) : std::nullopt;
            if (!asset || asset->text.empty()) {
                Engine::Debug::LogError("找不到excel文件 " + path);
                return nullptr;
            }
            bytes = std::move(asset->text);
        }
        try {
            return Workbook::Open(bytes);
        } catch (const detail::WorkbookError& e) {
            Engine::Debug::LogError("[Excel] " + path + " is not a readable workbook: " + e.what());
            return nullptr;
        }
    }

    // The sheet's index after the two sheet checks (missing, fewer than 2 rows), -1
    // with their error lines.
    static int CheckedSheet(const Workbook& book, const std::string& sheetName) {
        const int sheet = book.FindSheet(sheetName);
        if (sheet < 0) {
            Engine::Debug::LogError("找不到数据表 " + sheetName);
            return -1;
        }
        if (book.RowCount(sheet) < 2) {
            Engine::Debug::LogError("请检查表格是否符合规范（第一行变量名，第二行变量类型） " + sheetName);
            return -1;
        }
        return sheet;
    }

    static void LogCellError(int row, std::size_t col, std::string_view key, std::string_view what) {
        Engine::Debug::LogError("[Csv] Error Format:  row " + std::to_string(row) + "col " + std::to_string(col) + ":" +
                                std::string(key) + " " + std::string(what));
    }
};

} // namespace Velmo::Excel
