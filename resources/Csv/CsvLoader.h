#pragma once

// CsvLoader<TKey>: CSV tables into rows keyed by their ID (TKey is int or std::string),
// one cached table per row type, and the writer operations that compose tables back
// into text. Each key type has its own static state, created on first use: the cache,
// the seventeen converters and the file source (a DefaultCsvResourcesLoader without
// path). Main thread only.
//
// Rows are shared: the cached table and every caller hold the same row objects.
// Failures of table text are written to the engine log ("[Csv] ..."), never raised.

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/engine/TypeName.h"
#include "resources/Csv/CsvTable.h"
#include "resources/Csv/CsvValue.h"
#include "resources/Csv/DefaultCsvResourcesLoader.h"
#include "resources/Csv/ICsvData.h"
#include "resources/Csv/detail/Converters.h"
#include "resources/Csv/detail/CsvText.h"
#include "resources/Csv/detail/RowFields.h"
#include "resources/Csv/detail/TableText.h"

namespace Velmo::Csv {

// An untyped row: column name to value.
using CsvValueRow = std::map<std::string, CsvValue, std::less<>>;

template <typename TKey>
class CsvLoader {
    static_assert(std::is_same_v<TKey, int> || std::is_same_v<TKey, std::string>, "keys are int or std::string");

public:
    template <typename T>
    using Table = CsvTable<TKey, std::shared_ptr<T>>;

    static std::shared_ptr<ICsvFileLoader> CsvFileLoader() { return State().fileLoader; }
    static void SetCsvFileLoader(std::shared_ptr<ICsvFileLoader> loader) { State().fileLoader = std::move(loader); }

    // The converters in registration order; the first whose Key matches serves a key.
    static detail::ConverterList& Converters() { return State().converters; }

    // The folder of the current file source.
    static void SetPath(std::string path) {
        if (auto loader = State().fileLoader)
            loader->SetCsvPath(std::move(path));
    }

    // Reads `text` (none: the file named by T's full dotted name) into a table. With
    // `save`, a cached table is returned as it is for a none or empty text, and the new
    // table replaces it otherwise. None when the text holds fewer than three records
    // or the file is missing; a reload that brings no table keeps the cached one.
    template <CsvRow<TKey> T>
    static std::shared_ptr<Table<T>> Import(std::optional<std::string_view> text, bool save) {
        auto& s = State();
        const std::type_index type(typeid(T));
        const auto cached = s.map.find(type);
        if (save && cached != s.map.end() && (!text || text->empty()))
            return std::static_pointer_cast<Table<T>>(cached->second);
        std::string loaded;
        if (!text) {
            if (!LoadByName(Engine::TypeName<T>(), loaded))
                return nullptr;
            text = loaded;
        }
        const detail::TableText table(*text);
        if (!table.IsTable()) {
            if (save && cached != s.map.end())
                Engine::Debug::LogError("[Csv] " + Engine::TypeName<T>() +
                                        ": the new text holds no table (fewer than three records); the cached "
                                        "table is kept");
            return nullptr;
        }
        auto rows = std::make_shared<Table<T>>();
        rows->Reserve(table.records.size() - 3);
        ReadRows<T>(table, [&](std::shared_ptr<T>&& row) {
            const T* raw = row.get(); // the key is read from the row the table takes
            rows->TryAdd(raw->ID, std::move(row));
        });
        if (save)
            s.map[type] = rows;
        return rows;
    }

    // Adds the rows of `text` to T's cached table (created empty first), a row
    // replacing a cached row of the same ID.
    template <CsvRow<TKey> T>
    static void Append(std::string_view text) {
        if (text.empty())
            return;
        auto& slot = State().map[std::type_index(typeid(T))];
        if (!slot)
            slot = std::make_shared<Table<T>>();
        auto rows = std::static_pointer_cast<Table<T>>(slot);
        const detail::TableText table(text);
        if (!table.IsTable())
            return;
        ReadRows<T>(table, [&](std::shared_ptr<T>&& row) {
            const T* raw = row.get();
            rows->Set(raw->ID, std::move(row));
        });
    }

