/*
 * Plays tweens and sequences from two process-wide lists that AdvanceTweens steps by a time delta.
 * A handle and its list entry share one state, so an option set or a flag cleared through the
 * handle shows at the next step. A step turns elapsed time into progress, progress into an eased
 * share, and hands the mixed value to the setter. Inserting a tween into a sequence takes it off
 * the tween list, so a single driver advances it. Sequences run after the free tweens, within the
 * same call.
 */
#include "platform/engine/Tween.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/engine/Sequence.h"

namespace Engine {

namespace detail {
struct TweenState {
    std::function<void(float)> setter;
    // elapsed counts within the current loop, since each loop that gives way to another subtracts
    // the duration.
    float from = 0.0f, to = 0.0f, duration = 0.0f, elapsed = 0.0f;
    int loops = 1;
    int loopsDone = 0;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::Unset;
    std::function<float(float)> easeCurve; // when set, replaces ease
    std::function<float()> getter;         // when set, reads from on the first step
    std::function<void()> done;
    // Cleared by a kill, the end or a failure; the sweep at the end of a step drops the entry.
    bool active = true;
};
} // namespace detail

namespace {
std::vector<std::shared_ptr<detail::TweenState>>& All() {
    // Allocated once and never deleted, so the list stays usable while other static objects are
    // destroyed.
    static auto* v = new std::vector<std::shared_ptr<detail::TweenState>>();
    return *v;
}

// Four parabolas, each later one shifted to its own low point. t = 0.5 falls in the second: 0.5 -
// 1.5/2.75 = -0.045, squared times 7.5625 is 0.0156, plus 0.75 gives 0.766.
float OutBounce(float t) {
    const float n = 7.5625f, d = 2.75f;
    if (t < 1.0f / d)
        return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}
} // namespace

float Tweens::Evaluate(Ease ease, float t) {
    using std::cos, std::pow, std::sin, std::sqrt;
    constexpr float pi = std::numbers::pi_v<float>;
    // c3 = c1 + 1 makes InBack end on c3 - c1 = 1.
    constexpr float c1 = 1.70158f, c2 = c1 * 1.525f, c3 = c1 + 1.0f;
    constexpr float c4 = 2.0f * pi / 3.0f, c5 = 2.0f * pi / 4.5f;
    // The ends are pinned because some formulas miss them: OutExpo would give 1 - 2^-10 at t = 1.
    if (t <= 0.0f)
        return 0.0f;
    if (t >= 1.0f)
        return 1.0f;
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1.0f - cos(t * pi / 2.0f);
    case Ease::OutSine:
        return sin(t * pi / 2.0f);
    case Ease::InOutSine:
        return -(cos(pi * t) - 1.0f) / 2.0f;
    case Ease::InQuad:
        return t * t;
    case Ease::Unset:
    case Ease::OutQuad:
        return 1.0f - (1.0f - t) * (1.0f - t);
    case Ease::InOutQuad:
        // In-out eases join two halves at 0.5: t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
        return t < 0.5f ? 2.0f * t * t : 1.0f - pow(-2.0f * t + 2.0f, 2.0f) / 2.0f;
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic:
        return 1.0f - pow(1.0f - t, 3.0f);
    case Ease::InOutCubic:
        return t < 0.5f ? 4.0f * t * t * t : 1.0f - pow(-2.0f * t + 2.0f, 3.0f) / 2.0f;
    case Ease::InQuart:
        return pow(t, 4.0f);
    case Ease::OutQuart:
        return 1.0f - pow(1.0f - t, 4.0f);
    case Ease::InOutQuart:
        return t < 0.5f ? 8.0f * pow(t, 4.0f) : 1.0f - pow(-2.0f * t + 2.0f, 4.0f) / 2.0f;
    case Ease::InQuint:
        return pow(t, 5.0f);
    case Ease::OutQuint:
        return 1.0f - pow(1.0f - t, 5.0f);
    case Ease::InOutQuint:
        return t < 0.5f ? 16.0f * pow(t, 5.0f) : 1.0f - pow(-2.0f * t + 2.0f, 5.0f) / 2.0f;
    case Ease::InExpo:
        return pow(2.0f, 10.0f * t - 10.0f);
    case Ease::OutExpo:
        return 1.0f - pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
        return t < 0.5f ? pow(2.0f, 20.0f * t - 10.0f) / 2.0f : (2.0f - pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
    case Ease::InCirc:
        return 1.0f - sqrt(1.0f - t * t);
    case Ease::OutCirc:
        return sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case Ease::InOutCirc:
        return t < 0.5f ? (1.0f - sqrt(1.0f - 4.0f * t * t)) / 2.0f
                        : (sqrt(1.0f - pow(-2.0f * t + 2.0f, 2.0f)) + 1.0f) / 2.0f;
    case Ease::InElastic:
        return -pow(2.0f, 10.0f * t - 10.0f) * sin((t * 10.0f - 10.75f) * c4);
    case Ease::OutElastic:
        return pow(2.0f, -10.0f * t) * sin((t * 10.0f - 0.75f) * c4) + 1.0f;
    case Ease::InOutElastic:
        return t < 0.5f ? -(pow(2.0f, 20.0f * t - 10.0f) * sin((20.0f * t - 11.125f) * c5)) / 2.0f
                        : pow(2.0f, -20.0f * t + 10.0f) * sin((20.0f * t - 11.125f) * c5) / 2.0f + 1.0f;
    case Ease::InBack:
        // Back and elastic eases leave 0..1 on the way: here t = 0.5 gives about -0.088.
        return c3 * t * t * t - c1 * t * t;
    case Ease::OutBack:
        return 1.0f + c3 * pow(t - 1.0f, 3.0f) + c1 * pow(t - 1.0f, 2.0f);
    case Ease::InOutBack:
        return t < 0.5f ? (pow(2.0f * t, 2.0f) * ((c2 + 1.0f) * 2.0f * t - c2)) / 2.0f
                        : (pow(2.0f * t - 2.0f, 2.0f) * ((c2 + 1.0f) * (t * 2.0f - 2.0f) + c2) + 2.0f) / 2.0f;
    case Ease::InBounce:
        return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
    }
    // Reached by a number outside the enumerators, which plays as linear.
    return t;
}

// The 0 is a placeholder: the first step overwrites it with the getter's value before the setter
// is called.
Tween Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration) {
    Tween t = To(std::move(setter), 0.0f, to, duration);
    t.state_->getter = std::move(getter);
    return t;
}

