#pragma once

// A duration split into days, hours, minutes and seconds.

namespace Velmo::Core::Tools {

struct TimeFormat {
    int day = 0;
    int hour = 0;
    int min = 0;
    int sec = 0;
    bool operator==(const TimeFormat&) const = default;
};

} // namespace Velmo::Core::Tools
