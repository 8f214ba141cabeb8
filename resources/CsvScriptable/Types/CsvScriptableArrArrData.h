/*
 * Keeps nested arrays in three flat vectors: l counts the inner arrays of each row, ll holds the
 * length of each inner array and d holds all elements in order. Rows {{1,2},{3}} and {{4}} become
 * l={2,1}, ll={2,1,1}, d={1,2,3,4}. Rows arrive through SetRawData followed by ToFlat, or already
 * flat from ReadJson or NarrowTo. GetValue and SetDataT locate them through addL={2,3} and
 * addLL={2,3,4}, running totals used after CheckAddLen, so code that changes the lengths must
 * clear both.
 */
#pragma once

// Nested-array columns of one integer element type. The 16- and 8-bit classes
// narrowed from 32-bit nested arrays (oTypeEnum IntArrArrType) deliver 32-bit inner
// arrays cut from _id, a widened copy of d.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "resources/Csv/ArgumentError.h"
#include "resources/Csv/CastError.h"
#include "resources/CsvScriptable/CsvScriptableArrArrDataBase.h"
#include "resources/CsvScriptable/detail/AssetJson.h"

namespace Velmo::CsvScriptable::Types {

// E has to be the element type that belongs to Kind, as in the aliases at the end; nothing here
// checks the pair.
template <typename E, CsvScriptableTypeEnum Kind>
class CsvScriptableArrArrData : public CsvScriptableArrArrDataBase {
public:
    // True for the classes that can stand in for a 32-bit column. Just these save oTypeEnum and
    // may widen on reading.
    static constexpr bool Narrow =
        Kind == CsvScriptableTypeEnum::UShortArrArrType || Kind == CsvScriptableTypeEnum::ByteArrArrType;

    // Persisted.
    std::vector<E> d;
    // The kind whose cells GetValue delivers. It equals Kind unless the column came from NarrowTo
    // or from JSON that says IntArrArrType.
    CsvScriptableTypeEnum oTypeEnum = Kind;
    // Transient.
    std::vector<std::vector<std::vector<E>>> _td;
    // Filled on the first widened read and rebuilt only when its size differs from that of d. A
    // rewrite of d at the same size must therefore clear it.
    std::vector<std::int32_t> _id;

    // A negative count is taken as 0. With no raw rows, ToFlat leaves the flat vectors alone.
    CsvScriptableArrArrData(std::string name, int count)
        : CsvScriptableArrArrDataBase(std::move(name), count), _td(static_cast<std::size_t>(std::max(count, 0))) {}

    CsvScriptableTypeEnum TypeEnum() const override { return Kind; }
    bool IsEmpty() const override { return d.empty(); }

    Csv::CsvValue GetValue(int i) override {
        CheckAddLen();
        const std::size_t row = static_cast<std::size_t>(i);
        // Testing i < 0 as well matters because row is unsigned and a negative i has already
        // wrapped.
        if (i < 0 || row >= l.size())
            throw std::out_of_range("row " + std::to_string(i) + " of the column \"" + name + "\"");
        const std::size_t first = row == 0 ? 0 : addL[row - 1];
        const std::size_t last = addL[row];
        // A row without inner arrays yields a default CsvValue, not an empty nested array. A row
        // {{}} has one inner array and is still delivered as such.
        if (first == last)
            return {};
        // Here last is at least 1, so last - 1 cannot wrap. Testing ll first keeps the addLL index
        // in range.
        if (last > ll.size() || addLL[last - 1] > d.size())
            throw std::out_of_range("row " + std::to_string(i) + " of the column \"" + name +
                                    "\" lies past its values");
        if constexpr (Narrow) {
            if (oTypeEnum == CsvScriptableTypeEnum::IntArrArrType) {
                if (_id.size() != d.size())
                    _id.assign(d.begin(), d.end());
                return Cut(_id, first, last);
            }
        }
        return Cut(d, first, last);
    }