Tween Tweens::To(std::function<void(float)> setter, float from, float to, float duration) {
    auto s = std::make_shared<detail::TweenState>();
    s->setter = std::move(setter);
    s->from = from;
    s->to = to;
    // Negative and NaN durations become 0, which counts as full progress on the first step.
    s->duration = duration > 0.0f ? duration : 0.0f;
    All().push_back(s);
    return Tween(s);
}

// Flags are cleared before the list because handles, and the copy a running step walks, still hold
// these states.
void Tweens::KillAll() {
    for (auto& s : All())
        s->active = false;
    All().clear();
    detail::ResetSequences();
}

// Counts flags, not entries, as a killed tween stays listed until the sweep. Tweens placed in a
// sequence are not in this list.
int Tweens::ActiveCount() {
    int n = 0;
    for (auto& s : All())
        n += s->active ? 1 : 0;
    return n;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (state_) {
        // 0 is stored as one loop; a negative count repeats until killed.
        state_->loops = loops == 0 ? 1 : loops;
        state_->loopType = type;
    }
    return *this;
}
Tween& Tween::SetEase(Ease ease) {
    if (state_)
        state_->ease = ease;
    return *this;
}
// A set curve wins over the Ease value whichever was set last; an empty function brings the Ease
// back.
Tween& Tween::SetEase(std::function<float(float)> curve) {
    if (state_)
        state_->easeCurve = std::move(curve);
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> done) {
    if (state_)
        state_->done = std::move(done);
    return *this;
}
// Does not call the completion callback itself; the list entry goes at the next sweep.
void Tween::Kill() {
    if (state_)
        state_->active = false;
}
bool Tween::IsActive() const {
    return state_ && state_->active;
}
int Tween::loops() const {
    return state_ ? state_->loops : 0;
}
LoopType Tween::loopType() const {
    return state_ ? state_->loopType : LoopType::Restart;
}
Ease Tween::ease() const {
    return state_ ? state_->ease : Ease::Unset;
}
float Tween::duration() const {
    return state_ ? state_->duration : 0.0f;
}
float Tween::elapsed() const {
    return state_ ? state_->elapsed : 0.0f;
}

