#pragma once

#include <cstdint>
#include <vector>

#include "resources/CsvScriptable/CsvScriptableDataBase.h"

namespace Velmo::CsvScriptable {

// Nested-array columns: per row its number of inner arrays in `l`, per inner array
// (all rows in order) its element count in `ll`, the elements back to back in `d`.
class CsvScriptableArrArrDataBase : public CsvScriptableDataBase {
public:
    // Persisted.
    std::vector<std::uint8_t> l;
    std::vector<std::uint8_t> ll;
    // Transient running sums of l and ll.
    std::vector<std::uint32_t> addL;
    std::vector<std::uint32_t> addLL;

    CsvScriptableArrArrDataBase(std::string name, int count)
        : CsvScriptableDataBase(std::move(name), count), l(static_cast<std::size_t>(std::max(count, 0))) {}

    int Count() const override { return static_cast<int>(l.size()); }

    virtual void ToFlat() = 0;

    void CheckAddLen() {
        if (addL.size() == l.size() && addLL.size() == ll.size())
            return;
        addL.resize(l.size());
        std::uint32_t sum = 0;
        for (std::size_t i = 0; i < l.size(); ++i)
            addL[i] = sum += l[i];
        addLL.resize(ll.size());
        sum = 0;
        for (std::size_t i = 0; i < ll.size(); ++i)
            addLL[i] = sum += ll[i];
    }
};

} // namespace Velmo::CsvScriptable
