#include "ui/AnimationPathSyncHelper.h"

#include <algorithm>

namespace {

float Along(AnimationPathSyncHelper::SourceDir dir, Engine::float3 v) {
    using D = AnimationPathSyncHelper::SourceDir;
    switch (dir) {
    case D::Right:
        return v.x;
    case D::Left:
        return -v.x;
    case D::Up:
        return v.y;
    case D::Down:
        return -v.y;
    }
    return v.x;
}

// Share of the way from a to b that v lies at, in [0, 1]; 0 on a segment of no
// length (an authored path may repeat a point).
float Share(float v, float a, float b) {
    if (b == a)
        return 0.0f;
    return std::clamp((v - a) / (b - a), 0.0f, 1.0f);
}

// Ratio of the target segment's length to the source's along the path; 1 when the
// source segment has no length.
float Ratio(float target, float source) {
    return source == 0.0f ? 1.0f : target / source;
}

} // namespace

Engine::float3 AnimationPathSyncHelper::Map(Engine::float3 p) const {
    if (sourcePath.empty() || targetPath.empty())
        return p;
    const float at = Along(sourceDir, p);
    int b = -1;
    for (size_t i = 0; i < sourcePath.size(); ++i)
        if (Along(sourceDir, sourcePath[i]) <= at)
            b = static_cast<int>(i);
    if (b < 0)
        return targetPath.front();
    const size_t i = static_cast<size_t>(b);
    // Past the source's last point, or past the end of a shorter target path.
    if (i + 1 >= sourcePath.size() || i + 1 >= targetPath.size())
        return targetPath.back();
    const Engine::float3 s0 = sourcePath[i], s1 = sourcePath[i + 1];
    const Engine::float3 t0 = targetPath[i], t1 = targetPath[i + 1];
    const float k = std::clamp(scaleYX, 0.0f, 1.0f);
    const bool horizontal = sourceDir == SourceDir::Right || sourceDir == SourceDir::Left;
    if (horizontal) {
        const float t = Share(p.x, s0.x, s1.x);
        const float off = p.y - (s0.y + (s1.y - s0.y) * t);
        return {t0.x + t * (t1.x - t0.x),
                t0.y + t * (t1.y - t0.y) + off + (off * Ratio(t1.x - t0.x, s1.x - s0.x) - off) * k,
                t0.z + t * (t1.z - t0.z)};
    }
    const float t = Share(p.y, s0.y, s1.y);
    const float off = p.x - (s0.x + (s1.x - s0.x) * t);
    return {t0.x + t * (t1.x - t0.x) + off + (off * Ratio(t1.y - t0.y, s1.y - s0.y) - off) * k,
            t0.y + t * (t1.y - t0.y), t0.z + t * (t1.z - t0.z)};
}

void AnimationPathSyncHelper::OnLateUpdate() {
    Engine::GameObject* source = sourceObj.Get();
    Engine::GameObject* target = targetObj.Get();
    if (!source || !target)
        return;
    Engine::Transform& s = source->transform();
    Engine::Transform& t = target->transform();
    if (syncRotation)
        t.SetLocalRotation(s.localRotation());
    if (syncScale)
        t.SetLocalScale(s.localScale());
    const Engine::float3 result = Map(s.localPosition());
    if (isAnchoredPos)
        t.SetLocalPosition(result);
    else
        t.SetPosition(result);
}