namespace detail {

void AdvanceTweens(float dt) {
    // Walking a copy keeps the iteration valid when the list grows, and keeps each state alive. A
    // tween started now waits for the next step.
    auto list = All(); // setters may start or kill tweens
    for (auto& s : list) {
        if (!s->active)
            continue;
        if (s->getter) {
            try {
                s->from = s->getter();
            } catch (const std::exception& ex) {
                s->active = false;
                Debug::LogError(std::string("Tween failed: ") + ex.what());
                continue;
            }
            // Dropped after one read, so later steps and loops keep the start value.
            s->getter = nullptr;
        }
        s->elapsed += dt;
        bool finished = false;
        // One step may cross several loops. With duration 1, 3 loops and elapsed 2.2, two passes
        // leave loopsDone 2 and elapsed 0.2, and the third pass breaks out.
        for (;;) {
            float t = s->duration > 0.0f ? s->elapsed / s->duration : 1.0f;
            if (t < 1.0f || s->loops < 0 || s->loopsDone + 1 < s->loops) {
                if (t < 1.0f)
                    break;
                // One loop is over: start the next.
                ++s->loopsDone;
                // Subtracting instead of zeroing carries the overshoot into the next loop, so
                // timing does not drift with the frame rate.
                s->elapsed -= s->duration;
                if (s->loopType == LoopType::Yoyo)
                    std::swap(s->from, s->to);
                else if (s->loopType == LoopType::Incremental) {
                    // A run from 0 to 10 is followed by one from 10 to 20.
                    float d = s->to - s->from;
                    s->from = s->to;
                    s->to += d;
                }
                // With no length t stays at 1, so an endless tween would spin here; leaving takes
                // one loop per step.
                if (s->duration <= 0.0f)
                    break;
                continue;
            }
            finished = true;
            break;
        }
        // A finished tween uses exactly 1, however far elapsed ran past the duration.
        float t = finished ? 1.0f : (s->duration > 0.0f ? s->elapsed / s->duration : 1.0f);
        float e = s->easeCurve ? s->easeCurve(t) : Tweens::Evaluate(s->ease, t);
        try {
            if (s->setter)
                s->setter(s->from + (s->to - s->from) * e);
            if (finished) {
                // Cleared before the callback, so IsActive is already false inside it.
                s->active = false;
                if (s->done)
                    s->done();
            }
        } catch (const std::exception& ex) {
            s->active = false;
            Debug::LogError(std::string("Tween failed: ") + ex.what());
        }
    }
    // Sweeps the live list, which by now also holds tweens started during the walk.
    std::erase_if(All(), [](const auto& s) { return !s->active; });
    AdvanceSequences(dt);
}

void ResetTweens() {
    All().clear();
    ResetSequences();
}

} // namespace detail

