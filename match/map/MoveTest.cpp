/*
 * Waits for the space key, then samples a quadratic Bezier at three parameters and gives those
 * points to a path tween that moves this object. The end points are read again at each press, and
 * the tween handle is kept so that a new press can stop the flight before it.
 */
#include "match/map/MoveTest.h"

#include <charconv>
#include <string>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/engine/Input.h"
#include "platform/engine/Transform.h"

using Engine::float3;

namespace {

// to_chars writes no terminator, so the string is built from the range up to the returned end
// pointer.
std::string Text(float v) {
    char buf[32];
    return std::string(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}

} // namespace

// The three weights add up to 1: at t = 0.5 they are 0.25, 0.5 and 0.25, while t = 0 gives exactly
// start and t = 1 exactly end.
float3 MoveTest::Bezier(float3 start, float3 control, float3 end, float t) {
    float u = 1 - t;
    return start * (u * u) + control * (2 * t * u) + end * (t * t);
}

void MoveTest::Awake() {
    const std::string sep = "___________________";
    for (size_t i = 0; i < curve.keys.size(); ++i) {
        const Engine::Keyframe& k = curve.keys[i];
        Engine::Debug::LogError(std::to_string(i) + sep + Text(k.time) + sep + Text(k.value) + sep + Text(k.inTangent) +
                                sep + Text(k.outTangent) + sep + Text(k.inWeight) + sep + Text(k.outWeight));
    }
}

void MoveTest::Update() {
    if (!Engine::Input::GetKeyDown(Engine::KeyCode::Space))
        return;
    // An empty reference leaves the stored position in force, so the flight also works from fixed
    // coordinates.
    if (startTrans3)
        startPos3 = startTrans3->transform().position();
    if (endTrans3)
        endPos3 = endTrans3->transform().position();
    transform().SetPosition(startPos3);
    float3 control = startPos3 + offestPos;
    std::vector<float3> path{Bezier(startPos3, control, endPos3, 0), Bezier(startPos3, control, endPos3, middleTime),
                             Bezier(startPos3, control, endPos3, 1)};
    if (auto* own = GetComponent<Engine::Animation>())
        own->Play(FlyInClip);
    flight_.Kill();
    Engine::Ref<Engine::GameObject> self = gameObject();
    // The curve is copied into the easing function, which runs after this method has returned;
    // later edits to the member do not reach a flight under way.
    Engine::AnimationCurve ease = curve;
    flight_ = Engine::Tweens::Path(
                  [self](float3 p) {
                      // The icon may be gone before its flight ends.
                      if (Engine::GameObject* go = self.Get())
                          go->transform().SetPosition(p);
                  },
                  path, FlyDuration, 10)
                  .SetEase([ease](float t) { return ease.keys.empty() ? t : ease.Evaluate(t); });
    if (anim)
        anim->Play(FlyInSecondClip);
}
