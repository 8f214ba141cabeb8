/*
 * Replaces a text with one object per character, sets them on a circle or ellipse and animates
 * them in. ResetAnim drives it: it stops the running sequence, pools the old characters, calls
 * Measure and then Create, which ends in Layout, and on request StartAnim. childs, oriChildPos,
 * advances_ and placedY_ share the character index, so they must describe the same text. StartAnim
 * first writes plan, in frames, and then turns it into tweens through AddEntrance and
 * AddFinalMotion, which measure their moves from placedY_.
 */
#include "ui/CurveTextAnim.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "platform/engine/Debug.h"
#include "platform/engine/Tween.h"
#include "platform/engine/Utf8.h"
#include "platform/engine/ui/RectTransform.h"
#include "ui/BetterOutline.h"
#include "ui/motion/AEAnimationCurve.h"

namespace {

constexpr float PI = std::numbers::pi_v<float>;
constexpr float RAD2DEG = 180.0f / PI;
constexpr int ENTRANCE_GAP = 3;
// Frames added after the last entrance. An entrance lasts 70 frames (its last key starts at 56 and
// takes 14), so the final motions do not meet it.
constexpr int BEFORE_FINAL = 70;
constexpr int FINAL_GAP = 2;
// The wave's parameter runs from 0 to this; the wave functions divide by it to get 0 to 1.
constexpr float WAVE_SPAN = 68.0f;
constexpr float FRAMES_PER_SECOND = 60.0f;

std::string Utf8Of(char32_t c) {
    std::u16string units;
    // Past 0xFFFF a code point takes two UTF-16 units: 0x1F600 less 0x10000 is 0xF600, giving
    // 0xD83D and 0xDE00.
    if (c >= 0x10000) {
        c -= 0x10000;
        units += static_cast<char16_t>(0xD800 + (c >> 10));
        units += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    } else {
        units += static_cast<char16_t>(c);
    }
    return Engine::Utf8::FromUtf16(units);
}

} // namespace

void CurveTextAnim::Start() {
    if (Engine::Text* source = targetText.Get())
        muilt = source->GetComponent<ThirdTools::MultiGradient>();
    if (IsStartAnim && targetText.Get())
        ResetAnim(true);
}

// Destroys the characters at once instead of pooling them; those already in voru stay.
void CurveTextAnim::ClearChilds() {
    for (const auto& c : childs)
        if (Engine::GameObject* go = c.Get())
            Engine::Object::DestroyImmediate(go);
    childs.clear();
}

void CurveTextAnim::ResetAnim(bool needAnim) {
    Engine::Text* source = targetText.Get();
    if (!source)
        return;
    if (!muilt)
        muilt = source->GetComponent<ThirdTools::MultiGradient>();
    // Comes before the pooling: running tweens hold references to the characters and would go on
    // moving them under their next letter.
    curSeq.Kill();
    plan.clear();
    for (const auto& c : childs)
        if (Engine::GameObject* go = c.Get()) {
            // Hidden and parked under this object, until Create takes it out again.
            go->SetActive(false);
            go->transform().SetParent(&transform());
            voru.push_back(go);
        }
    childs.clear();
    Measure(*source);
    Create(*source);
    if (needAnim)
        StartAnim();
}

// Stores the left edge of every character, with the whole line centred on 0: advances of 10, 20
// and 10 give -20, -10 and 10.
void CurveTextAnim::Measure(const Engine::Text& source) {
    oriChildPos.clear();
    const std::u32string chars = Engine::Font::CodePoints(source.text());
    std::vector<float>& advances = advances_;
    advances.clear();
    float total = 0.0f;
    for (char32_t c : chars) {
        // Without a font the font size stands in for the width.
        const float a = source.font ? static_cast<float>(Engine::Font::Advance(c, source.fontSize, source.fontStyle))
                                    : static_cast<float>(source.fontSize);
        advances.push_back(a);
        total += a;
    }
    float before = 0.0f;
    for (float a : advances) {
        oriChildPos.push_back(before - total / 2.0f);
        before += a;
    }
}