namespace {

// Gives p1 at t = 0 and p2 at t = 1; p0 and p3 only shape the tangents, (p2 - p0) / 2 at p1.
float3 CatmullRom(float3 p0, float3 p1, float3 p2, float3 p3, float t) {
    float t2 = t * t, t3 = t2 * t;
    return ((p1 * 2.0f) + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
           0.5f;
}

} // namespace

Tween Tweens::Path(std::function<void(float3)> setter, std::vector<float3> points, float duration,
                   int segmentsPerPoint) {
    // The curve sampled once; the tween runs over its length.
    std::vector<float3> samples;
    if (points.size() < 2) {
        samples = points;
    } else {
        int segments = segmentsPerPoint < 1 ? 1 : segmentsPerPoint;
        size_t n = points.size();
        // Indices past the end repeat the last point, which supplies p3 for the final span.
        auto at = [&](size_t i) { return points[std::min(i, n - 1)]; };
        for (size_t i = 0; i + 1 < n; ++i) {
            float3 p0 = i == 0 ? points[0] : points[i - 1];
            for (int k = 0; k < segments; ++k)
                samples.push_back(
                    CatmullRom(p0, at(i), at(i + 1), at(i + 2), static_cast<float>(k) / static_cast<float>(segments)));
        }
        // Each span leaves its end to the next one, so the last point is added here: 3 points with
        // 10 segments make 21 samples.
        samples.push_back(points[n - 1]);
    }
    // Running distance from the start to each sample; it never decreases, which the binary search
    // below relies on.
    std::vector<float> lengths(samples.size(), 0.0f);
    for (size_t i = 1; i < samples.size(); ++i)
        lengths[i] = lengths[i - 1] + length(samples[i] - samples[i - 1]);
    auto place = [samples = std::move(samples), lengths = std::move(lengths), setter = std::move(setter)](float u) {
        if (samples.empty() || !setter)
            return;
        float total = lengths.back();
        if (samples.size() == 1 || total <= 0.0f) {
            setter(samples.front());
            return;
        }
        // The clamp holds overshooting eases at the ends of the path.
        float d = std::clamp(u, 0.0f, 1.0f) * total;
        // Finds the first sample beyond d. With lengths 0, 2, 6 and d = 3, i is 2 and f is (3 - 2)
        // / 4 = 0.25. At d = total the search runs off the end, and the clamp brings it back to
        // the last sample.
        size_t i = static_cast<size_t>(std::upper_bound(lengths.begin(), lengths.end(), d) - lengths.begin());
        i = std::clamp<size_t>(i, 1, samples.size() - 1);
        float span = lengths[i] - lengths[i - 1];
        float f = span > 0.0f ? (d - lengths[i - 1]) / span : 1.0f;
        setter(samples[i - 1] + (samples[i] - samples[i - 1]) * f);
    };
    return To(std::move(place), 0.0f, 1.0f, duration);
}

} // namespace Engine

// Sequences --------------------------------------------------------------------------------

