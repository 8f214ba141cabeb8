#pragma once

// Tuning values of the script-side camera logic. No native code reads them; scripts
// read and overwrite them at run time, starting from these values.

// Every value once, in declared order: X(name, start value).
// clang-format off
#define VORU_CAMERA_STATIC_PARAMS(X) \
    X(minCamDist, 1.0f) \
    X(minVisibleAngle, 16.0f) \
    X(holeIntoWeight, 10.0f) \
    X(cueBallWeightMultiplier, 2.0f) \
    X(darkBallWeightMultiplier, 2.0f) \
    X(aCamMaxPerVelocity, 0.3f) \
    X(aCamMinLerp, 0.1f) \
    X(vCamMax, 0.1f) \
    X(vCenterMax, 0.1f) \
    X(posCenterLerp, 0.8f) \
    X(downAngle, 10.0f) \
    X(distancePreShoot, 0.6f) \
    X(heightPreShoot, 0.16f) \
    X(maxXZOffset, 0.2f) \
    X(maxYOffset, 0.3f) \
    X(maxExtraDownAngle, 2.0f) \
    X(dragThreshold, 0.5f) \
    X(shotCamLerpSpeed, 3.0f) \
    X(featurePlan1Weight, 1.0f) \
    X(featurePlan2Weight, 0.0f) \
    X(featurePlan3Weight, 1.0f) \
    X(featureMinT1, 0.3f) \
    X(featureTimeWait, 0.2f) \
    X(featureTimeWait3, 0.2f) \
    X(featureMinCameraDist, 0.25f) \
    X(featureTheta, 30.0f) \
    X(featureOuterRatio, 0.25f) \
    X(featureHoleRatio, 0.2f) \
    X(featureThetaP2, 30.0f) \
    X(featureOuterRatioP2, 0.2f) \
    X(featureHoleRatioP2, 0.2f) \
    X(featureThetaP3, 30.0f) \
    X(featureLineDirectionAngleP3, 30.0f) \
    X(featureOuterRatioP3, 0.2f) \
    X(featureHoleRatioP3, 0.2f) \
    X(pinnedCamAngle, 84.8f) \
    X(pinnedCamDist, 1.46f) \
    X(pinnedCamHeight, 3.325f) \
    X(pinnedCameraChance, 0.5f) \
    X(generalLerpingDuration, 1.0f) \
    X(generalLerpingAngleOffset, 5.0f) \
    X(generalTheta, 60.0f) \
    X(generalStartingOmega, 5.0f) \
    X(generalEndingOmega, 1.0f) \
    X(generalSmoothingFactor, 1.0f) \
    X(nearClip2D, 0.3f)
// clang-format on

struct CameraStaticParams {
#define VORU_CAMERA_PARAM_DECLARE(name, value) static inline float name = value;
    VORU_CAMERA_STATIC_PARAMS(VORU_CAMERA_PARAM_DECLARE)
#undef VORU_CAMERA_PARAM_DECLARE
};
