/*
 * Moves a table asset between its typed column arrays and JSON, and finds rows by ID. Writing and
 * reading both walk the arrays through ForEachArray, so they agree on field names and order. The
 * column map is a cache over those arrays and is dropped when they are rewritten or narrowed. The
 * row count and both ID indexes reach the ID column through that map.
 */
#include "resources/CsvScriptable/CsvScriptableObject.h"

#include "resources/CsvScriptable/AssetFormatError.h"
#include "resources/CsvScriptable/CsvScriptableTypeFactory.h"

namespace Velmo::CsvScriptable {

using Engine::Json;

namespace {
// Calls f(fieldName, array) for the sixteen arrays in persisted order.
template <typename Obj, typename F>
void ForEachArray(Obj& o, F&& f) {
    // These names are the JSON keys. An array left out here would be neither saved nor loaded.
    f("ints", o.ints);
    f("uints", o.uints);
    f("bools", o.bools);
    f("floats", o.floats);
    f("strings", o.strings);
    f("ushorts", o.ushorts);
    f("bytes", o.bytes);
    f("intas", o.intas);
    f("boolas", o.boolas);
    f("floatas", o.floatas);
    f("stringas", o.stringas);
    f("ushortas", o.ushortas);
    f("byteas", o.byteas);
    f("intaas", o.intaas);
    f("ushortaas", o.ushortaas);
    f("byteaas", o.byteaas);
}
} // namespace

const CsvScriptableObject::PropertyMap& CsvScriptableObject::Properties() {
    if (!properties_)
        properties_ = CsvScriptableTypeFactory::ObjectProperties2Dic(*this);
    return *properties_;
}

void CsvScriptableObject::SetProperties(const PropertyMap& value) {
    // The arrays are rewritten first and the cache dropped after, so the next Properties call sees
    // the new columns.
    CsvScriptableTypeFactory::SetObjectProperties(*this, value);
    properties_.reset();
}

Json CsvScriptableObject::ToJson() const {
    Json out = Json::object();
    ForEachArray(*this, [&](const char* field, const auto& columns) {
        Json list = Json::array();
        for (const auto& column : columns) {
            Json c = Json::object();
            column->WriteJson(c);
            list.push_back(std::move(c));
        }
        out[field] = std::move(list);
    });
    return out;
}

std::string CsvScriptableObject::SaveToJson() {
    // Narrowing changes the asset itself, not a copy, so the cached map is dropped before the
    // arrays are written out.
    CsvScriptableTypeFactory::CheckMinType(*this);
    properties_.reset();
    return Engine::JsonUtil::Dump(ToJson());
}

std::shared_ptr<CsvScriptableObject> CsvScriptableObject::FromJson(std::string_view text) {
    const Json root = Engine::JsonUtil::Parse(text, "table asset");
    if (!root.is_object())
        throw AssetFormatError("table asset: " + Engine::JsonUtil::TypeName(root) + " where an object belongs");
    auto obj = std::make_shared<CsvScriptableObject>();
    ForEachArray(*obj, [&](const char* field, auto& columns) {
        using Column = typename std::decay_t<decltype(columns)>::value_type::element_type;
        // A field that is absent or null leaves its array empty; any other value that is not an
        // array is refused.
        const auto it = root.find(field);
        if (it == root.end() || it->is_null())
            return;
        if (!it->is_array())
            throw AssetFormatError(std::string(field) + ": " + Engine::JsonUtil::TypeName(*it) +
                                   " where an array of columns belongs");
        for (std::size_t k = 0; k < it->size(); ++k) {
            const Json& c = (*it)[k];
            // Names the column in errors: ints[2] at first, then ints[2] "ID" once the name has
            // been read.
            std::string where = std::string(field) + "[" + std::to_string(k) + "]";
            if (!c.is_object())
                throw AssetFormatError(where + ": " + Engine::JsonUtil::TypeName(c) + " where a column belongs");
            std::string name;
            if (const auto n = c.find("name"); n != c.end() && !n->is_null()) {
                if (!n->is_string())
                    throw AssetFormatError(where + ": name: " + Engine::JsonUtil::TypeName(*n) +
                                           " where a string belongs");
                name = n->get<std::string>();
            }
            where += " \"" + name + "\"";
            // Starts with zero rows and takes its values from ReadJson. If that throws, the partly
            // filled asset is discarded and the caller gets only the exception.
            auto column = std::make_shared<Column>(name, 0);
            column->ReadJson(c, where);
            columns.push_back(std::move(column));
        }
    });
    return obj;
}

int CsvScriptableObject::RowCount() {
    return IdColumn().Count();
}

CsvScriptableDataBase& CsvScriptableObject::IdColumn() {
    const auto* column = Properties().Find(std::string(IDKey));
    // Find gives a pointer to the stored shared pointer, hence the double dereference below.
    if (!column)
        throw Csv::KeyNotFoundError("The given key 'ID' was not present in the table asset's columns.");
    return **column;
}

void CsvScriptableObject::BuildIndex(std::optional<std::unordered_map<int, int>>& index) {
    if (index)
        return;
    // The ID column is read widened, so IDs that narrowing stored in 16 or 8 bits
    // index the same rows as 32-bit ones.
    CsvScriptableDataBase& ids = IdColumn();
    const int n = ids.Count();
    // Filled locally and moved into index at the end, so a CastError halfway leaves index unset
    // and the next call builds it afresh.
    std::unordered_map<int, int> out;
    out.reserve(static_cast<std::size_t>(n));
    for (int r = 0; r < n; ++r) {
        const Csv::CsvValue v = ids.GetValue(r);
        const auto* id = std::get_if<std::int32_t>(&v);
        if (!id)
            throw Csv::CastError("The ID column holds " + std::string(Csv::CsvValueTypeName(v)) +
                                 " values where integers belong.");
        // Assignment lets a later row replace an earlier one: IDs 5, 7, 5 give 5 at row 2 and 7 at
        // row 1.
        out[*id] = r;
    }
    index = std::move(out);
}

void CsvScriptableObject::BuildIndex(std::optional<std::unordered_map<std::string, int>>& index) {
    if (index)
        return;
    // Text IDs are read straight from the column's values, so a column of another type is rejected
    // here, before the loop.
    auto* ids = dynamic_cast<Types::CsvScriptableStringData*>(&IdColumn());
    if (!ids)
        throw Csv::CastError("The ID column is not a text column.");
    std::unordered_map<std::string, int> out;
    out.reserve(ids->d.size());
    for (std::size_t r = 0; r < ids->d.size(); ++r)
        out[ids->d[r]] = static_cast<int>(r);
    index = std::move(out);
}

} // namespace Velmo::CsvScriptable
