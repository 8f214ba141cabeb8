#pragma once

// The smallest circle around a set of table points (randomized incremental: expected
// linear time). Used to centre the camera's view on the points it must show.

#include <span>

#include "match/camera/Circle.h"

class SmallestEnclosingCircle {
public:
    // The smallest circle containing every point, or Circle::INVALID for none. The
    // caller's points are not changed; the shuffle only changes the running time.
    static Circle MakeCircle(std::span<const Point> points);

    // The steps, over prefixes of the shuffled points.
    static Circle MakeCircleOnePoint(std::span<const Point> points, const Point& p);
    static Circle MakeCircleTwoPoints(std::span<const Point> points, const Point& p, const Point& q);
    static Circle MakeDiameter(const Point& a, const Point& b);
    // Circle::INVALID for collinear points.
    static Circle MakeCircumcircle(const Point& a, const Point& b, const Point& c);
};
