#pragma once

// Late in every frame, moves a target object along its own path as a source object
// moves along the source path: the source's place on its path (projected along
// sourceDir) picks a segment, the target takes the same share of the matching
// target segment, and the source's sideways offset from its path is carried over,
// scaled toward the ratio of the two segments' lengths by scaleYX (0–1). Rotation
// and scale are copied by the switches.

#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/math/Math.h"
#include "ui/AnimationSyncBaseHelper.h"

class AnimationPathSyncHelper : public AnimationSyncBaseHelper {
public:
    enum class SourceDir : int { Right = 0, Left = 1, Up = 2, Down = 3 };

    Engine::Ref<Engine::GameObject> sourceObj, targetObj;
    bool syncRotation = true;
    bool syncScale = true;
    std::vector<Engine::float3> sourcePath, targetPath;
    SourceDir sourceDir = SourceDir::Right;
    bool isAnchoredPos = true;
    float scaleYX = 0.0f;

    // The target point for the source's anchored position p.
    Engine::float3 Map(Engine::float3 p) const;
    void OnLateUpdate() override;
};
