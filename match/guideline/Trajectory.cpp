/*
 * Feeds one piece's points, colours, widths and fades into its line renderer, which line() finds
 * or adds on first use and then caches. SetPositions records the end points that SetWidth hands to
 * the cone's material, and SetWidth and SetFadeOut measure the piece through Length(), so the
 * points must go in before widths and fades. Without a game object there is no renderer, and calls
 * that need one return quietly.
 */
#include "match/guideline/Trajectory.h"

#include <cmath>

#include "physics/PhysicsStaticParams.h"
#include "platform/engine/GameObject.h"
#include "platform/math/Angles.h"
#include "rules/GameRuleStaticParams.h"

using Voru::Core::Physics::PhysicsStaticParams;

Engine::LineRenderer* Trajectory::line() {
    if (line_ == nullptr && gameObject() != nullptr) {
        line_ = gameObject()->GetComponent<Engine::LineRenderer>();
        if (line_ == nullptr) {
            line_ = gameObject()->AddComponent<Engine::LineRenderer>();
        }
    }
    return line_;
}

int Trajectory::positionCount() {
    auto* l = line();
    return l != nullptr ? l->positionCount() : 0;
}

void Trajectory::SetPositionCount(int count) {
    if (count < 0 || count == _positionCount) {
        return;
    }
    if (auto* l = line()) {
        l->SetPositionCount(count);
    }
    _positionCount = count;
}

void Trajectory::SetStartWidth(float width) {
    if (auto* l = line()) {
        l->SetStartWidth(width);
    }
}

void Trajectory::SetEndWidth(float width) {
    if (auto* l = line()) {
        l->SetEndWidth(width);
    }
}

void Trajectory::SetPositions(std::span<const Engine::float3> points) {
    auto* l = line();
    if (l == nullptr) {
        return;
    }
    // With the switch at 1, a five-point path reaches the renderer as its first and fifth points
    // only.
    if (Voru::Core::Rule::GameRuleStaticParams::TrajectorySimplify == 1.0f && points.size() >= 2) {
        const Engine::float3 ends[2] = {points.front(), points.back()};
        l->SetPositions(ends);
    } else {
        l->SetPositions(points);
    }
    // Count and ends are read back from the renderer, so they describe what it holds, not what was
    // passed in. An empty piece zeroes the ends, because front() and back() need at least one
    // point.
    _positionCount = l->positionCount();
    if (_positionCount == 0) {
        startPos = endPos = Engine::float4{};
    } else {
        startPos = Engine::float4(l->positions().front(), 0.0f);
        endPos = Engine::float4(l->positions().back(), 0.0f);
    }
}

void Trajectory::Simplify() {
    if (auto* l = line()) {
        l->Simplify(simplifyTolerence);
        // Simplifying can drop points; with a stale count SetPositionCount could take a real
        // change for a repeat and ignore it.
        _positionCount = l->positionCount();
    }
}

void Trajectory::SetBgColor(Engine::float4 c) {
    if (auto* l = line()) {
        l->sharedMaterial()->SetColor("BgColor", c);
    }
}

void Trajectory::SetOutlineColor(Engine::float4 c) {
    if (auto* l = line()) {
        l->sharedMaterial()->SetColor("BorderColor", c);
    }
}

void Trajectory::SetMarkerColor(Engine::float4 c, float arrowAlphaMulti) {
    if (auto* l = line()) {
        l->sharedMaterial()->SetColor("ArrowColor", c);
        l->sharedMaterial()->SetFloat("ArrowAlphaMulti", arrowAlphaMulti);
    }
}

void Trajectory::SetMarkerMaterial(std::shared_ptr<Engine::Material> m) {
    if (auto* l = line()) {
        l->SetSharedMaterial(std::move(m));
    }
}

