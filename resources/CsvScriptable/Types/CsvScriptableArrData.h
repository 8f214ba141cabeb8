/*
 * Lays the arrays of all rows end to end in d and keeps each length in l: rows {7,8}, {} and {9}
 * become d={7,8,9} and l={2,0,1}. GetValue cuts a row out by the running totals in addL, here
 * {2,2,3}, which it uses after CheckAddLen. A column is filled by SetRawData and then ToFlat, or
 * arrives flat from ReadJson or NarrowTo. WriteJson saves the flat form alone, so ToFlat has to
 * come before it.
 */
#pragma once

// Array columns of one element type. While a table is built, _td holds the rows
// unflattened; ToFlat turns them into d and l. The 16- and 8-bit classes narrowed
// from 32-bit arrays (oTypeEnum IntArrType) deliver 32-bit arrays cut from _id, a
// widened copy of d.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "resources/Csv/ArgumentError.h"
#include "resources/Csv/CastError.h"
#include "resources/CsvScriptable/CsvScriptableArrDataBase.h"
#include "resources/CsvScriptable/detail/AssetJson.h"

namespace Velmo::CsvScriptable::Types {

template <typename E, CsvScriptableTypeEnum Kind>
class CsvScriptableArrData : public CsvScriptableArrDataBase {
public:
    // Selects the classes that may hold narrowed 32-bit data; the other element types compile
    // without the widening branch.
    static constexpr bool Narrow =
        Kind == CsvScriptableTypeEnum::UShortArrType || Kind == CsvScriptableTypeEnum::ByteArrType;

    // Persisted.
    std::vector<E> d;
    // Tells a column narrowed from 32 bits from one declared with 16 or 8 bits, whose cells are
    // delivered as E.
    CsvScriptableTypeEnum oTypeEnum = Kind;
    // Transient.
    std::vector<std::vector<E>> _td;
    // A cache compared with d by size alone, so changing elements of d in place requires clearing
    // it.
    std::vector<std::int32_t> _id;

    CsvScriptableArrData(std::string name, int count)
        : CsvScriptableArrDataBase(std::move(name), count), _td(static_cast<std::size_t>(std::max(count, 0))) {}

    CsvScriptableTypeEnum TypeEnum() const override { return Kind; }
    bool IsEmpty() const override { return d.empty(); }

    // Not const, because a read may fill _id.
    Csv::CsvValue GetValue(int i) override {
        CheckAddLen();
        const std::size_t row = static_cast<std::size_t>(i);
        if (i < 0 || row >= l.size())
            throw std::out_of_range("row " + std::to_string(i) + " of the column \"" + name + "\"");
        const std::size_t start = row == 0 ? 0 : addL[row - 1];
        const std::size_t end = addL[row];
        // In the example row 1 has start=2 and end=2 and yields a default CsvValue instead of an
        // empty array; row 2 runs from 2 to 3 and yields {9}.
        if (start == end)
            return {};
        if (end > d.size())
            throw std::out_of_range("row " + std::to_string(i) + " of the column \"" + name +
                                    "\" lies past its values");
        // Has to be if constexpr: ToIntData would not compile for std::string elements.
        if constexpr (Narrow) {
            if (oTypeEnum == CsvScriptableTypeEnum::IntArrType) {
                if (_id.size() != d.size())
                    _id = ToIntData(d);
                return std::vector<std::int32_t>(_id.begin() + static_cast<std::ptrdiff_t>(start),
                                                 _id.begin() + static_cast<std::ptrdiff_t>(end));
            }
        }
        return std::vector<E>(d.begin() + static_cast<std::ptrdiff_t>(start),
                              d.begin() + static_cast<std::ptrdiff_t>(end));
    }

    // Takes a vector of exactly E, or an empty value that clears the row. The row must lie within
    // the count given to the constructor, otherwise at() throws.
    void SetRawData(Csv::CsvValue value, int i) override {
        auto& slot = _td.at(static_cast<std::size_t>(i));
        if (auto* v = std::get_if<std::vector<E>>(&value))
            slot = std::move(*v);
        else if (std::holds_alternative<std::monostate>(value))
            slot.clear();
        else
            throw Csv::CastError("Invalid cast from '" + std::string(Csv::CsvValueTypeName(value)) +
                                 "' to the column \"" + name + "\"");
    }

    // Without raw rows the flat data stays as it is, which protects columns that were read or
    // narrowed. Raw rows are kept afterwards, so calling again gives the same result.
    void ToFlat() override {
        if (_td.empty())
            return;
        std::vector<E> flat;
        l.assign(_td.size(), 0);
        for (std::size_t r = 0; r < _td.size(); ++r) {
            // A length has to fit the 8 bits of l; 256 would be stored as 0 and shift every later
            // row. The number in the message is the row index.
            if (_td[r].size() > 255)
                throw Csv::ArgumentError("array length more then 255", "length:" + std::to_string(r));
            l[r] = static_cast<std::uint8_t>(_td[r].size());
            flat.insert(flat.end(), _td[r].begin(), _td[r].end());
        }
        d = std::move(flat);
        // Totals of the former lengths must not survive the new l.
        addL.clear();
    }

