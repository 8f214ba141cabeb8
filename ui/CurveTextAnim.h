#pragma once

// Turns one UI text into one child text per character laid on a circle or an
// ellipse, and plays their timed entrance (frames of 1/60 s) as one tween sequence,
// curSeq: the characters pop in from the middle outwards, three frames apart, with a
// bounce of keyed moves and scales, and 70 frames after the last pair each starts its
// final vertical motion (four keyed moves, or a wave), two frames apart. The plan of
// starts is kept in `plan`; a character's outline (its BetterOutline) fades in with it.

#include <string>
#include <vector>

#include "core/effects/MultiGradient.h"
#include "platform/engine/AnimationCurve.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Sequence.h"
#include "platform/engine/ui/Text.h"
#include "platform/math/Math.h"

class CurveTextAnim : public Engine::Component {
public:
    enum class CurveType : int { Circle = 1, Ellipse = 2 };
    enum class CurveTarget : int { Top = 1, Bottom = 2 };
    enum class TextAlignType : int { Top = 1, Middle = 2, Bottom = 3 };
    enum class LastYMoveType : int { FixedValue = 1, ShockValue = 2, CurveValue = 3, SinValue = 4 };

    static constexpr const char* START_MOVE_MISMATCH = "开始时间位置数量以关键帧数量不匹配";

    Engine::Ref<Engine::Text> targetText;
    int startDelay = 0;
    bool IsStartAnim = false;
    CurveType curType = CurveType::Circle;
    CurveTarget curTarget = CurveTarget::Bottom;
    float spaceOff = 1.0f, radius = 100.0f, longAxis = 10.0f, shortAxis = 10.0f;
    TextAlignType alignType = TextAlignType::Bottom;
    std::vector<float> startMove{14.0f, -12.0f, 8.0f, -2.0f, 0.0f};
    LastYMoveType lastMoveType = LastYMoveType::FixedValue;
    Engine::float4 fixedMoveY{10.0f, -2.0f, 2.0f, 0.0f};
    Engine::float4 fixedMoveKeys{10.0f, 24.0f, 15.0f, 17.0f};
    float moveYTime = 68.0f;
    float cyclesNum = 2.0f, shockAreaY = 10.0f, shockAreaSpeed = 3.0f, sinTopY = 10.0f;
    Engine::AnimationCurve floatYCurve;
    float floatCurveMax = 10.0f;

    // One planned start: a character's entrance, or its final motion, at a frame.
    struct Step {
        enum class Kind { Entrance, FinalMotion };
        Kind kind = Kind::Entrance;
        int character = 0;
        int frame = 0;
        bool operator==(const Step&) const = default;
    };
    std::vector<Step> plan;
    // The running sequence (killed by a rebuild and when disabled).
    Engine::Sequence curSeq;

    std::vector<Engine::Ref<Engine::GameObject>> childs;
    std::vector<Engine::Ref<Engine::GameObject>> voru; // pooled character objects
    std::vector<float> oriChildPos;

    void ResetAnim(bool needAnim);
    // Plays the entrance of the current characters; false (logged, nothing plays) with
    // fewer than five start offsets.
    bool StartAnim();
    // Adds to seq, at offset seconds, a fade of every character's text alpha (and its
    // outline's) to value over time seconds, and at the sequence's end a step that
    // deactivates the characters and gives them back the colours they had before.
    void ChildFadeAnim(Engine::Sequence& seq, float time, float offset, float value);
    const std::vector<Engine::Ref<Engine::GameObject>>& GetChilds() const { return childs; }
    void ClearChilds();

    struct Placement {
        Engine::float3 position;
        float rotationZ = 0.0f; // degrees
    };
    Placement CalculateChildPos(float x, const Placement& previous) const;
    Placement CalculateCircleChildPos(float x) const;
    // A character beyond the long axis keeps the previous character's placement.
    Placement CalculateEllipseChildPos(float x, const Placement& previous) const;
    float CalculateLastMoveY(float v) const;
    float CalculateCurveValue(float v) const;
    float CalculateShockValue(float v) const;
    float CalculateSinValue(float v) const;
    // The source gradient's colour at v (0..1): colours c and c + 1 around it, blended
    // by the share past colour c (not divided by the segment), 8 bits, truncated.
    Engine::Color32 GradientColor(float v) const;

    // The source text's horizontal multi-colour gradient, split over the characters.
    Engine::Ref<ThirdTools::MultiGradient> muilt;
    std::vector<Engine::Color> colors;
    float _segment = 1.0f;

protected:
    void Start() override;
    void OnDisable() override;

private:
    std::vector<float> advances_;
    std::vector<float> placedY_; // each character's laid-out y
    void SplitGradient();
    void Measure(const Engine::Text& source);
    void Create(Engine::Text& source);
    void Layout();
    void AddEntrance(Engine::Sequence& seq, int character, int frame);
    void AddFinalMotion(Engine::Sequence& seq, int character, int frame);
};