namespace Engine {

namespace detail {
struct SequenceState {
    struct Item {
        float at = 0.0f;
        std::shared_ptr<TweenState> tween; // none: a callback
        std::function<void()> callback;
        bool started = false;
        bool done = false;
    };
    // In order of place, then of insertion; held by pointer, as a callback may add items.
    std::vector<std::shared_ptr<Item>> items;
    // duration is the farthest end of any item placed so far.
    float duration = 0.0f, elapsed = 0.0f;
    std::function<void()> done;
    bool active = true;
};
} // namespace detail

namespace {
std::vector<std::shared_ptr<detail::SequenceState>>& Sequences() {
    static auto* v = new std::vector<std::shared_ptr<detail::SequenceState>>();
    return *v;
}

float Place(float at) {
    return at > 0.0f ? at : 0.0f; // NaN and negative places: the start
}

// upper_bound puts an item behind those already at the same place, so equal places play in
// insertion order. The duration only grows.
void Add(detail::SequenceState& s, detail::SequenceState::Item item, float end) {
    auto it =
        std::upper_bound(s.items.begin(), s.items.end(), item.at, [](float at, const auto& i) { return at < i->at; });
    s.items.insert(it, std::make_shared<detail::SequenceState::Item>(std::move(item)));
    if (end > s.duration)
        s.duration = end;
}

// One step of a placed tween, `local` seconds after its place; true when it reached its end.
bool Drive(detail::TweenState& t, float local) {
    // A tween killed through its own handle counts as done, and the sequence goes on without it.
    if (!t.active)
        return true;
    const float d = t.duration;
    const float u = d > 0.0f ? std::min(local / d, 1.0f) : 1.0f;
    t.elapsed = std::min(local, d);
    const float e = t.easeCurve ? t.easeCurve(u) : Tweens::Evaluate(t.ease, u);
    if (t.setter)
        t.setter(t.from + (t.to - t.from) * e);
    if (u >= 1.0f) {
        t.active = false;
        if (t.done)
            t.done();
        return true;
    }
    return false;
}
} // namespace

// Listed at once, so fill it before the next step: an empty sequence has duration 0 and completes
// on its first advance.
Sequence Sequence::Create() {
    Sequence s;
    s.state_ = std::make_shared<detail::SequenceState>();
    Sequences().push_back(s.state_);
    return s;
}

Sequence& Sequence::Insert(float atPosition, Tween tween) {
    if (!state_ || !tween.state_)
        return *this;
    auto t = tween.state_;
    // Left in the list, the tween would be advanced twice per frame.
    std::erase(All(), t); // the sequence drives it now
    const float at = Place(atPosition);
    // The length is read at insertion: a tween of 2 seconds placed at 1.5 ends at 3.5.
    Add(*state_, {at, t, nullptr}, at + t->duration);
    return *this;
}

Sequence& Sequence::Append(Tween tween) {
    return Insert(state_ ? state_->duration : 0.0f, std::move(tween));
}

Sequence& Sequence::InsertCallback(float atPosition, std::function<void()> callback) {
    if (!state_)
        return *this;
    const float at = Place(atPosition);
    // A callback has no length, but one placed past the end still extends the sequence to its
    // place.
    Add(*state_, {at, nullptr, std::move(callback)}, at);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    return InsertCallback(state_ ? state_->duration : 0.0f, std::move(callback));
}

Sequence& Sequence::OnComplete(std::function<void()> done) {
    if (state_)
        state_->done = std::move(done);
    return *this;
}

void Sequence::Kill() {
    if (!state_)
        return;
    state_->active = false;
    // The placed tweens are flagged too, so their own handles report inactive.
    for (auto& i : state_->items)
        if (i->tween)
            i->tween->active = false;
}

bool Sequence::IsActive() const {
    return state_ && state_->active;
}
float Sequence::duration() const {
    return state_ ? state_->duration : 0.0f;
}
float Sequence::elapsed() const {
    return state_ ? state_->elapsed : 0.0f;
}

namespace detail {

void AdvanceSequences(float dt) {
    auto list = Sequences(); // callbacks may start or kill sequences
    for (auto& s : list) {
        if (!s->active)
            continue;
        s->elapsed += dt > 0.0f ? dt : 0.0f;
        // Capped so that a long frame still brings the last items exactly to their end.
        const float now = std::min(s->elapsed, s->duration);
        try {
            // By index: a callback may place more in this sequence.
            for (size_t k = 0; k < s->items.size() && s->active; ++k) {
                // Items are sorted by place, so nothing after this one is due either.
                if (s->items[k]->at > now)
                    break;
                // Holds its own reference, as a callback that adds items may reallocate the
                // vector.
                const auto hold = s->items[k];
                auto& item = *hold;
                if (item.done)
                    continue;
                if (!item.tween) {
                    // Set before the call: an item inserted earlier in the order shifts this one
                    // to the next index, where the flag stops a second call.
                    item.done = true;
                    auto call = item.callback;
                    if (call)
                        call();
                    continue;
                }
                auto t = item.tween;
                if (!item.started) {
                    item.started = true;
                    if (t->getter) {
                        t->from = t->getter();
                        t->getter = nullptr;
                    }
                }
                // The tween gets time since its own place: at 1.5 with now 2 it receives 0.5.
                item.done = Drive(*t, now - item.at);
            }
            // Compared with the current duration, so a callback that added a later item keeps the
            // sequence running.
            if (s->active && s->elapsed >= s->duration) {
                s->active = false;
                if (s->done)
                    s->done();
            }
        } catch (const std::exception& ex) {
            s->active = false;
            Debug::LogError(std::string("Sequence failed: ") + ex.what());
        }
    }
    std::erase_if(Sequences(), [](const auto& s) { return !s->active; });
}

void ResetSequences() {
    for (auto& s : Sequences())
        s->active = false;
    Sequences().clear();
}

} // namespace detail

} // namespace Engine
