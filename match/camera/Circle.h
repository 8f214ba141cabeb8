#pragma once

// A circle of the table plane; a negative radius means "no circle".

#include <span>

#include "match/camera/Point.h"

struct Circle {
    // Containment tolerance: a point on the rim stays inside after rounding.
    static constexpr double MULTIPLICATIVE_EPSILON = 1 + 1e-14;
    static const Circle INVALID;

    Point c;
    double r = -1;

    bool Contains(const Point& p) const { return c.Distance(p) <= r * MULTIPLICATIVE_EPSILON; }
    // True for an empty collection.
    bool Contains(std::span<const Point> points) const {
        for (const Point& p : points)
            if (!Contains(p))
                return false;
        return true;
    }
};

inline constexpr Circle Circle::INVALID{Point(0, 0), -1};