    // Untyped rows in record order; none without a table. Every cell is converted,
    // empty ones included (0, false, empty text, none).
    static std::optional<std::vector<CsvValueRow>> ImportAsList(const std::string& fileName,
                                                                std::optional<std::string_view> text) {
        std::string loaded;
        if (!text) {
            if (!LoadByName(fileName, loaded))
                return std::nullopt;
            text = loaded;
        }
        const detail::TableText table(*text);
        if (!table.IsTable())
            return std::nullopt;
        const auto& converters = Converters();
        std::vector<const IConverter*> columnConverters;
        for (const auto& key : table.keys)
            columnConverters.push_back(detail::FindByKey(converters, key));
        std::vector<CsvValueRow> out;
        out.reserve(table.records.size() - 3);
        std::vector<std::string_view> cells;
        std::string scratch;
        for (std::size_t r = 3; r < table.records.size(); ++r) {
            detail::CsvText::CutCells(table.records[r], table.separator, cells, scratch);
            CsvValueRow& row = out.emplace_back();
            for (std::size_t c = 0; c < cells.size(); ++c) {
                const std::string_view key = c < table.keys.size() ? std::string_view(table.keys[c]) : "";
                const IConverter* converter = c < columnConverters.size() ? columnConverters[c] : nullptr;
                std::string failure;
                if (c >= table.names.size())
                    failure = " the cell has no column name";
                else if (!converter)
                    failure = " no converter for the type key";
                else if (row.contains(table.names[c]))
                    failure = " An item with the same key has already been added. Key: " + table.names[c];
                else {
                    try {
                        row.emplace(table.names[c], converter->Covert2Value(cells[c]));
                        continue;
                    } catch (const std::exception& e) {
                        failure = e.what();
                    }
                }
                detail::LogCellError(fileName, r, c, key, cells[c], failure);
            }
        }
        return out;
    }

    // ImportAsList keyed by each row's "ID" value; a later row replaces an earlier one.
    // A row without an "ID" of the key type is skipped with an error line.
    static std::optional<CsvTable<TKey, CsvValueRow>> ImportAsDic(const std::string& fileName,
                                                                  std::optional<std::string_view> text) {
        auto list = ImportAsList(fileName, text);
        if (!list)
            return std::nullopt;
        CsvTable<TKey, CsvValueRow> out;
        for (std::size_t i = 0; i < list->size(); ++i) {
            auto& row = (*list)[i];
            const auto id = row.find("ID");
            const auto key = id == row.end() ? std::nullopt : detail::KeyFromValue<TKey>(id->second);
            if (!key) {
                Engine::Debug::LogError("[Csv] ImportAsDic: file" + fileName + " row " + std::to_string(i + 3) +
                                        " has no ID of the key type; the row is skipped");
                continue;
            }
            out.Set(*key, std::move(row));
        }
        return out;
    }

    // The cached row of `id`; none and the "not ContainsKey" error line when T has no
    // cached table or no row of that key.
    template <CsvRow<TKey> T>
    static std::shared_ptr<T> GetCsvData(const TKey& id) {
        if (auto rows = Cached<T>())
            if (const auto* row = rows->Find(id))
                return *row;
        Engine::Debug::LogError("Csv " + Engine::TypeName<T>() + " not ContainsKey " + detail::KeyText(id));
        return nullptr;
    }

    // The cached table itself; an empty table (not cached) when T was never imported.
    template <CsvRow<TKey> T>
    static std::shared_ptr<Table<T>> GetAll() {
        if (auto rows = Cached<T>())
            return rows;
        return std::make_shared<Table<T>>();
    }

    // The cached rows ordered by comparer(row) ascending; equal values keep table order.
    template <CsvRow<TKey> T>
    static std::vector<std::shared_ptr<T>> GetAllList(const std::function<int(const T&)>& comparer) {
        return Sorted(*GetAll<T>(), comparer);
    }

    template <CsvRow<TKey> T>
    static int GetCount() {
        auto rows = Cached<T>();
        return rows ? static_cast<int>(rows->Count()) : 0;
    }

    // Empties the cache; converters and file source stay.
    static void Clear() { State().map.clear(); }

    // ---- Writer ----

