#pragma once

// Array columns: all rows' elements back to back in `d`, and per row its element
// count in `l` (at most 255). addL, the running sums of l, is rebuilt before reads
// when missing or stale.

#include <cstdint>
#include <vector>

#include "resources/CsvScriptable/CsvScriptableDataBase.h"

namespace Velmo::CsvScriptable {

class CsvScriptableArrDataBase : public CsvScriptableDataBase {
public:
    // Persisted.
    std::vector<std::uint8_t> l;
    // Transient: addL[i] = l[0] + ... + l[i].
    std::vector<std::uint32_t> addL;

    CsvScriptableArrDataBase(std::string name, int count)
        : CsvScriptableDataBase(std::move(name), count), l(static_cast<std::size_t>(std::max(count, 0))) {}

    int Count() const override { return static_cast<int>(l.size()); }

    // Flattens the rows gathered while building into d and l.
    virtual void ToFlat() = 0;

    void CheckAddLen() {
        if (addL.size() == l.size())
            return;
        addL.resize(l.size());
        std::uint32_t sum = 0;
        for (std::size_t i = 0; i < l.size(); ++i)
            addL[i] = sum += l[i];
    }
};

} // namespace Velmo::CsvScriptable
