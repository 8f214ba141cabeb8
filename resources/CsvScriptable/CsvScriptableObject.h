#pragma once

// The table asset: a table stored column by column, each column one typed array under
// its name, gathered in sixteen arrays by kind. Rows come back as row objects of a row
// type (Csv::ICsvData<int> or <std::string>), by list, by map or one at a time by ID;
// what is built is cached in the asset per row type. The persisted form is JSON with
// the sixteen arrays in order; SaveToJson narrows first, FromJson checks the whole
// text and refuses an asset that cannot be read safely.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/engine/TypeName.h"
#include "resources/Csv/CastError.h"
#include "resources/Csv/CsvTable.h"
#include "resources/Csv/ICsvData.h"
#include "resources/Csv/KeyNotFoundError.h"
#include "resources/Csv/detail/RowFields.h"
#include "resources/CsvScriptable/Types/CsvScriptableArrArrData.h"
#include "resources/CsvScriptable/Types/CsvScriptableArrData.h"
#include "resources/CsvScriptable/Types/CsvScriptableScalarData.h"

namespace Velmo::CsvScriptable {

class CsvScriptableObject {
public:
    using PropertyMap = Csv::CsvTable<std::string, std::shared_ptr<CsvScriptableDataBase>>;
    template <typename T>
    using RowList = std::vector<std::shared_ptr<T>>;
    template <typename TKey, typename T>
    using RowMap = Csv::CsvTable<TKey, std::shared_ptr<T>>;

    static constexpr std::string_view IDKey = "ID";

    // Persisted, in this order.
    std::vector<std::shared_ptr<Types::CsvScriptableIntData>> ints;
    std::vector<std::shared_ptr<Types::CsvScriptableUIntData>> uints;
    std::vector<std::shared_ptr<Types::CsvScriptableBoolData>> bools;
    std::vector<std::shared_ptr<Types::CsvScriptableFloatData>> floats;
    std::vector<std::shared_ptr<Types::CsvScriptableStringData>> strings;
    std::vector<std::shared_ptr<Types::CsvScriptableUShortData>> ushorts;
    std::vector<std::shared_ptr<Types::CsvScriptableByteData>> bytes;
    std::vector<std::shared_ptr<Types::CsvScriptableIntArrData>> intas;
    std::vector<std::shared_ptr<Types::CsvScriptableBoolArrData>> boolas;
    std::vector<std::shared_ptr<Types::CsvScriptableFloatArrData>> floatas;
    std::vector<std::shared_ptr<Types::CsvScriptableStringArrData>> stringas;
    std::vector<std::shared_ptr<Types::CsvScriptableUShortArrData>> ushortas;
    std::vector<std::shared_ptr<Types::CsvScriptableByteArrData>> byteas;
    std::vector<std::shared_ptr<Types::CsvScriptableIntArrArrData>> intaas;
    std::vector<std::shared_ptr<Types::CsvScriptableUShortArrArrData>> ushortaas;
    std::vector<std::shared_ptr<Types::CsvScriptableByteArrArrData>> byteaas;

    // The column map, built from the sixteen arrays on first read and cached.
    const PropertyMap& Properties();
    // Rewrites the sixteen arrays from the map; the next read of Properties rebuilds.
    void SetProperties(const PropertyMap& value);

    // Narrows (CheckMinType), then the persisted form.
    std::string SaveToJson();
    // The persisted form without narrowing.
    Engine::Json ToJson() const;
    // An asset read from its persisted form; AssetFormatError (or Engine::JsonError for
    // text that is not JSON) naming the column and field that cannot be used.
    static std::shared_ptr<CsvScriptableObject> FromJson(std::string_view text);

    // Rows in "ID" column order, as new row objects; the first list built for T is
    // cached and handed out again.
    template <typename T>
    std::shared_ptr<RowList<T>> ToCsvDataList() {
        return BuildList<T>(listData_);
    }
    template <typename T>
    std::shared_ptr<RowList<T>> ToCsvDataStrList() {
        return BuildList<T>(listStrData_);
    }

    // All rows by ID (a later row of the same ID wins), cached; rows that Get already
    // handed out stay the same objects.
    template <Csv::CsvRow<int> T>
    std::shared_ptr<RowMap<int, T>> ToCsvDataDic() {
        return BuildDic<int, T>(dicData_, [this] { return ToCsvDataList<T>(); });
    }
    template <Csv::CsvRow<std::string> T>
    std::shared_ptr<RowMap<std::string, T>> ToCsvDataStrDic() {
        return BuildDic<std::string, T>(dicStrData_, [this] { return ToCsvDataStrList<T>(); });
    }