    // Merges T's cached table into its source text (read by name, cut by the reading
    // rules): header records and rows of uncached keys are copied, rows of cached keys
    // are written anew (their Saved set), and cached rows not met are appended. Cells
    // are joined by the source's separator and quoted where they must be. Returns the
    // composed text; none (and nothing changed) without a cached table or source table.
    template <CsvRow<TKey> T>
    static std::optional<std::string> SaveCsv() {
        auto rows = Cached<T>();
        if (!rows)
            return std::nullopt;
        const std::string name = Engine::TypeName<T>();
        std::string source;
        if (!LoadByName(name, source))
            return std::nullopt;
        const detail::TableText table(source);
        if (!table.IsTable()) {
            Engine::Debug::LogError("[Csv] SaveCsv: the source of " + name + " holds no table");
            return std::nullopt;
        }
        const char sep = table.separator;
        const auto& fields = detail::RowFields<T>::List();
        const std::vector<int> columnField = MapColumns<T>(table.names);
        const std::vector<const IConverter*> columnConverters = ColumnConverters(table);

        auto writeField = [&](std::string& out, const T& row, std::size_t c) {
            std::string cell;
            if (columnConverters[c]) {
                try {
                    columnConverters[c]->Covert2String(fields[static_cast<std::size_t>(columnField[c])].get(row), cell);
                } catch (const std::exception&) {
                    cell.clear(); // a value the column's converter cannot write leaves the cell empty
                }
            }
            detail::CsvText::AppendCell(out, cell, sep);
        };

        std::string out;
        out.reserve(source.size() + source.size() / 8);
        for (int i = 0; i < 3; ++i) {
            out += table.records[static_cast<std::size_t>(i)];
            out += "\n";
        }
        for (const auto& [key, row] : *rows)
            row->Saved = false;
        std::vector<std::string_view> cells;
        std::string scratch;
        for (std::size_t r = 3; r < table.records.size(); ++r) {
            detail::CsvText::CutCells(table.records[r], sep, cells, scratch);
            std::shared_ptr<T> row;
            if (cells.size() >= 2)
                if (auto key = detail::KeyFromText<TKey>(cells[0]))
                    if (const auto* found = rows->Find(*key))
                        row = *found;
            if (!row) {
                out += table.records[r];
                out += "\n";
                continue;
            }
            const std::size_t start = out.size();
            for (std::size_t c = 0; c < cells.size(); ++c) {
                if (c)
                    out.push_back(sep);
                if (c < columnField.size() && columnField[c] >= 0)
                    writeField(out, *row, c);
                else
                    detail::CsvText::AppendCell(out, cells[c], sep);
            }
            detail::CsvText::EndRecord(out, start, "\r\n");
            row->Saved = true;
        }
        for (const auto& [key, row] : *rows) {
            if (row->Saved)
                continue;
            const std::size_t start = out.size();
            for (std::size_t c = 0; c < table.names.size(); ++c) {
                if (c)
                    out.push_back(sep);
                if (columnField[c] >= 0)
                    writeField(out, *row, c);
            }
            detail::CsvText::EndRecord(out, start, "\r\n");
        }
        return out;
    }

    // A fresh table of `datas`: the fields of T (without the first named "Saved"),
    // each written by the converter of its exact value type; a field without one is
    // left out with a warning. Logs T's short name + "header \n" + the three header
    // records. `path` is not used: the composed text is returned.
    template <CsvRow<TKey> T>
    static std::string SaveList(const std::vector<std::shared_ptr<T>>& datas, std::string_view path) {
        return Compose(datas, path, true);
    }

    // SaveList without the log line.
    template <CsvRow<TKey> T>
    static std::string SaveListByPath(const std::vector<std::shared_ptr<T>>& datas, std::string_view path) {
        return Compose(datas, path, false);
    }

    template <CsvRow<TKey> T>
    static std::string SortAndSave(const Table<T>& datas, const std::function<int(const T&)>& comparer,
                                   std::string_view path) {
        return SaveList(Sorted(datas, comparer), path);
    }

private:
    struct StateData {
        std::unordered_map<std::type_index, std::shared_ptr<void>> map;
        detail::ConverterList converters = detail::CsvConverters();
        std::shared_ptr<ICsvFileLoader> fileLoader = std::make_shared<DefaultCsvResourcesLoader>();
    };
    static StateData& State() {
        static StateData state;
        return state;
    }

    template <typename T>
    static std::shared_ptr<Table<T>> Cached() {
        auto& map = State().map;
        const auto it = map.find(std::type_index(typeid(T)));
        return it == map.end() ? nullptr : std::static_pointer_cast<Table<T>>(it->second);
    }

    static bool LoadByName(const std::string& name, std::string& text) {
        auto loader = State().fileLoader;
        std::optional<Engine::TextAsset> asset = loader ? loader->LoadCsvFile(name) : std::nullopt;
        if (!asset) {
            Engine::Debug::LogError("[Csv] Table file not found: " + name);
            return false;
        }
        text = std::move(asset->text);
        return true;
    }

    // For each named column, the converter of its type key or none.
    static std::vector<const IConverter*> ColumnConverters(const detail::TableText& table) {
        std::vector<const IConverter*> out;
        for (std::size_t c = 0; c < table.names.size(); ++c)
            out.push_back(c < table.keys.size() ? detail::FindByKey(Converters(), table.keys[c]) : nullptr);
        return out;
    }

    // For each column, the index of the field it fills or -1: each field in declaration
    // order takes every still unmapped column of its exact name.
    template <typename T>
    static std::vector<int> MapColumns(const std::vector<std::string>& names) {
        std::vector<int> columnField(names.size(), -1);
        const auto& fields = detail::RowFields<T>::List();
        for (std::size_t f = 0; f < fields.size(); ++f)
            for (std::size_t c = 0; c < names.size(); ++c)
                if (columnField[c] < 0 && names[c] == fields[f].name)
                    columnField[c] = static_cast<int>(f);
        return columnField;
    }