    // Stores the row in _td only; GetValue does not see it until ToFlat has run. Elements must
    // already be of type E, since 32-bit arrays are not converted for a narrow column. A row
    // outside the constructed count, negative included, throws from at().
    void SetRawData(Csv::CsvValue value, int i) override {
        auto& slot = _td.at(static_cast<std::size_t>(i));
        if (auto* v = std::get_if<std::vector<std::vector<E>>>(&value))
            slot = std::move(*v);
        else if (std::holds_alternative<std::monostate>(value))
            slot.clear();
        else
            throw Csv::CastError("Invalid cast from '" + std::string(Csv::CsvValueTypeName(value)) +
                                 "' to the column \"" + name + "\"");
    }

    // Leaves _td filled, so a repeated call rebuilds the flat vectors from the raw rows and
    // replaces edits made by SetDataT in between.
    void ToFlat() override {
        if (_td.empty())
            return;
        std::vector<E> flat;
        std::vector<std::uint8_t> inner;
        l.assign(_td.size(), 0);
        for (std::size_t r = 0; r < _td.size(); ++r) {
            // Lengths are stored in 8 bits, and 256 would wrap to 0. The limit holds for the inner
            // arrays of a row and for the elements of each inner array; the message gives their
            // indexes.
            if (_td[r].size() > 255)
                throw Csv::ArgumentError("array length more then 255", "length:" + std::to_string(r));
            l[r] = static_cast<std::uint8_t>(_td[r].size());
            for (std::size_t j = 0; j < _td[r].size(); ++j) {
                const auto& a = _td[r][j];
                if (a.size() > 255)
                    throw Csv::ArgumentError("array length more then 255",
                                             "length:" + std::to_string(r) + "," + std::to_string(j));
                inner.push_back(static_cast<std::uint8_t>(a.size()));
                flat.insert(flat.end(), a.begin(), a.end());
            }
        }
        ll = std::move(inner);
        d = std::move(flat);
        // The old totals describe the former lengths and would cut rows at the wrong places.
        addL.clear();
        addLL.clear();
    }

    // Overwrites row i in place: as many inner arrays as the row holds, each of its
    // stored length.
    void SetDataT(const Csv::CsvValue& value, int i) {
        CheckAddLen();
        // The value must hold E even where GetValue delivers 32-bit arrays; another type is
        // reported as a length mismatch.
        const auto* v = std::get_if<std::vector<std::vector<E>>>(&value);
        const std::size_t row = static_cast<std::size_t>(i);
        if (i < 0 || row >= l.size())
            throw std::out_of_range("row " + std::to_string(i) + " of the column \"" + name + "\"");
        if (!v || v->size() != l[row])
            throw Csv::ArgumentError("value len not equal", "value.Length");
        const std::size_t first = row == 0 ? 0 : addL[row - 1];
        for (std::size_t j = 0; j < v->size(); ++j) {
            // k counts inner arrays over the whole column. For row 1 of the example, first is 2,
            // so k=2 and s=addLL[1]=3, and the 4 at d[3] is overwritten.
            const std::size_t k = first + j;
            const std::size_t s = k == 0 ? 0 : addLL[k - 1];
            if ((*v)[j].size() != ll[k])
                throw Csv::ArgumentError("value len not equal", "valuej.Length" + std::to_string(j));
            if (s + ll[k] > d.size())
                throw std::out_of_range("row " + std::to_string(i) + " of the column \"" + name +
                                        "\" lies past its values");
            std::copy((*v)[j].begin(), (*v)[j].end(), d.begin() + static_cast<std::ptrdiff_t>(s));
        }
        // The size of d did not change, so GetValue would otherwise go on serving the old widened
        // values.
        _id.clear();
    }

