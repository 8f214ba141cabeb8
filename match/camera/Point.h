#pragma once

// A point of the table plane in double precision: a world position's x and z.

#include <cmath>

#include "platform/math/Math.h"

struct Point {
    double x = 0;
    double y = 0;

    Point() = default;
    constexpr Point(double px, double py) : x(px), y(py) {}
    static Point FromWorld(const Engine::float3& p) { return {p.x, p.z}; }

    Point Subtract(const Point& p) const { return {x - p.x, y - p.y}; }
    double Cross(const Point& p) const { return x * p.y - y * p.x; }
    double Distance(const Point& p) const {
        double dx = x - p.x, dy = y - p.y;
        return std::sqrt(dx * dx + dy * dy);
    }
};
