/*
 * Keeps a table column in one typed vector and gives row access through CsvValue, so code holding
 * the base class need not know the element type. Setting a row is strict about the held type,
 * while getting one may widen it. WriteJson and ReadJson pass the persisted fields through the
 * detail helpers, which check the elements. A 32-bit integer column can also produce narrowed
 * copies that share no storage with it.
 */
#pragma once

// Scalar columns: `d` holds one value per row. The 16- and 8-bit columns remember in
// oTypeEnum the kind they were narrowed from and always deliver their values widened
// to 32-bit signed integers.

#include <cmath>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "resources/Csv/CastError.h"
#include "resources/CsvScriptable/CsvScriptableDataBase.h"
#include "resources/CsvScriptable/detail/AssetJson.h"

namespace Velmo::CsvScriptable::Types {

template <typename E, CsvScriptableTypeEnum Kind>
class CsvScriptableScalarData : public CsvScriptableDataBase {
public:
    static constexpr bool Narrow = Kind == CsvScriptableTypeEnum::UShortType || Kind == CsvScriptableTypeEnum::ByteType;

    // Persisted: the values, and for narrow columns the kind before narrowing.
    std::vector<E> d;
    CsvScriptableTypeEnum oTypeEnum = Kind;

    // A negative count gives zero rows; without the clamp the cast to size_t would ask for a huge
    // vector.
    CsvScriptableScalarData(std::string name, int count)
        : CsvScriptableDataBase(std::move(name), count), d(static_cast<std::size_t>(std::max(count, 0))) {}

    CsvScriptableTypeEnum TypeEnum() const override { return Kind; }
    int Count() const override { return static_cast<int>(d.size()); }

    // A bool column is empty only when it has no rows, so one filled with false still counts as
    // content. The other kinds are also empty when each row holds zero or an empty string.
    bool IsEmpty() const override {
        if constexpr (std::is_same_v<E, bool>) {
            return d.empty();
        } else if constexpr (std::is_same_v<E, float>) {
            // The negated test makes NaN count as content, because NaN <= 1e-8f is false. A value
            // such as 1e-9 passes as zero.
            for (float v : d)
                if (!(std::fabs(v) <= 1e-8f))
                    return false;
            return true;
        } else if constexpr (std::is_same_v<E, std::string>) {
            for (const auto& v : d)
                if (!v.empty())
                    return false;
            return true;
        } else {
            for (E v : d)
                if (v != 0)
                    return false;
            return true;
        }
    }

    Csv::CsvValue GetValue(int i) override {
        // at() throws std::out_of_range for a bad row; a negative i turns into a huge index and is
        // caught the same way.
        const E& v = d.at(static_cast<std::size_t>(i));
        if constexpr (Narrow)
            return static_cast<std::int32_t>(v);
        else
            return Csv::CsvValue(v);
    }

    void SetRawData(Csv::CsvValue value, int i) override {
        // std::vector<bool> hands out a proxy by value, which auto&& can hold and a plain auto&
        // could not.
        auto&& slot = d.at(static_cast<std::size_t>(i));
        // Only the exact alternative E is taken, with no numeric conversion: a float given to an
        // int column ends in the CastError below.
        if (E* v = std::get_if<E>(&value)) {
            slot = std::move(*v);
            return;
        }
        if constexpr (std::is_same_v<E, std::string>) {
            if (std::holds_alternative<std::monostate>(value)) {
                slot.clear();
                return;
            }
        }
        throw Csv::CastError("Invalid cast from '" + std::string(Csv::CsvValueTypeName(value)) + "' to the column \"" +
                             name + "\"");
    }

    // Narrowed copies of a 32-bit column, keeping the low 16 or 8 bits of each value.
    auto ToUShort() const requires(Kind == CsvScriptableTypeEnum::IntType) {
        return NarrowTo<std::uint16_t, CsvScriptableTypeEnum::UShortType>();
    }
    auto ToByte() const requires(Kind == CsvScriptableTypeEnum::IntType) {
        return NarrowTo<std::uint8_t, CsvScriptableTypeEnum::ByteType>();
    }

    void WriteJson(Engine::Json& out) const override {
        out["name"] = name;
        out["d"] = detail::ArrayJson(d);
        if constexpr (Narrow)
            out["oTypeEnum"] = static_cast<std::int32_t>(oTypeEnum);
    }

    void ReadJson(const Engine::Json& in, std::string_view where) override {
        d = detail::ReadArray<E>(in, "d", where);
        if constexpr (Narrow)
            oTypeEnum = detail::ReadKind(in, where, {Kind, CsvScriptableTypeEnum::IntType});
    }

private:
    // Starts from zero rows because push_back would append after pre-sized ones. The detour
    // through uint32 keeps the low bits: 70000 becomes 4464 in 16 bits, 300 becomes 44 in 8 bits,
    // and -1 becomes 65535 or 255. The recorded kind is IntType, which ReadJson of a narrow column
    // accepts.
    template <typename N, CsvScriptableTypeEnum NKind>
    std::shared_ptr<CsvScriptableScalarData<N, NKind>> NarrowTo() const {
        auto out = std::make_shared<CsvScriptableScalarData<N, NKind>>(name, 0);
        out->oTypeEnum = Kind;
        out->d.reserve(d.size());
        for (E v : d)
            out->d.push_back(static_cast<N>(static_cast<std::uint32_t>(v)));
        return out;
    }
};

using CsvScriptableIntData = CsvScriptableScalarData<std::int32_t, CsvScriptableTypeEnum::IntType>;
using CsvScriptableUIntData = CsvScriptableScalarData<std::uint32_t, CsvScriptableTypeEnum::UIntType>;
using CsvScriptableBoolData = CsvScriptableScalarData<bool, CsvScriptableTypeEnum::BoolType>;
using CsvScriptableFloatData = CsvScriptableScalarData<float, CsvScriptableTypeEnum::FloatType>;
using CsvScriptableStringData = CsvScriptableScalarData<std::string, CsvScriptableTypeEnum::StringType>;
using CsvScriptableUShortData = CsvScriptableScalarData<std::uint16_t, CsvScriptableTypeEnum::UShortType>;
using CsvScriptableByteData = CsvScriptableScalarData<std::uint8_t, CsvScriptableTypeEnum::ByteType>;

} // namespace Velmo::CsvScriptable::Types