    // Narrowed copies of a 32-bit array column with the same lengths, keeping the low
    // 16 or 8 bits of each element.
    auto ToUShort() const requires(Kind == CsvScriptableTypeEnum::IntArrType) {
        return NarrowTo<std::uint16_t, CsvScriptableTypeEnum::UShortArrType>();
    }
    auto ToByte() const requires(Kind == CsvScriptableTypeEnum::IntArrType) {
        return NarrowTo<std::uint8_t, CsvScriptableTypeEnum::ByteArrType>();
    }

    // Goes through std::uint32_t and drops the high bits: 300 becomes 44 in 8 bits, and 70000
    // becomes 4464 in 16. Values survive only if they were in range before the call.
    template <typename N>
    static std::vector<N> NarrowData(const std::vector<std::int32_t>& values) {
        std::vector<N> out;
        out.reserve(values.size());
        for (std::int32_t v : values)
            out.push_back(static_cast<N>(static_cast<std::uint32_t>(v)));
        return out;
    }
    static std::vector<std::uint16_t> ToUShortData(const std::vector<std::int32_t>& v) {
        return NarrowData<std::uint16_t>(v);
    }
    static std::vector<std::uint8_t> ToByteData(const std::vector<std::int32_t>& v) {
        return NarrowData<std::uint8_t>(v);
    }
    // Widened to 32 bits; an empty array gives an empty one.
    static std::vector<std::int32_t> ToIntData(const std::vector<E>& values) {
        return std::vector<std::int32_t>(values.begin(), values.end());
    }

    // oTypeEnum is saved for the narrow classes alone; without it a reloaded column could not tell
    // whether to widen its cells.
    void WriteJson(Engine::Json& out) const override {
        out["name"] = name;
        out["l"] = detail::ArrayJson(l);
        out["d"] = detail::ArrayJson(d);
        if constexpr (Narrow)
            out["oTypeEnum"] = static_cast<std::int32_t>(oTypeEnum);
    }

    // Spare elements at the end of d are accepted, but lengths reaching past d are refused. The
    // name is not read here.
    void ReadJson(const Engine::Json& in, std::string_view where) override {
        l = detail::ReadArray<std::uint8_t>(in, "l", where);
        d = detail::ReadArray<E>(in, "d", where);
        if constexpr (Narrow)
            oTypeEnum = detail::ReadKind(in, where, {Kind, CsvScriptableTypeEnum::IntArrType});
        // Summed in 64 bits, since adding up in the 8-bit type of l would wrap.
        std::uint64_t sum = 0;
        for (auto n : l)
            sum += n;
        if (sum > d.size())
            detail::Refuse(where, "l",
                           "the lengths add up to " + std::to_string(sum) + " elements but d holds " +
                               std::to_string(d.size()));
        // Raw rows left over from building would replace the loaded data at the next ToFlat, and
        // the caches belong to the former content.
        _td.clear();
        addL.clear();
        _id.clear();
    }

private:
    // Narrowing changes the width of the elements but not their number, so l is copied unchanged.
    // The copy is built with count 0 and marked with the 32-bit kind, so its GetValue returns the
    // same arrays as this column if all values fit.
    template <typename N, CsvScriptableTypeEnum NKind>
    std::shared_ptr<CsvScriptableArrData<N, NKind>> NarrowTo() const {
        auto out = std::make_shared<CsvScriptableArrData<N, NKind>>(name, 0);
        out->oTypeEnum = Kind;
        out->l = l;
        out->d = NarrowData<N>(d);
        return out;
    }
};

using CsvScriptableIntArrData = CsvScriptableArrData<std::int32_t, CsvScriptableTypeEnum::IntArrType>;
using CsvScriptableBoolArrData = CsvScriptableArrData<bool, CsvScriptableTypeEnum::BoolArrType>;
using CsvScriptableFloatArrData = CsvScriptableArrData<float, CsvScriptableTypeEnum::FloatArrType>;
using CsvScriptableStringArrData = CsvScriptableArrData<std::string, CsvScriptableTypeEnum::StringArrType>;
using CsvScriptableUShortArrData = CsvScriptableArrData<std::uint16_t, CsvScriptableTypeEnum::UShortArrType>;
using CsvScriptableByteArrData = CsvScriptableArrData<std::uint8_t, CsvScriptableTypeEnum::ByteArrType>;

} // namespace Velmo::CsvScriptable::Types