// Needs Measure to have run on the same text, since it reads oriChildPos for each code point.
void CurveTextAnim::Create(Engine::Text& source) {
    const std::u32string chars = Engine::Font::CodePoints(source.text());
    for (size_t i = 0; i < chars.size(); ++i) {
        Engine::GameObject* go = nullptr;
        // References whose object has gone are dropped from the pool on the way; when none is left
        // a new object is made.
        while (!voru.empty() && !go) {
            go = voru.back().Get();
            voru.pop_back();
        }
        if (go) {
            go->SetActive(true);
        } else {
            go = Engine::GameObject::Create(source.gameObject()->name());
            go->AddComponent<Engine::RectTransform>();
            auto* t = go->AddComponent<Engine::Text>();
            t->font = source.font;
            t->fontSize = source.fontSize;
            t->fontStyle = source.fontStyle;
        }
        auto* text = go->GetComponent<Engine::Text>();
        if (text)
            text->SetText(Utf8Of(chars[i]));
        if (auto* rect = go->GetComponent<Engine::RectTransform>()) {
            // The pivot is the point that Layout places and turns: the right edge for Top, the
            // centre for Middle, else the left edge.
            rect->pivot = alignType == TextAlignType::Top      ? Engine::float2{1.0f, 0.5f}
                          : alignType == TextAlignType::Middle ? Engine::float2{0.5f, 0.5f}
                                                               : Engine::float2{0.0f, 0.5f};
            if (text)
                rect->sizeDelta = {text->preferredWidth(), text->preferredHeight()};
        }
        go->transform().SetParent(&source.transform());
        go->transform().SetLocalPosition({oriChildPos[i], 0.0f, 0.0f});
        go->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
        childs.emplace_back(go);
    }
    SplitGradient();
    Engine::Color c = source.color();
    c.a = 0.0f;
    source.SetColor(c); // the characters show the text now
    // Needs all the characters, because the heights are centred on the middle one.
    Layout();
}

Engine::Color32 CurveTextAnim::GradientColor(float v) const {
    const int count = static_cast<int>(colors.size());
    if (count == 0)
        return {};
    if (count == 1)
        return Engine::Color32::From(colors.front());
    const float q = v / _segment;
    // The quotient is clamped as a float first, because converting NaN or a value outside int's
    // range is undefined. The cap at count - 2 keeps a colour after c: with three colours, v = 1
    // gives 2, capped to 1, and the pair is colours 1 and 2.
    const int c =
        std::clamp(std::isnan(q) ? 0 : static_cast<int>(std::clamp(q, -1.0f, static_cast<float>(count))), 0, count - 2);
    const float t = std::clamp(v - static_cast<float>(c) * _segment, 0.0f, 1.0f);
    const Engine::Color32 a = Engine::Color32::From(colors[static_cast<size_t>(c)]);
    const Engine::Color32 b = Engine::Color32::From(colors[static_cast<size_t>(c) + 1]);
    auto mix = [t](std::uint8_t x, std::uint8_t y) {
        return static_cast<std::uint8_t>(static_cast<float>(x) + (static_cast<float>(y) - static_cast<float>(x)) * t);
    };
    return {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), mix(a.a, b.a)};
}

// Gives each character a two-colour gradient of its own, sampled through GradientColor at its left
// and right edges. Without a horizontal source gradient of at least two colours the characters are
// left as they are.
void CurveTextAnim::SplitGradient() {
    ThirdTools::MultiGradient* source = muilt.Get();
    if (!source || source->gradientType != ThirdTools::GradientType::Horizontal || source->colors.size() < 2 ||
        childs.empty())
        return;
    colors = source->colors;
    // The check for two colours above keeps this from dividing by zero; three colours give 0.5.
    _segment = 1.0f / static_cast<float>(colors.size() - 1);
    const float left = oriChildPos.front();
    const float right = oriChildPos.back() + advances_.back();
    // One character (or none wide): every position maps to the start.
    auto at = [&](float p) { return right > left ? (p - left) / (right - left) : 0.0f; };
    for (size_t i = 0; i < childs.size(); ++i) {
        Engine::GameObject* go = childs[i].Get();
        if (!go)
            continue;
        // A pooled character may still have a gradient from an earlier text.
        auto* own = go->GetComponent<ThirdTools::MultiGradient>();
        if (!own)
            own = go->AddComponent<ThirdTools::MultiGradient>();
        own->gradientType = ThirdTools::GradientType::Horizontal;
        // With advances of 10, 20 and 10 the middle character is sampled at 0.25 and 0.75.
        own->colors = {GradientColor(at(oriChildPos[i])).ToColor(),
                       GradientColor(at(oriChildPos[i] + advances_[i])).ToColor()};
    }
}

