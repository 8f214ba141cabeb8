#pragma once

// The per-user value file's content: {"DataList":[{"Value":12,"ValueK":1000000,"Seq":1}]}
// (compact, members in this order).

#include <string>
#include <vector>

#include "services/ads/AdValueData.h"

struct AdValueDataList {
    std::vector<AdValueData> DataList;

    // Text that is not such a list (or holds an entry of another shape) gives an empty
    // list: the file is the device's, and a damaged one must not stop the recording.
    static AdValueDataList Parse(const std::string& text);
    std::string ToJson() const;
};