void Trajectory::SetOffset(int ballId, float offset) {
    auto* l = line();
    if (l == nullptr) {
        return;
    }
    if (IsCone(ballId)) {
        l->material().SetFloat("PannerXSpeed", offset);
    } else {
        l->material().SetFloat("OffsetX", -offset);
    }
}

// Straight distance between the two ends, so a bent piece measures shorter than its path. It reads
// line_ directly, being const, and gives 0 until line() has cached a renderer.
float Trajectory::Length() const {
    if (line_ == nullptr || line_->positionCount() == 0) {
        return 0.0f;
    }
    return Engine::length(line_->positions().back() - line_->positions().front());
}

void Trajectory::SetWidth(int ballId, float sWidth) {
    auto* l = line();
    if (l == nullptr) {
        return;
    }
    Engine::Material& m = l->material();
    if (!IsCone(ballId)) {
        l->widthMultiplier = sWidth;
        l->widthCurve.keys = {{0.0f, 1.0f}, {1.0f, 1.0f}};
        for (const char* name : {"Sharpen", "BorderLineStretch", "ScaleArrowY", "ScaleArrowX"}) {
            m.SetFloat(name, 0.0f);
        }
        return;
    }
    struct Shape {
        float offset, toggle, radius, width, lerp;
    };
    Shape shape{};
    l->widthMultiplier = 1.0f;
    if (l->positionCount() == 0) {
        l->widthCurve.keys = {{0.0f, sWidth}, {1.0f, sWidth}};
        shape = {-0.07f, 1.0f, 0.05f, 0.02f, 0.006f};
    } else {
        // The end widens by the sideways drift at the maximum deviation angle, counted in ball
        // radii. If the drift equals one radius, a start width of 0.06 gives an end width of 0.12
        // and a slope of 0.06.
        const float spread = std::tan(PhysicsStaticParams::MaxDeviationAngle * Engine::Deg2Rad);
        const float end = (Length() * spread / PhysicsStaticParams::BallRadius + 1.0f) * sWidth;
        const float slope = end - sWidth;
        // The keys are 1 apart in time, so the width difference is itself the slope; using it as
        // every tangent keeps the cone's sides straight.
        l->widthCurve.keys = {{0.0f, sWidth, slope, slope}, {1.0f, end, slope, slope}};
        shape = {39.3f, 0.0f, 1.25f, 10.0f, -0.1f};
    }
    m.SetFloat("CircleOffset", shape.offset);
    m.SetFloat("ToggleShape", shape.toggle);
    m.SetFloat("CircleRadius", shape.radius);
    m.SetFloat("CircleWidth", shape.width);
    m.SetFloat("CircleLerp", shape.lerp);
    // Read only after the multiplier and curve are set, since both widths depend on them.
    m.SetFloat("StartWidth", l->startWidth());
    m.SetFloat("EndWidth", l->endWidth());
    m.SetVector("StartPos", startPos);
    m.SetVector("EndPos", endPos);
}

void Trajectory::SetFadeOut(bool needFadeIn, bool needFadeOut) {
    auto* l = line();
    if (l == nullptr || l->positionCount() == 0) {
        return;
    }
    // Refilled in place: a warm piece allocates nothing.
    auto& alphas = l->colorGradient.alphaKeys;
    alphas.clear();
    if (needFadeIn) {
        alphas.push_back({0.0f, 0.0f});
        alphas.push_back({1.0f, 0.02f});
    } else {
        alphas.push_back({1.0f, 0.0f});
    }
    if (needFadeOut) {
        const float length = Length();
        // The fade covers the last 0.15 units: it starts at 0.75 for length 0.6 and at 0.9 for
        // length 1.5. Below 0.3 it starts halfway, which also avoids dividing by a zero length.
        alphas.push_back({1.0f, length < 0.3f ? 0.5f : 1.0f - 0.15f / length});
        alphas.push_back({0.0f, 1.0f});
    } else {
        alphas.push_back({1.0f, 1.0f});
    }
}
