/*
 * Grows a circle point by point and rebuilds it only when the next point falls outside. That point
 * must lie on the rim of the new circle, so each deeper helper pins one more: none in MakeCircle,
 * p in MakeCircleOnePoint, p and q in MakeCircleTwoPoints. A rebuild sees only the prefix ending
 * at the point that forced it; the caller's loop still tests the later ones.
 */
#include "match/camera/SmallestEnclosingCircle.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/engine/TimeSeededRandom.h"

Circle SmallestEnclosingCircle::MakeCircle(std::span<const Point> points) {
    std::vector<Point> shuffled(points.begin(), points.end());
    Engine::TimeSeededRandom random;
    for (size_t i = shuffled.size(); i-- > 1;) {
        auto j = static_cast<size_t>(random.Next(0, static_cast<int>(std::min<size_t>(i + 1, INT32_MAX))));
        std::swap(shuffled[i], shuffled[j]);
    }
    Circle c = Circle::INVALID;
    std::span<const Point> all(shuffled);
    for (size_t i = 0; i < shuffled.size(); ++i) {
        const Point& p = shuffled[i];
        if (c.r < 0 || !c.Contains(p))
            c = MakeCircleOnePoint(all.first(i + 1), p);
    }
    return c;
}

Circle SmallestEnclosingCircle::MakeCircleOnePoint(std::span<const Point> points, const Point& p) {
    Circle c{p, 0};
    for (size_t i = 0; i < points.size(); ++i) {
        const Point& q = points[i];
        if (c.Contains(q))
            continue;
        // Radius 0 means c is still the starting dot at p. Copies of p were skipped above, so q
        // differs from p here.
        if (c.r == 0)
            c = MakeDiameter(p, q);
        else
            c = MakeCircleTwoPoints(points.first(i + 1), p, q);
    }
    return c;
}

Circle SmallestEnclosingCircle::MakeCircleTwoPoints(std::span<const Point> points, const Point& p, const Point& q) {
    Circle circ = MakeDiameter(p, q);
    Circle left = Circle::INVALID;
    Circle right = Circle::INVALID;
    Point pq = q.Subtract(p);
    for (const Point& r : points) {
        if (circ.Contains(r))
            continue;
        double cross = pq.Cross(r.Subtract(p));
        Circle cc = MakeCircumcircle(p, q, r);
        if (cc.r < 0)
            continue;
        // Each side of the line pq keeps the circle whose centre lies farthest out on that side.
        // With p (0,0), q (2,0) and r (1,3), cross is 6, so the circle at (1, 4/3) with radius 5/3
        // goes to left.
        if (cross > 0 && (left.r < 0 || pq.Cross(cc.c.Subtract(p)) > pq.Cross(left.c.Subtract(p))))
            left = cc;
        else if (cross < 0 && (right.r < 0 || pq.Cross(cc.c.Subtract(p)) < pq.Cross(right.c.Subtract(p))))
            right = cc;
    }
    if (left.r < 0 && right.r < 0)
        return circ;
    if (left.r < 0)
        return right;
    if (right.r < 0)
        return left;
    return left.r <= right.r ? left : right;
}

Circle SmallestEnclosingCircle::MakeDiameter(const Point& a, const Point& b) {
    Point c((a.x + b.x) / 2, (a.y + b.y) / 2);
    // The rounded midpoint may be nearer to one end; the larger distance keeps both inside.
    return {c, std::max(c.Distance(a), c.Distance(b))};
}

Circle SmallestEnclosingCircle::MakeCircumcircle(const Point& a, const Point& b, const Point& c) {
    // Shifted to the bounding box's middle, for precision far from the origin.
    double ox = (std::min({a.x, b.x, c.x}) + std::max({a.x, b.x, c.x})) / 2;
    double oy = (std::min({a.y, b.y, c.y}) + std::max({a.y, b.y, c.y})) / 2;
    double ax = a.x - ox, ay = a.y - oy;
    double bx = b.x - ox, by = b.y - oy;
    double cx = c.x - ox, cy = c.y - oy;
    // Four times the signed triangle area, so it is also zero when two of the points coincide.
    double d = (ax * (by - cy) + bx * (cy - ay) + cx * (ay - by)) * 2;
    if (d == 0)
        return Circle::INVALID;
    double a2 = ax * ax + ay * ay, b2 = bx * bx + by * by, c2 = cx * cx + cy * cy;
    double x = ox + (a2 * (by - cy) + b2 * (cy - ay) + c2 * (ay - by)) / d;
    double y = oy + (a2 * (cx - bx) + b2 * (ax - cx) + c2 * (bx - ax)) / d;
    Point p(x, y);
    return {p, std::max({p.Distance(a), p.Distance(b), p.Distance(c)})};
}
