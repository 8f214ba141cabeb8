#pragma once

// CsvScriptableLoader: one table asset per row type, found by the caller, from a JSON
// text, or by the row type's simple name + "_SA" through a replaceable file source
// (initially a DefaultCsvScriptableResourcesLoader without path). Rows are handed out
// from the asset's own caches. Main thread only.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

#include "platform/engine/Debug.h"
#include "platform/engine/TypeName.h"
#include "resources/Csv/KeyNotFoundError.h"
#include "resources/CsvScriptable/CsvScriptableObject.h"
#include "resources/CsvScriptable/ICsvScriptableFileLoader.h"

namespace Velmo::CsvScriptable {

class CsvScriptableLoader {
public:
    template <typename T>
    using Table = Csv::CsvTable<int, std::shared_ptr<T>>;
    template <typename T>
    using List = std::vector<std::shared_ptr<T>>;

    static std::shared_ptr<ICsvScriptableFileLoader> CsvFileLoader();
    static void SetCsvFileLoader(std::shared_ptr<ICsvScriptableFileLoader> loader);
    static void SetPath(std::string path);
    static void Clear();

    // The asset of T: the held one for a none or empty text when `save`; else read
    // from `text`, or by name for a none or empty text. With `save` a found asset
    // replaces the held one; an asset that cannot be had (error line) is none and
    // leaves the held one in place.
    template <Csv::CsvRow<int> T>
    static std::shared_ptr<CsvScriptableObject> Load(std::optional<std::string_view> text, bool save) {
        return LoadAsset(std::type_index(typeid(T)), Engine::SimpleTypeName<T>(), text, save);
    }

    // All rows by ID; none without an asset.
    template <Csv::CsvRow<int> T>
    static std::shared_ptr<Table<T>> Import(std::optional<std::string_view> text, bool save) {
        std::shared_ptr<CsvScriptableObject> asset = Load<T>(text, save);
        return asset ? asset->ToCsvDataDic<T>() : nullptr;
    }

    template <Csv::CsvRow<int> T>
    static std::shared_ptr<List<T>> ImportAsList(std::optional<std::string_view> text, bool save) {
        std::shared_ptr<CsvScriptableObject> asset = Load<T>(text, save);
        return asset ? asset->ToCsvDataList<T>() : nullptr;
    }

    template <Csv::CsvRow<int> T>
    static std::shared_ptr<Table<T>> ImportObj(std::shared_ptr<CsvScriptableObject> obj, bool save) {
        if (save)
            Map()[std::type_index(typeid(T))] = obj;
        return obj ? obj->ToCsvDataDic<T>() : nullptr;
    }

    // The row of `id` from T's asset, loaded by name on first use; none when the row is
    // absent, and none with an error line naming "<Type>_SA" when no asset is found.
    template <Csv::CsvRow<int> T>
    static std::shared_ptr<T> GetData(int id) {
        std::shared_ptr<CsvScriptableObject> asset = Load<T>(std::nullopt, true);
        if (!asset) {
            Engine::Debug::LogError("[CsvScriptable] GetData: no table asset " + Engine::SimpleTypeName<T>() +
                                    "_SA for " + Engine::TypeName<T>());
            return nullptr;
        }
        return asset->Get<T>(id);
    }

    // KeyNotFoundError when T was never loaded with save.
    template <Csv::CsvRow<int> T>
    static std::shared_ptr<Table<T>> GetAll() {
        return Held<T>().template ToCsvDataDic<T>();
    }
    template <Csv::CsvRow<int> T>
    static std::shared_ptr<List<T>> GetAllList() {
        return Held<T>().template ToCsvDataList<T>();
    }

private:
    static std::unordered_map<std::type_index, std::shared_ptr<CsvScriptableObject>>& Map();
    static std::shared_ptr<CsvScriptableObject> LoadAsset(std::type_index type, const std::string& simpleName,
                                                          std::optional<std::string_view> text, bool save);

    template <typename T>
    static CsvScriptableObject& Held() {
        const auto it = Map().find(std::type_index(typeid(T)));
        if (it == Map().end() || !it->second)
            throw Csv::KeyNotFoundError("The table asset of " + Engine::TypeName<T>() + " was never loaded.");
        return *it->second;
    }
};

} // namespace Velmo::CsvScriptable
