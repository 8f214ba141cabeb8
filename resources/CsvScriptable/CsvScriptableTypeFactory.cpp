/*
 * Ties cell types, CSV type keys and column classes together through one enum of kinds, and moves
 * columns between the sixteen typed lists of an asset and a map keyed by name.
 * ObjectProperties2Dic goes from lists to map; SetObjectProperties goes back, flattening array
 * columns and sorting all columns by kind. CheckMinType shrinks 32-bit integer columns and reads
 * only flat values, so it has to run after the array columns were flattened. The functions share
 * no state besides two constant lookup tables, but the map and the lists share the column objects
 * themselves.
 */
#include "resources/CsvScriptable/CsvScriptableTypeFactory.h"

#include <algorithm>

#include "resources/Csv/ArgumentError.h"
#include "resources/Csv/KeyNotFoundError.h"

namespace Velmo::CsvScriptable {

using namespace Types;
using Kind = CsvScriptableTypeEnum;

// The table is built on the first call and reused afterwards. It matches exact C++ types without
// conversion: std::int32_t has an entry, double has none.
const std::unordered_map<std::type_index, Kind>& CsvScriptableTypeFactory::Type2Enum() {
    static const std::unordered_map<std::type_index, Kind> map = {
        {typeid(std::int32_t), Kind::IntType},
        {typeid(std::uint32_t), Kind::UIntType},
        {typeid(bool), Kind::BoolType},
        {typeid(float), Kind::FloatType},
        {typeid(std::string), Kind::StringType},
        {typeid(std::uint16_t), Kind::UShortType},
        {typeid(std::uint8_t), Kind::ByteType},
        {typeid(std::vector<std::int32_t>), Kind::IntArrType},
        {typeid(std::vector<bool>), Kind::BoolArrType},
        {typeid(std::vector<float>), Kind::FloatArrType},
        {typeid(std::vector<std::string>), Kind::StringArrType},
        {typeid(std::vector<std::uint16_t>), Kind::UShortArrType},
        {typeid(std::vector<std::uint8_t>), Kind::ByteArrType},
        {typeid(std::vector<std::vector<std::int32_t>>), Kind::IntArrArrType},
        {typeid(std::vector<std::vector<std::uint8_t>>), Kind::ByteArrArrType},
        {typeid(std::vector<std::vector<std::uint16_t>>), Kind::UShortArrArrType},
    };
    return map;
}

// std::less<> lets a caller look up a string view or a literal without building a std::string.
// Keys match exactly, case included, so "IntArr" is not found.
const std::map<std::string, Kind, std::less<>>& CsvScriptableTypeFactory::Str2Enum() {
    static const std::map<std::string, Kind, std::less<>> map = {
        {"int", Kind::IntType},
        {"mask", Kind::IntType},
        {"uint", Kind::UIntType},
        {"bool", Kind::BoolType},
        {"float", Kind::FloatType},
        {"ushort", Kind::UShortType},
        {"byte", Kind::ByteType},
        {"string", Kind::StringType},
        {"intArr", Kind::IntArrType},
        {"boolArr", Kind::BoolArrType},
        {"floatArr", Kind::FloatArrType},
        {"stringArr", Kind::StringArrType},
        {"ushortArr", Kind::UShortArrType},
        {"byteArr", Kind::ByteArrType},
        {"intArrArr", Kind::IntArrArrType},
        {"byteArrArr", Kind::ByteArrArrType},
        {"ushortArrArr", Kind::UShortArrArrType},
    };
    return map;
}

// Resolves the type to a kind and hands over to the overload below, so both ways of creating a
// column end in the same switch.
std::shared_ptr<CsvScriptableDataBase> CsvScriptableTypeFactory::Create(std::type_index type, std::string name,
                                                                        int count) {
    const auto& map = Type2Enum();
    const auto it = map.find(type);
    // type.name() is implementation-defined, so the spelling of the type in this message differs
    // between compilers.
    if (it == map.end())
        throw Csv::KeyNotFoundError("The cell type '" + std::string(type.name()) + "' has no column kind.");
    return Create(it->second, std::move(name), count);
}

// The class chosen for a kind has to report that same kind from TypeEnum, because
// SetObjectProperties picks the list by it. A new kind therefore needs a case here, a case there
// and a list in ObjectProperties2Dic.
std::shared_ptr<CsvScriptableDataBase> CsvScriptableTypeFactory::Create(Kind te, std::string name, int count) {
    switch (te) {
    case Kind::IntType:
        return std::make_shared<CsvScriptableIntData>(std::move(name), count);
    case Kind::UIntType:
        return std::make_shared<CsvScriptableUIntData>(std::move(name), count);
    case Kind::BoolType:
        return std::make_shared<CsvScriptableBoolData>(std::move(name), count);
    case Kind::FloatType:
        return std::make_shared<CsvScriptableFloatData>(std::move(name), count);
    case Kind::StringType:
        return std::make_shared<CsvScriptableStringData>(std::move(name), count);
    case Kind::UShortType:
        return std::make_shared<CsvScriptableUShortData>(std::move(name), count);
    case Kind::ByteType:
        return std::make_shared<CsvScriptableByteData>(std::move(name), count);
    case Kind::IntArrType:
        return std::make_shared<CsvScriptableIntArrData>(std::move(name), count);
    case Kind::BoolArrType:
        return std::make_shared<CsvScriptableBoolArrData>(std::move(name), count);
    case Kind::FloatArrType:
        return std::make_shared<CsvScriptableFloatArrData>(std::move(name), count);
    case Kind::StringArrType:
        return std::make_shared<CsvScriptableStringArrData>(std::move(name), count);
    case Kind::UShortArrType:
        return std::make_shared<CsvScriptableUShortArrData>(std::move(name), count);
    case Kind::ByteArrType:
        return std::make_shared<CsvScriptableByteArrData>(std::move(name), count);
    case Kind::IntArrArrType:
        return std::make_shared<CsvScriptableIntArrArrData>(std::move(name), count);
    case Kind::UShortArrArrType:
        return std::make_shared<CsvScriptableUShortArrArrData>(std::move(name), count);
    case Kind::ByteArrArrType:
        return std::make_shared<CsvScriptableByteArrArrData>(std::move(name), count);
    // Reached for an enum value without a case, for example one cast from an unknown integer.
    default:
        throw Csv::ArgumentError("invalid enum value", "te");
    }
}

// The entries point at the same column objects as the lists, so a change made to a column through
// the map shows in obj too. The order of the add calls decides which column wins a shared name:
// with "id" in both ints and strings, the strings column stays.
CsvScriptableObject::PropertyMap CsvScriptableTypeFactory::ObjectProperties2Dic(const CsvScriptableObject& obj) {
    CsvScriptableObject::PropertyMap dic;
    // Generic because the lists hold different column classes. Null pointers are skipped, so none
    // of them reaches the map.
    auto add = [&](const auto& columns) {
        for (const auto& c : columns)
            if (c)
                dic.Set(c->name, c);
    };
    add(obj.ints);
    add(obj.uints);
    add(obj.bools);
    add(obj.floats);
    add(obj.strings);
    add(obj.ushorts);
    add(obj.bytes);
    add(obj.intas);
    add(obj.boolas);
    add(obj.floatas);
    add(obj.stringas);
    add(obj.ushortas);
    add(obj.byteas);
    add(obj.intaas);
    add(obj.ushortaas);
    add(obj.byteaas);
    return dic;
}

namespace {
// Appends the column only if its dynamic type is C or derives from it. On a mismatch the list
// stays unchanged and the result is false, which lets the caller reject a column whose TypeEnum
// disagrees with its class.
template <typename C>
bool Put(std::vector<std::shared_ptr<C>>& list, const std::shared_ptr<CsvScriptableDataBase>& column) {
    auto typed = std::dynamic_pointer_cast<C>(column);
    if (!typed)
        return false;
    list.push_back(std::move(typed));
    return true;
}
} // namespace

// Every column in dic must be non-null. Within each list the columns follow the iteration order of
// dic.
void CsvScriptableTypeFactory::SetObjectProperties(CsvScriptableObject& obj,
                                                   const CsvScriptableObject::PropertyMap& dic) {
    // Columns are collected here first, so an exception in the loop leaves the lists of obj as
    // they were. Columns flattened before the exception stay flattened, since they are shared with
    // dic.
    CsvScriptableObject lists;
    for (const auto& [name, column] : dic) {
        // WriteJson saves the flat vectors and not the raw rows, so the rows must be flattened
        // before a save. For a column read from JSON there are no raw rows and ToFlat changes
        // nothing.
        if (auto* a = dynamic_cast<CsvScriptableArrDataBase*>(column.get()))
            a->ToFlat();
        else if (auto* n = dynamic_cast<CsvScriptableArrArrDataBase*>(column.get()))
            n->ToFlat();
        bool stored = false;
        switch (column->TypeEnum()) {
        case Kind::IntType:
            stored = Put(lists.ints, column);
            break;
        case Kind::UIntType:
            stored = Put(lists.uints, column);
            break;
        case Kind::BoolType:
            stored = Put(lists.bools, column);
            break;
        case Kind::FloatType:
            stored = Put(lists.floats, column);
            break;
        case Kind::StringType:
            stored = Put(lists.strings, column);
            break;
        case Kind::UShortType:
            stored = Put(lists.ushorts, column);
            break;
        case Kind::ByteType:
            stored = Put(lists.bytes, column);
            break;
        case Kind::IntArrType:
            stored = Put(lists.intas, column);
            break;
        case Kind::BoolArrType:
            stored = Put(lists.boolas, column);
            break;
        case Kind::FloatArrType:
            stored = Put(lists.floatas, column);
            break;
        case Kind::StringArrType:
            stored = Put(lists.stringas, column);
            break;
        case Kind::UShortArrType:
            stored = Put(lists.ushortas, column);
            break;
        case Kind::ByteArrType:
            stored = Put(lists.byteas, column);
            break;
        case Kind::IntArrArrType:
            stored = Put(lists.intaas, column);
            break;
        case Kind::UShortArrArrType:
            stored = Put(lists.ushortaas, column);
            break;
        case Kind::ByteArrArrType:
            stored = Put(lists.byteaas, column);
            break;
        default:
            break;
        }
        // One error covers two cases: a kind without a list, and a column whose class does not
        // match its kind.
        if (!stored)
            throw Csv::ArgumentError("invalid enum value", "TypeEnum");
    }
    // The former lists are replaced as a whole, so a kind with no column in dic ends with an empty
    // list.
    obj.ints = std::move(lists.ints);
    obj.uints = std::move(lists.uints);
    obj.bools = std::move(lists.bools);
    obj.floats = std::move(lists.floats);
    obj.strings = std::move(lists.strings);
    obj.ushorts = std::move(lists.ushorts);
    obj.bytes = std::move(lists.bytes);
    obj.intas = std::move(lists.intas);
    obj.boolas = std::move(lists.boolas);
    obj.floatas = std::move(lists.floatas);
    obj.stringas = std::move(lists.stringas);
    obj.ushortas = std::move(lists.ushortas);
    obj.byteas = std::move(lists.byteas);
    obj.intaas = std::move(lists.intaas);
    obj.ushortaas = std::move(lists.ushortaas);
    obj.byteaas = std::move(lists.byteaas);
}

// Decides by the smallest and largest value, found in one pass: {0, 255} gives ByteType, {0, 256}
// and {65535} give UShortType, {65536} gives IntType.
Kind CsvScriptableTypeFactory::GetMinType(std::span<const std::int32_t> intData) {
    if (intData.empty())
        return Kind::IntType;
    const auto [min, max] = std::minmax_element(intData.begin(), intData.end());
    // One negative value keeps the whole column at 32 bits: the unsigned narrow types would turn
    // -1 into 255 or 65535, and widening could not bring it back.
    if (*min < 0)
        return Kind::IntType;
    if (*max < 256)
        return Kind::ByteType;
    if (*max < 65536)
        return Kind::UShortType;
    return Kind::IntType;
}

namespace {
// Walks the 32-bit columns from last to first, moving those that fit into the 8- or
// 16-bit lists (appended in walk order); empty array columns are skipped when asked.
template <typename Src, typename ByteList, typename UShortList>
void Narrow(std::vector<std::shared_ptr<Src>>& src, ByteList& bytes, UShortList& ushorts, bool skipEmpty) {
    // Going backwards keeps the indexes still to be visited valid, because erase shifts only the
    // elements behind k. If columns 0, 1 and 2 all fit in bytes, the byte list receives 2, 1, 0.
    for (std::size_t k = src.size(); k-- > 0;) {
        const auto& column = src[k];
        // For array columns IsEmpty means that d holds no elements, even if rows exist. GetMinType
        // would answer IntType for them, so they stay in the 32-bit list either way.
        if (skipEmpty && column->IsEmpty())
            continue;
        const auto kind = CsvScriptableTypeFactory::GetMinType(column->d);
        if (kind == Kind::ByteType) {
            bytes.push_back(column->ToByte());
        } else if (kind == Kind::UShortType) {
            ushorts.push_back(column->ToUShort());
        } else {
            continue;
        }
        // Has to follow the push, because column is a reference into src and erase invalidates it.
        src.erase(src.begin() + static_cast<std::ptrdiff_t>(k));
    }
}
} // namespace

// Ranges are taken from d, so raw rows not yet flattened would be neither examined nor carried
// into the narrowed copy. Columns moved by an earlier run are not visited again, and uints keep
// their width whatever they hold.
void CsvScriptableTypeFactory::CheckMinType(CsvScriptableObject& obj) {
    Narrow(obj.ints, obj.bytes, obj.ushorts, false);
    Narrow(obj.intas, obj.byteas, obj.ushortas, true);
    Narrow(obj.intaas, obj.byteaas, obj.ushortaas, true);
    // Only the values go; the column stays in the list under its name.
    for (auto& c : obj.strings)
        if (c->IsEmpty())
            c->d.clear();
    for (auto& c : obj.stringas)
        if (c->IsEmpty())
            c->d.clear();
}

} // namespace Velmo::CsvScriptable
