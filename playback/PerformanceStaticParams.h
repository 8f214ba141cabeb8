#pragma once

// Presentation tuning values that scripts read and overwrite. The trail opacity curve of
// playback: alpha = TrailParamA × (TrailParamB + t)^TrailParamN + TrailParamC for the
// normalised playback time t, clamped to [0, 1]. The pocket slide-rail values are the
// scripts' own.
struct PerformanceStaticParams {
    static inline float TrailParamN = -1.0f;
    static inline float TrailParamA = 1.0f;
    static inline float TrailParamB = 0.5f;
    static inline float TrailParamC = 0.5f;
    static inline float PocketSlideRailInterval0 = 2.0f;
    static inline float PocketSlideRailInterval1 = 1.1f;
    static inline float PocketSlideRailInterval2 = 0.4f;
    static inline float PocketSlideRailInterval3 = 1.0f;
    static inline float PocketSlideRailInterval4 = 1.5f;
    static inline float PocketSlideRailInterval5 = 2.3f;
    static inline float SlideRailInitVelocity = 1.0f;
};