// Works out all placements first and moves the characters second, because the shift needs the
// middle height.
void CurveTextAnim::Layout() {
    std::vector<Placement> placed;
    Placement previous;
    for (size_t i = 0; i < childs.size(); ++i) {
        previous = CalculateChildPos(oriChildPos[i], previous);
        placed.push_back(previous);
    }
    if (placed.empty())
        return;
    const size_t n = placed.size();
    // An even count takes the mean of the two middle heights. Taking m off brings the middle of
    // the text to height 0, whatever the radius.
    const float m =
        n % 2 == 1 ? placed[n / 2].position.y : (placed[n / 2 - 1].position.y + placed[n / 2].position.y) / 2.0f;
    // Kept as the resting heights for the animations, since the tweens change the transforms.
    placedY_.assign(n, 0.0f);
    for (size_t i = 0; i < n; ++i)
        if (Engine::GameObject* go = childs[i].Get()) {
            const Engine::float3 p = placed[i].position;
            placedY_[i] = p.y - m;
            go->transform().SetLocalPosition({p.x - 1.0f, p.y - m, p.z});
            go->transform().SetLocalEulerAngles({0.0f, 0.0f, placed[i].rotationZ});
        }
}

CurveTextAnim::Placement CurveTextAnim::CalculateChildPos(float x, const Placement& previous) const {
    return curType == CurveType::Ellipse ? CalculateEllipseChildPos(x, previous) : CalculateCircleChildPos(x);
}

CurveTextAnim::Placement CurveTextAnim::CalculateCircleChildPos(float x) const {
    const float f = curTarget == CurveTarget::Top ? -radius : radius;
    // A radius of 0 puts every character on the centre, unturned.
    if (f == 0.0f)
        return {};
    // x is a length along the arc, 0 at the middle. With f = 100 and x * spaceOff = 50 the angle
    // from the vertical is 0.5 rad, which gives (47.9, 87.8) and a turn of -28.6 degrees; f = -100
    // gives (47.9, -87.8) and +28.6.
    const float theta = PI / 2.0f - x * spaceOff / f;
    return {{f * std::cos(theta), f * std::sin(theta), 0.0f}, theta * RAD2DEG - 90.0f};
}

CurveTextAnim::Placement CurveTextAnim::CalculateEllipseChildPos(float x, const Placement& previous) const {
    // Here x is taken straight across the ellipse, not along its edge.
    const float xs = x * spaceOff;
    const float a = longAxis;
    const float b = shortAxis;
    // The negated test also catches NaN. Beyond the long axis the ellipse has no point, so the
    // character takes the previous one's placement.
    if (!(std::abs(xs) <= a) || a == 0.0f)
        return previous;
    const float sign = curTarget == CurveTarget::Top ? -1.0f : 1.0f;
    // The ellipse's equation solved for y; the turn below follows its tangent. With a = 100, b =
    // 50 and xs = 60, y is 40, the slope -0.375 and the turn about -20.6 degrees; for Top, y is
    // -40 and the turn +20.6.
    const float y = sign * b * std::sqrt(1.0f - xs * xs / (a * a));
    // At the ends of the long axis the tangent is vertical.
    const float rotation =
        y == 0.0f ? (xs * sign > 0.0f ? -90.0f : 90.0f) : std::atan(xs * (-b * b) / (y * a * a)) * RAD2DEG;
    return {{xs, y, 0.0f}, rotation};
}

// Drops the sequence instead of pausing it; playing again takes a new StartAnim.
void CurveTextAnim::OnDisable() {
    curSeq.Kill();
}

