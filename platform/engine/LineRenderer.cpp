/*
 * Edits a line's points and end widths, and thins the points on request. Setting one end width
 * reads the other from the current curve and rebuilds the curve from both. Simplify marks the
 * points to keep over ever shorter spans, then copies the marked ones in their old order.
 */
#include "platform/engine/LineRenderer.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void LineRenderer::SetPositionCount(int count) {
    positions_.resize(static_cast<size_t>(std::max(count, 0)), float3{});
}

void LineRenderer::SetPositions(std::span<const float3> points) {
    positions_.assign(points.begin(), points.end());
}

void LineRenderer::SetPosition(int index, float3 point) {
    if (index >= 0 && index < positionCount()) {
        positions_[static_cast<size_t>(index)] = point;
    }
}

float3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? positions_[static_cast<size_t>(index)] : float3{};
}

void LineRenderer::SetEnds(float start, float end) {
    // The widths passed in already include the old multiplier, so it returns to 1. With a flat
    // curve of 1 and multiplier 2, SetStartWidth(4) gives keys 4 and 2 with slope -2.
    widthMultiplier = 1.0f;
    const float slope = end - start;
    widthCurve.keys = {{0.0f, start, slope, slope}, {1.0f, end, slope, slope}};
}

void LineRenderer::SetStartWidth(float width) {
    SetEnds(width, endWidth());
}

void LineRenderer::SetEndWidth(float width) {
    SetEnds(startWidth(), width);
}

namespace {

float DistanceToSegment(float3 p, float3 a, float3 b) {
    const float3 ab = b - a;
    const float len2 = lengthsq(ab);
    if (len2 <= 0.0f) {
        return length(p - a);
    }
    // Clamping measures to the nearer end beyond the segment: from (0,0,0) to (10,0,0), point
    // (13,4,0) has t 1.3, taken as 1, and distance 5.
    const float t = std::clamp(dot(p - a, ab) / len2, 0.0f, 1.0f);
    return length(p - (a + ab * t));
}

// Marks the points of [first, last] to keep, without recursion (long lines stay safe).
void Mark(const std::vector<float3>& pts, float tolerance, std::vector<bool>& keep) {
    std::vector<std::pair<size_t, size_t>> spans{{0, pts.size() - 1}};
    while (!spans.empty()) {
        const auto [first, last] = spans.back();
        spans.pop_back();
        float worst = -1.0f;
        size_t at = first;
        for (size_t i = first + 1; i < last; ++i) {
            const float d = DistanceToSegment(pts[i], pts[first], pts[last]);
            if (d > worst) {
                worst = d;
                at = i;
            }
        }
        // A point exactly at tolerance is dropped. The split lies strictly inside the span, so
        // both halves are shorter and the loop ends.
        if (at != first && worst > tolerance) {
            keep[at] = true;
            spans.emplace_back(first, at);
            spans.emplace_back(at, last);
        }
    }
}

} // namespace

void LineRenderer::Simplify(float tolerance) {
    // Also keeps empty lines from reaching front() and size() - 1 below.
    if (positions_.size() < 3) {
        return;
    }
    std::vector<bool> keep(positions_.size(), false);
    keep.front() = keep.back() = true;
    Mark(positions_, tolerance, keep);
    std::vector<float3> kept;
    for (size_t i = 0; i < positions_.size(); ++i) {
        if (keep[i]) {
            kept.push_back(positions_[i]);
        }
    }
    positions_ = std::move(kept);
}

} // namespace Engine
