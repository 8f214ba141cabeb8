#pragma once

// The round trip both stored-form harnesses check: a refused form has a reason; a
// read one writes a form that reads back and writes the same again.

#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/engine/StoredAssets.h"

// writeMustSucceed: whether every form that reads must also write (a kind whose
// writer refuses some read forms passes false).
inline void CheckStoredRoundTrip(std::string_view kind, std::string_view text, bool writeMustSucceed) {
    std::string error;
    auto asset = Engine::StoredAssets::Read(kind, "f", text, error);
    if (!asset) {
        if (error.empty())
            std::abort();
        return;
    }
    const auto written = Engine::StoredAssets::Write(*asset);
    if (!written) {
        if (writeMustSucceed)
            std::abort();
        return;
    }
    auto again = Engine::StoredAssets::Read(kind, "f", *written, error);
    if (!again || Engine::StoredAssets::Write(*again) != written)
        std::abort();
}