bool CurveTextAnim::StartAnim() {
    plan.clear();
    // AddEntrance reads startMove[0] to startMove[4]. On this way out plan is empty and a running
    // sequence goes on.
    if (startMove.size() < 5) {
        Engine::Debug::LogError(START_MOVE_MISMATCH);
        return false;
    }
    const int n = static_cast<int>(childs.size());
    // Counted wide: a delay near the end of int's range must not wrap.
    long long frame = std::max(startDelay, 0);
    auto at = [&frame] { return static_cast<int>(std::min<long long>(frame, std::numeric_limits<int>::max())); };
    // An odd count has a middle character, which enters alone. With 5 characters and no delay, 2
    // enters at frame 0, 1 and 3 at frame 3, 0 and 4 at frame 6; the final motions follow at 79,
    // 81, 83, 85 and 87.
    if (n % 2 == 1) {
        plan.push_back({Step::Kind::Entrance, n / 2, at()});
        frame += ENTRANCE_GAP;
    }
    // Pairs either side of the middle, outwards.
    for (int left = n == 0 ? -1 : (n - 1) / 2 - (n % 2 == 1 ? 1 : 0), right = n / 2 + (n % 2 == 1 ? 1 : 0); left >= 0;
         --left, ++right) {
        plan.push_back({Step::Kind::Entrance, left, at()});
        plan.push_back({Step::Kind::Entrance, right, at()});
        frame += ENTRANCE_GAP;
    }
    frame += BEFORE_FINAL;
    for (int i = 0; i < n; ++i) {
        plan.push_back({Step::Kind::FinalMotion, i, at()});
        frame += FINAL_GAP;
    }
    // ResetAnim has killed it already, but a direct call has not.
    curSeq.Kill();
    curSeq = Engine::Sequence::Create();
    for (const Step& step : plan) {
        if (step.kind == Step::Kind::Entrance)
            AddEntrance(curSeq, step.character, step.frame);
        else
            AddFinalMotion(curSeq, step.character, step.frame);
    }
    return true;
}

namespace {

using Engine::GameObject;
using Engine::Ref;
using Engine::Tween;
using Engine::Tweens;

float Seconds(float frames) {
    return frames / FRAMES_PER_SECOND;
}

// An ease from its two handles.
std::function<float(float)> Handles(float x1, float y1, float x2, float y2) {
    // The curve is built once and kept inside the returned function.
    return [curve = AEAnimationCurve::GenerateAnimCurve(x1, y1, x2, y2)](float u) { return curve.Evaluate(u); };
}

// Tweens of a character that find it gone do nothing.
Tween MoveY(Ref<GameObject> go, float to, float duration) {
    return Tweens::To([go] { return go.Get() ? go.Get()->transform().localPosition().y : 0.0f; },
                      [go](float y) {
                          if (GameObject* g = go.Get()) {
                              // Read anew on each step, so that just the height changes and x and
                              // z keep what they have.
                              Engine::float3 p = g->transform().localPosition();
                              g->transform().SetLocalPosition({p.x, y, p.z});
                          }
                      },
                      to, duration);
}

Tween Scale(Ref<GameObject> go, float to, float duration) {
    // Reads x alone but writes all three axes, so the scale is taken to be uniform.
    return Tweens::To([go] { return go.Get() ? go.Get()->transform().localScale().x : 1.0f; },
                      [go](float v) {
                          if (GameObject* g = go.Get())
                              g->transform().SetLocalScale({v, v, v});
                      },
                      to, duration);
}

Engine::Text* TextOf(const Ref<GameObject>& go) {
    return go.Get() ? go.Get()->GetComponent<Engine::Text>() : nullptr;
}
BetterOutline* OutlineOf(const Ref<GameObject>& go) {
    return go.Get() ? go.Get()->GetComponent<BetterOutline>() : nullptr;
}

void SetTextAlpha(const Ref<GameObject>& go, float a) {
    if (Engine::Text* t = TextOf(go)) {
        Engine::Color c = t->color();
        c.a = a;
        t->SetColor(c);
    }
}

void SetOutlineAlpha(const Ref<GameObject>& go, float a) {
    if (BetterOutline* o = OutlineOf(go)) {
        o->effectColor.a = a;
        // BetterOutline writes its colour into the vertices, so the mesh must be built again for
        // the new alpha to show.
        if (Engine::Text* t = TextOf(go))
            t->SetVerticesDirty();
    }
}

Tween TextFade(Ref<GameObject> go, float to, float duration) {
    return Tweens::To([go] { return TextOf(go) ? TextOf(go)->color().a : 0.0f; },
                      [go](float a) { SetTextAlpha(go, a); }, to, duration);
}

Tween OutlineFade(Ref<GameObject> go, float to, float duration) {
    return Tweens::To([go] { return OutlineOf(go) ? OutlineOf(go)->effectColor.a : 0.0f; },
                      [go](float a) { SetOutlineAlpha(go, a); }, to, duration);
}

// The entrance's keys: start (frames after the entrance), scale, duration (s), ease handles.
struct EntranceKey {
    float start, scale, duration;
    float x1, y1, x2, y2;
};
// Each key starts on the frame where the one before ends: 0 + 6, 6 + 18, 24 + 15, 39 + 17, 56 + 14
// = 70. A changed duration needs the later starts moved too, or two tweens would drive the same
// character at once.
constexpr EntranceKey ENTRANCE[5] = {
    {0.0f, 1.12f, 0.1f, 0.43f, 0.0f, 0.0f, 1.0f},           {6.0f, 0.93f, 0.3f, 0.33f, 0.0f, 0.24f, 1.0f},
    {24.0f, 1.01f, 0.25f, 0.33f, 0.0f, 0.67f, 1.0f},        {39.0f, 0.99f, 17.0f / 60.0f, 0.33f, 0.0f, 0.67f, 1.0f},
    {56.0f, 1.0f, 14.0f / 60.0f, 0.33f, 0.0f, 0.67f, 1.0f},
};
constexpr float ENTRANCE_DROP = 31.0f;
constexpr float ENTRANCE_SCALE = 0.8f;
constexpr float OUTLINE_FADE_IN = 0.1f;

// The fixed final moves' ease handles.
constexpr float FIXED_EASES[4][4] = {
    {0.33f, 0.0f, 0.67f, 1.0f}, {0.24f, 0.0f, 0.39f, 1.0f}, {0.33f, 0.0f, 0.48f, 1.0f}, {0.33f, 0.0f, 0.67f, 1.0f}};

} // namespace