    // Reads every data record into a new row handed to `sink`. Failed cells are logged
    // and leave their field as constructed; a string-keyed row whose ID stays empty
    // cannot be keyed and is skipped with an error line.
    template <typename T, typename Sink>
    static void ReadRows(const detail::TableText& table, Sink&& sink) {
        const auto& fields = detail::RowFields<T>::List();
        const std::vector<int> columnField = MapColumns<T>(table.names);
        const std::vector<const IConverter*> columnConverters = ColumnConverters(table);
        const int idField = detail::RowFields<T>::IndexOf("ID");
        std::vector<std::string_view> cells;
        std::string scratch;
        for (std::size_t r = 3; r < table.records.size(); ++r) {
            detail::CsvText::CutCells(table.records[r], table.separator, cells, scratch);
            auto row = std::make_shared<T>();
            for (std::size_t c = 0; c < cells.size(); ++c) {
                const std::string_view cell = cells[c];
                if (c >= columnField.size()) {
                    if (!cell.empty())
                        detail::LogCellError({}, r, c, "", cell, " the cell lies beyond the named columns");
                    continue;
                }
                if (columnField[c] < 0 || cell.empty())
                    continue;
                const IConverter* converter = columnConverters[c];
                const std::string_view key = c < table.keys.size() ? std::string_view(table.keys[c]) : "";
                if (!converter) {
                    detail::LogCellError({}, r, c, key, cell, " no converter for the type key");
                    continue;
                }
                try {
                    fields[static_cast<std::size_t>(columnField[c])].set(*row, converter->Covert2Value(cell), false);
                } catch (const std::exception& e) {
                    detail::LogCellError({}, r, c, key, cell, e.what());
                }
            }
            if constexpr (std::is_same_v<TKey, std::string>) {
                if (row->ID.empty()) {
                    const auto idColumn = std::find(columnField.begin(), columnField.end(), idField);
                    detail::LogCellError({}, r, static_cast<std::size_t>(idColumn - columnField.begin()), "string", "",
                                         " the row has no ID and is skipped");
                    continue;
                }
            }
            sink(std::move(row));
        }
    }

    template <typename T>
    static std::vector<std::shared_ptr<T>> Sorted(const Table<T>& rows, const std::function<int(const T&)>& comparer) {
        std::vector<std::shared_ptr<T>> out;
        out.reserve(rows.Count());
        for (const auto& [key, row] : rows)
            out.push_back(row);
        std::stable_sort(out.begin(), out.end(), [&](const std::shared_ptr<T>& a, const std::shared_ptr<T>& b) {
            return comparer(*a) < comparer(*b);
        });
        return out;
    }

    template <typename T>
    static std::string Compose(const std::vector<std::shared_ptr<T>>& datas, std::string_view, bool log) {
        const auto& fields = detail::RowFields<T>::List();
        struct Column {
            const detail::RowField<T>* field;
            const IConverter* converter;
        };
        std::vector<Column> columns;
        bool savedSkipped = false;
        for (const auto& f : fields) {
            if (!savedSkipped && f.name == "Saved") {
                savedSkipped = true;
                continue;
            }
            const IConverter* converter = f.writable ? detail::FindByType(Converters(), f.type) : nullptr;
            if (!converter) {
                Engine::Debug::LogWarning("[Csv] " + Engine::SimpleTypeName<T>() + "." + std::string(f.name) +
                                          ": no converter writes its type; the column is left out");
                continue;
            }
            columns.push_back({&f, converter});
        }
        const std::string_view lineEnd = "\n";
        std::string out;
        std::size_t start = out.size();
        for (std::size_t i = 0; i < columns.size(); ++i) {
            if (i)
                out.push_back(',');
            detail::CsvText::AppendCell(out, columns[i].field->name, ',');
        }
        detail::CsvText::EndRecord(out, start, lineEnd);
        start = out.size();
        for (std::size_t i = 0; i < columns.size(); ++i) {
            if (i)
                out.push_back(',');
            out += columns[i].converter->Key();
        }
        detail::CsvText::EndRecord(out, start, lineEnd);
        start = out.size();
        out.append(columns.empty() ? 0 : columns.size() - 1, ',');
        detail::CsvText::EndRecord(out, start, lineEnd);
        if (log)
            Engine::Debug::Log(Engine::SimpleTypeName<T>() + "header \n" + out);
        std::string cell;
        for (const auto& row : datas) {
            start = out.size();
            for (std::size_t i = 0; i < columns.size(); ++i) {
                if (i)
                    out.push_back(',');
                cell.clear();
                columns[i].converter->Covert2String(columns[i].field->get(*row), cell);
                detail::CsvText::AppendCell(out, cell, ',');
            }
            detail::CsvText::EndRecord(out, start, lineEnd);
        }
        return out;
    }
};

} // namespace Velmo::Csv