    // Keeps the low 16 bits of each element, so the caller checks the range first, as CheckMinType
    // does through GetMinType.
    auto ToUShort() const requires(Kind == CsvScriptableTypeEnum::IntArrArrType) {
        return NarrowTo<std::uint16_t, CsvScriptableTypeEnum::UShortArrArrType>();
    }
    auto ToByte() const requires(Kind == CsvScriptableTypeEnum::IntArrArrType) {
        return NarrowTo<std::uint8_t, CsvScriptableTypeEnum::ByteArrArrType>();
    }

    void WriteJson(Engine::Json& out) const override {
        out["name"] = name;
        out["l"] = detail::ArrayJson(l);
        out["ll"] = detail::ArrayJson(ll);
        out["d"] = detail::ArrayJson(d);
        if constexpr (Narrow)
            out["oTypeEnum"] = static_cast<std::int32_t>(oTypeEnum);
    }

    // The counts in l must match ll exactly, while d may hold more elements than ll accounts for.
    // Cut depends on these sums to stay inside the vectors.
    void ReadJson(const Engine::Json& in, std::string_view where) override {
        l = detail::ReadArray<std::uint8_t>(in, "l", where);
        ll = detail::ReadArray<std::uint8_t>(in, "ll", where);
        d = detail::ReadArray<E>(in, "d", where);
        if constexpr (Narrow)
            oTypeEnum = detail::ReadKind(in, where, {Kind, CsvScriptableTypeEnum::IntArrArrType});
        std::uint64_t groups = 0;
        for (auto n : l)
            groups += n;
        if (groups != ll.size())
            detail::Refuse(where, "ll",
                           "holds " + std::to_string(ll.size()) + " inner lengths but l counts " +
                               std::to_string(groups) + " inner arrays");
        std::uint64_t elements = 0;
        for (auto n : ll)
            elements += n;
        if (elements > d.size())
            detail::Refuse(where, "ll",
                           "the lengths add up to " + std::to_string(elements) + " elements but d holds " +
                               std::to_string(d.size()));
        // Dropping the raw rows keeps a later ToFlat from overwriting what was just read.
        _td.clear();
        addL.clear();
        addLL.clear();
        _id.clear();
    }

private:
    // Expects bounds already checked by GetValue and values as long as d. Row 0 of the example has
    // first=0 and last=2: k=0 takes elements 0 to 1, k=1 takes element 2, giving {{1,2},{3}}.
    template <typename V>
    std::vector<std::vector<V>> Cut(const std::vector<V>& values, std::size_t first, std::size_t last) const {
        std::vector<std::vector<V>> out;
        out.reserve(last - first);
        for (std::size_t k = first; k < last; ++k) {
            const std::size_t s = k == 0 ? 0 : addLL[k - 1];
            const std::size_t e = addLL[k];
            out.emplace_back(values.begin() + static_cast<std::ptrdiff_t>(s),
                             values.begin() + static_cast<std::ptrdiff_t>(e));
        }
        return out;
    }

    template <typename N, CsvScriptableTypeEnum NKind>
    std::shared_ptr<CsvScriptableArrArrData<N, NKind>> NarrowTo() const {
        // Count 0 leaves the copy without raw rows, so ToFlat cannot wipe the data filled in
        // below. Setting oTypeEnum to the 32-bit kind is what makes its GetValue widen again.
        auto out = std::make_shared<CsvScriptableArrArrData<N, NKind>>(name, 0);
        out->oTypeEnum = Kind;
        out->l = l;
        out->ll = ll;
        out->d.reserve(d.size());
        for (E v : d)
            out->d.push_back(static_cast<N>(static_cast<std::uint32_t>(v)));
        return out;
    }
};

using CsvScriptableIntArrArrData = CsvScriptableArrArrData<std::int32_t, CsvScriptableTypeEnum::IntArrArrType>;
using CsvScriptableUShortArrArrData = CsvScriptableArrArrData<std::uint16_t, CsvScriptableTypeEnum::UShortArrArrType>;
using CsvScriptableByteArrArrData = CsvScriptableArrArrData<std::uint8_t, CsvScriptableTypeEnum::ByteArrArrType>;

} // namespace Velmo::CsvScriptable::Types