    // One row by ID, built on first request; none when no row has that ID.
    template <Csv::CsvRow<int> T>
    std::shared_ptr<T> Get(int id) {
        return GetRow<int, T>(dicData_, dataIndex_, id);
    }
    template <Csv::CsvRow<std::string> T>
    std::shared_ptr<T> StrGet(const std::string& id) {
        return GetRow<std::string, T>(dicStrData_, dataStrIndex_, id);
    }

    // Rows held: the Count of the "ID" column; KeyNotFoundError without one.
    int RowCount();

private:
    template <typename TKey, typename T>
    struct DicCache {
        std::shared_ptr<RowMap<TKey, T>> rows = std::make_shared<RowMap<TKey, T>>();
        bool complete = false;
    };
    using Caches = std::unordered_map<std::type_index, std::shared_ptr<void>>;

    CsvScriptableDataBase& IdColumn();
    // The row index of each ID value (a later row of an ID wins), built once.
    void BuildIndex(std::optional<std::unordered_map<int, int>>& index);
    void BuildIndex(std::optional<std::unordered_map<std::string, int>>& index);

    template <typename T>
    struct Filler {
        std::vector<std::pair<const Csv::detail::RowField<T>*, CsvScriptableDataBase*>> columns;
    };
    template <typename T>
    Filler<T> FillerFor() {
        Filler<T> f;
        const auto& props = Properties();
        for (const auto& field : Csv::detail::RowFields<T>::List())
            if (const auto* column = props.Find(std::string(field.name)))
                f.columns.emplace_back(&field, column->get());
        return f;
    }
    // A new row from row r; a value a field cannot take is logged and the field keeps
    // its default.
    template <typename T>
    std::shared_ptr<T> BuildRow(const Filler<T>& filler, int r) {
        auto row = std::make_shared<T>();
        for (const auto& [field, column] : filler.columns) {
            try {
                column->SetPropValue(*row, *field, r);
            } catch (const std::exception& e) {
                Engine::Debug::LogError("[CsvScriptable] " + Engine::TypeName<T>() + " row " + std::to_string(r) +
                                        " column \"" + column->name + "\": " + e.what());
            }
        }
        return row;
    }

    template <typename T>
    std::shared_ptr<RowList<T>> BuildList(Caches& cache) {
        auto& slot = cache[std::type_index(typeid(T))];
        if (slot)
            return std::static_pointer_cast<RowList<T>>(slot);
        const int n = RowCount();
        const auto filler = FillerFor<T>();
        auto list = std::make_shared<RowList<T>>();
        list->reserve(static_cast<std::size_t>(n));
        for (int r = 0; r < n; ++r)
            list->push_back(BuildRow<T>(filler, r));
        slot = list;
        return list;
    }

    template <typename TKey, typename T, typename MakeList>
    std::shared_ptr<RowMap<TKey, T>> BuildDic(Caches& cache, MakeList&& makeList) {
        auto& slot = cache[std::type_index(typeid(T))];
        if (!slot)
            slot = std::make_shared<DicCache<TKey, T>>();
        auto dic = std::static_pointer_cast<DicCache<TKey, T>>(slot);
        if (dic->complete)
            return dic->rows;
        const auto list = makeList();
        auto rows = std::make_shared<RowMap<TKey, T>>();
        rows->Reserve(list->size());
        for (const auto& row : *list) {
            const auto* handedOut = dic->rows->Find(row->ID);
            rows->Set(row->ID, handedOut ? *handedOut : row);
        }
        dic->rows = rows;
        dic->complete = true;
        return rows;
    }

    template <typename TKey, typename T>
    std::shared_ptr<T> GetRow(Caches& cache, std::optional<std::unordered_map<TKey, int>>& index, const TKey& id) {
        auto& slot = cache[std::type_index(typeid(T))];
        if (!slot)
            slot = std::make_shared<DicCache<TKey, T>>();
        auto dic = std::static_pointer_cast<DicCache<TKey, T>>(slot);
        if (const auto* row = dic->rows->Find(id))
            return *row;
        if (dic->complete)
            return nullptr;
        BuildIndex(index);
        const auto at = index->find(id);
        if (at == index->end())
            return nullptr;
        auto row = BuildRow<T>(FillerFor<T>(), at->second);
        dic->rows->Set(id, row);
        return row;
    }

    std::optional<PropertyMap> properties_;
    Caches listData_, dicData_, listStrData_, dicStrData_;
    std::optional<std::unordered_map<int, int>> dataIndex_;
    std::optional<std::unordered_map<std::string, int>> dataStrIndex_;
};

} // namespace Velmo::CsvScriptable