void CurveTextAnim::AddEntrance(Engine::Sequence& seq, int character, int frame) {
    // Both lists are indexed below, so the shorter one sets the limit.
    if (character < 0 || static_cast<size_t>(character) >= std::min(childs.size(), placedY_.size()))
        return;
    const Ref<GameObject> go = childs[static_cast<size_t>(character)];
    GameObject* g = go.Get();
    if (!g)
        return;
    const Engine::float3 p = g->transform().localPosition();
    const float y0 = placedY_[static_cast<size_t>(character)];
    // The starting pose is set now, not by the sequence, so the character is low, small and
    // transparent through the whole delay before its first key.
    g->transform().SetLocalPosition({p.x, y0 - ENTRANCE_DROP, p.z});
    g->transform().SetLocalScale({ENTRANCE_SCALE, ENTRANCE_SCALE, ENTRANCE_SCALE});
    SetTextAlpha(go, 0.0f);
    const float at = Seconds(static_cast<float>(frame));
    if (OutlineOf(go)) {
        SetOutlineAlpha(go, 0.0f);
        seq.Insert(at, OutlineFade(go, 1.0f, OUTLINE_FADE_IN));
    }
    for (size_t k = 0; k < 5; ++k) {
        const EntranceKey& e = ENTRANCE[k];
        const float start = at + Seconds(e.start);
        const auto ease = Handles(e.x1, e.y1, e.x2, e.y2);
        // Offsets count from the resting height: with y0 = 5 and startMove[0] = 8 the first key
        // leads from -26 to 13.
        seq.Insert(start, MoveY(go, y0 + startMove[k], e.duration).SetEase(ease));
        seq.Insert(start, Scale(go, e.scale, e.duration).SetEase(ease));
        // The text fades in with the first key alone and is opaque for the other four.
        if (k == 0)
            seq.Insert(start, TextFade(go, 1.0f, e.duration));
    }
}

