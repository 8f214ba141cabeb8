#pragma once

// The trail opacity curve of playback: alpha = TrailParamA × (TrailParamB + t)^TrailParamN
// + TrailParamC for the normalised playback time t, clamped to [0, 1].
struct PerformanceStaticParams {
    static inline float TrailParamN = -1.0f;
    static inline float TrailParamA = 1.0f;
    static inline float TrailParamB = 0.5f;
    static inline float TrailParamC = 0.5f;
};