void CurveTextAnim::AddFinalMotion(Engine::Sequence& seq, int character, int frame) {
    if (character < 0 || static_cast<size_t>(character) >= std::min(childs.size(), placedY_.size()))
        return;
    const Ref<GameObject> go = childs[static_cast<size_t>(character)];
    if (!go.Get())
        return;
    // The reference is the laid-out place, wherever the entrance left the character.
    const float y0 = placedY_[static_cast<size_t>(character)];
    const float at = Seconds(static_cast<float>(frame));
    if (lastMoveType == LastYMoveType::FixedValue) {
        const float targets[4] = {fixedMoveY.x, fixedMoveY.y, fixedMoveY.z, fixedMoveY.w};
        // These are durations in frames, not points in time: keys of 10 and 20 put the second move
        // 10 frames after the first and the third 30 frames after it.
        const float keys[4] = {fixedMoveKeys.x, fixedMoveKeys.y, fixedMoveKeys.z, fixedMoveKeys.w};
        float start = at;
        for (size_t i = 0; i < 4; ++i) {
            const float* h = FIXED_EASES[i];
            const float duration = Seconds(keys[i]);
            seq.Insert(start, MoveY(go, y0 + targets[i], duration).SetEase(Handles(h[0], h[1], h[2], h[3])));
            start += duration;
        }
        return;
    }
    // The callback holds this, so the sequence must not outlive the component; OnDisable kills
    // curSeq.
    const auto wave = [this, go, y0](float v) {
        if (GameObject* g = go.Get()) {
            const Engine::float3 p = g->transform().localPosition();
            g->transform().SetLocalPosition({p.x, y0 + CalculateLastMoveY(v), p.z});
        }
    };
    // moveYTime is in frames: 120 spread the wave over 2 s, with v still running from 0 to 68.
    seq.Insert(at, Tweens::To(wave, 0.0f, WAVE_SPAN, Seconds(moveYTime)));
}

// Fades all characters to value, with time and offset in seconds, then hides them and puts their
// colours back, ready to be shown again. The colours restored are those at the time of this call,
// not those when the fade begins.
void CurveTextAnim::ChildFadeAnim(Engine::Sequence& seq, float time, float offset, float value) {
    struct Before {
        Ref<GameObject> go;
        Engine::Color text;
        bool hasOutline = false;
        Engine::Color outline;
    };
    std::vector<Before> before;
    for (const auto& go : childs) {
        Engine::Text* t = TextOf(go);
        if (!t)
            continue;
        BetterOutline* o = OutlineOf(go);
        before.push_back({go, t->color(), o != nullptr, o ? o->effectColor : Engine::Color{}});
        seq.Insert(offset, TextFade(go, value, time));
        if (o)
            seq.Insert(offset, OutlineFade(go, value, time));
    }
    // The saved colours move into the callback, because it runs after this method has returned.
    seq.AppendCallback([before = std::move(before)] {
        for (const Before& b : before) {
            GameObject* g = b.go.Get();
            if (!g)
                continue;
            // Hidden before its colours return, so that the character does not flash up.
            g->SetActive(false);
            if (Engine::Text* t = TextOf(b.go))
                t->SetColor(b.text);
            if (b.hasOutline)
                if (BetterOutline* o = OutlineOf(b.go))
                    o->effectColor = b.outline;
        }
    });
}

float CurveTextAnim::CalculateLastMoveY(float v) const {
    switch (lastMoveType) {
    case LastYMoveType::ShockValue:
        return CalculateShockValue(v);
    case LastYMoveType::CurveValue:
        return CalculateCurveValue(v);
    case LastYMoveType::SinValue:
        return CalculateSinValue(v);
    // AddFinalMotion makes these moves itself, as separate tweens.
    case LastYMoveType::FixedValue:
        break;
    }
    return 0.0f;
}

float CurveTextAnim::CalculateCurveValue(float v) const {
    // The curve is read over 0 to 1 and its result scaled by floatCurveMax.
    return floatYCurve.Evaluate(v / WAVE_SPAN) * floatCurveMax;
}

float CurveTextAnim::CalculateShockValue(float v) const {
    const float a = v / WAVE_SPAN;
    // A sine that dies away: shockAreaSpeed is the share of the span after which the swing is down
    // to about 37%. cyclesNum counts half waves, so a whole number ends at 0. With shockAreaY 10,
    // shockAreaSpeed 0.5 and cyclesNum 2, v = 17 gives a = 0.25 and about 6.07.
    return shockAreaY * std::exp(-a / shockAreaSpeed) * std::sin(a * cyclesNum * PI);
}

float CurveTextAnim::CalculateSinValue(float v) const {
    const float a = v / WAVE_SPAN;
    // The same wave without the decay: with sinTopY 10 and cyclesNum 1, v = 34 gives the peak of
    // 10.
    return sinTopY * std::sin(a * cyclesNum * PI);
}
