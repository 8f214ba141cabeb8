/*
 * Checks the animation sync helpers, components whose fields are meant to be keyed and which copy
 * them onto a text, slider, material or transform as frames run. A typical test builds a
 * GameObject, adds the target component and the helper, sets the fields, and runs a frame before
 * reading the target. The path mapping and the composite formatter are also called directly. The
 * engine runtime is global state, so the fixture resets it before and after each test.
 */
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"
#include "ui/AnimationCountDownSyncHelper.h"
#include "ui/AnimationGraphicMatSyncHelper.h"
#include "ui/AnimationNumberSyncHelper.h"
#include "ui/AnimationPathSyncHelper.h"
#include "ui/AnimationSliderSyncHelper.h"
#include "ui/AnimationUpdater.h"
#include "ui/detail/CompositeFormat.h"

namespace {

using Engine::float3;
using Engine::GameObject;

class AnimationSync : public ::testing::Test {
protected:
    void SetUp() override { Engine::Runtime::Reset(); }
    void TearDown() override { Engine::Runtime::Reset(); }
    static void Frame() { Engine::Runtime::RunFrame(1.0f / 60.0f); }
};

// One row of the countdown table: the start in seconds, the four unit switches, the switch for
// unit letters, and the exact text expected.
struct CountDownCase {
    float start;
    bool day, hour, minute, second, fix;
    const char* text;
};

class CountDown : public AnimationSync, public ::testing::WithParamInterface<CountDownCase> {};

// The value is a percentage, so 50 leaves half of the start. The switches don't map one to one
// onto the printed parts: with day on, the text begins with day and hour even when showHour is
// off, and seconds stay out even when showSecond is on. Between hour and second the minute is
// filled in, so 3725 s gives 1:02:05. With minute alone the hour is dropped and not carried over,
// so 3725 s gives 2, not 62.
TEST_P(CountDown, TextBySwitches) {
    const CountDownCase& c = GetParam();
    GameObject* go = GameObject::Create("count");
    auto* text = go->AddComponent<Engine::Text>();
    auto* helper = go->AddComponent<AnimationCountDownSyncHelper>();
    helper->startCountDown = c.start;
    helper->value = 50.0f; // halfway to 0
    helper->showDay = c.day;
    helper->showHour = c.hour;
    helper->showMinute = c.minute;
    helper->showSecond = c.second;
    helper->hasFix = c.fix;
    Frame();
    EXPECT_EQ(text->text(), c.text);
}

// Halfway from 180 s: 90 s; from 180122 s: 90061 s = 1 d 1 h 1 min 1 s; from 7450: 3725 = 1 h 2 min 5 s.
INSTANTIATE_TEST_SUITE_P(Cases, CountDown,
                         ::testing::Values(CountDownCase{180, false, false, true, true, false, "1:30"},
                                           CountDownCase{180, false, false, true, true, true, "1m:30s"},
                                           CountDownCase{180122, true, false, true, false, false, "1,01:01"},
                                           CountDownCase{180122, true, true, true, true, true, "1d,01h:01m"},
                                           CountDownCase{180122, true, false, false, true, false, "1,01"},
                                           CountDownCase{180122, true, false, false, false, true, "1d,01h"},
                                           CountDownCase{7450, false, true, false, true, false, "1:02:05"},
                                           CountDownCase{7450, false, true, false, true, true, "1h:02m:05s"},
                                           CountDownCase{7450, false, true, true, false, false, "1:02"},
                                           CountDownCase{7450, false, false, true, false, false, "2"},
                                           CountDownCase{7450, false, false, false, false, true, "2m"}));

// The number lies value percent of the way to endNum: 50 % of 1000 gives 500.
TEST_F(AnimationSync, NumberAndSliderFollowTheKeyedValue) {
    GameObject* go = GameObject::Create("number");
    auto* text = go->AddComponent<Engine::Text>();
    auto* number = go->AddComponent<AnimationNumberSyncHelper>();
    number->endNum = 1000.0f;
    number->value = 50.0f;
    number->prefix = "x";
    Frame();
    EXPECT_EQ(text->text(), "x500");
    // A formatFix takes over from the prefix: the x is gone, and D4 pads 500 to 0500.
    number->formatFix = "{0:D4} pts {1}";
    Frame();
    EXPECT_EQ(text->text(), "0500 pts {1}"); // a placeholder without its argument stays
    // Converting a float that no int can hold is undefined behaviour in C++, so such values need
    // their own results: NaN counts as 0, and a value that is too large is held at the largest
    // int.
    number->value = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(number->Number(), 0);
    number->value = 1e30f;
    EXPECT_EQ(number->Number(), std::numeric_limits<int>::max());

    GameObject* sgo = GameObject::Create("slider");
    auto* slider = sgo->AddComponent<Engine::Slider>();
    slider->maxValue = 10.0f;
    auto* sync = sgo->AddComponent<AnimationSliderSyncHelper>();
    sync->endValue = 10.0f;
    // 25 % of endValue 10 is 2.5, which lies inside the slider's range because maxValue was set to
    // 10.
    sync->value = 25.0f;
    Frame();
    EXPECT_FLOAT_EQ(slider->value(), 2.5f);

    // Without a target, or disabled, nothing is written.
    GameObject* bare = GameObject::Create("bare");
    // There is no Text beside this helper, and the frame below has to get through without one.
    bare->AddComponent<AnimationNumberSyncHelper>();
    sync->value = 50.0f;
    // Had the helper still run, 50 % would have moved the slider to 5.
    sync->SetEnabled(false);
    Frame();
    EXPECT_FLOAT_EQ(slider->value(), 2.5f);
}

// Indexes pick from the arguments 7, u and -3. D pads the digits and leaves the sign out of the
// count, so -3 with D2 becomes -03. Doubled braces give a literal brace. What can't be resolved,
// such as index 9, a name, the format Q or a brace without its partner, is copied through
// unchanged.
TEST_F(AnimationSync, CompositeFormatReadsPlaceholders) {
    const UIDetail::FormatArg args[] = {7LL, std::string("u"), -3LL};
    const std::pair<const char*, const char*> rows[] = {
        {"{0}{1}", "7u"},
        {"{0:D3}|{2:D2}", "007|-03"},
        {"{0:00}", "07"},
        {"{{0}} {0}", "{0} 7"},
        {"{9}{x}{0:Q}", "{9}{x}{0:Q}"},
        {"{0", "{0"},
        {"}", "}"},
    };
    for (const auto& [format, expected] : rows)
        EXPECT_EQ(UIDetail::CompositeFormat(format, args), expected) << format;
}

// Writes its ticks into a shared log, so a test can see which helpers ran and in what order. The
// log pointer is used without a check and has to be set before the first frame.
class Recorder : public AnimationSyncBaseHelper {
public:
    std::vector<std::string>* log = nullptr;
    // Runs in the middle of the updater's pass, which lets a test change the set of helpers while
    // they are being ticked.
    std::function<void()> onUpdate;
    void OnUpdate() override {
        log->push_back(name() + ".update");
        if (onUpdate)
            onUpdate();
    }
    void OnLateUpdate() override { log->push_back(name() + ".late"); }
};

TEST_F(AnimationSync, UpdaterTicksInOrderAndSurvivesChanges) {
    std::vector<std::string> log;
    auto make = [&](const char* name) {
        auto* r = GameObject::Create(name)->AddComponent<Recorder>();
        r->log = &log;
        return r;
    };
    Recorder* a = make("a");
    Recorder* b = make("b");
    Recorder* c = make("c");
    ASSERT_EQ(AnimationUpdater::Instance()->updateList().size(), 3u);
    // a destroys b before b's turn in the same pass, so neither of b's ticks may appear. The
    // disabled c isn't ticked either, yet it stays listed, which leaves two entries.
    a->onUpdate = [&] { Engine::Object::DestroyImmediate(b->gameObject()); };
    c->SetEnabled(false);
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"a.update", "a.late"}));
    EXPECT_EQ(AnimationUpdater::Instance()->updateList().size(), 2u);

    AnimationUpdater* updater = AnimationUpdater::Instance();
    Engine::SceneManager::RegisterScene("next", [] {});
    // Loading the scene removes a as well, so its callback can't run again with the pointer to the
    // destroyed b.
    Engine::SceneManager::LoadScene("next");
    EXPECT_TRUE(updater->updateList().empty()) << "scene objects go, the updater stays";
    Frame();
    EXPECT_EQ(AnimationUpdater::Instance(), updater);
    Engine::Object::DestroyImmediate(updater->gameObject());
    EXPECT_EQ(AnimationUpdater::Existing(), nullptr);
}

TEST_F(AnimationSync, MaterialPropertiesFromTheSlots) {
    GameObject* go = GameObject::Create("glow");
    auto* image = go->AddComponent<Engine::Image>();
    image->material = std::make_shared<Engine::Material>("glow");
    image->material->SetColor("_Color", {0.1f, 0.2f, 0.3f, 1.0f});
    auto* sync = go->AddComponent<AnimationGraphicMatSyncHelper>();
    using T = AnimationMaterialPropertyType;
    // Entries give the type, the property name and the slot number. _Steps and _Power share
    // floatValue1: the int is cut from 3.75 to 3, the float stays 3.75. The alpha entry replaces w
    // alone, so _Color keeps its x of 0.1.
    sync->propertyList = {{T::IntValue, "_Steps", 1},  {T::FloatValue, "_Power", 1},   {T::AlphaValue, "_Color", 2},
                          {T::ColorValue, "_Tint", 0}, {T::VectorValue, "_Offset", 5}, {T::FloatValue, "_Outside", 9}};
    sync->floatValue1 = 3.75f;
    sync->floatValue2 = 0.5f;
    sync->vectorValue0 = {1.0f, 0.5f, 0.25f, 1.0f};
    sync->vectorValue5 = {4.0f, 5.0f, 6.0f, 7.0f};
    Frame();
    const Engine::Material& m = *image->material;
    EXPECT_EQ(m.GetFloat("_Steps"), 3.0f);
    EXPECT_EQ(m.GetFloat("_Power"), 3.75f);
    EXPECT_EQ(m.GetColor("_Color").x, 0.1f);
    EXPECT_EQ(m.GetColor("_Color").w, 0.5f);
    EXPECT_EQ(m.GetColor("_Tint").y, 0.5f);
    EXPECT_EQ(m.GetVector("_Offset").w, 7.0f);
    // Slot 9 still writes its property, with the value 0, so the material ends up having the
    // float.
    EXPECT_TRUE(m.HasFloat("_Outside"));
    EXPECT_EQ(m.GetFloat("_Outside"), 0.0f);
}

struct PathCase {
    AnimationPathSyncHelper::SourceDir dir;
    float scaleYX;
    float3 source;
    float3 expected;
};

class PathMapping : public AnimationSync, public ::testing::WithParamInterface<PathCase> {};

// Map works on a helper that belongs to no GameObject. It finds the place along the source path,
// takes the same place on the target path and adds the source's offset from its own path. For
// {150, 60, 0} the source path is at height 50, so the offset is 10; the target path there is at
// {75, 10, 2}, which gives {75, 20, 2}. With scaleYX 1 the offset shrinks with the path: 6 becomes
// 3.
TEST_P(PathMapping, TargetPoint) {
    const PathCase& c = GetParam();
    AnimationPathSyncHelper h;
    h.sourceDir = c.dir;
    h.scaleYX = c.scaleYX;
    using D = AnimationPathSyncHelper::SourceDir;
    if (c.dir == D::Right || c.dir == D::Left) {
        h.sourcePath = {{0, 0, 0}, {100, 0, 0}, {200, 100, 0}};
        h.targetPath = {{0, 0, 0}, {50, 10, 0}, {100, 10, 4}};
        // The mirrored path runs towards negative x while the target path stays as it is, so Left
        // must give the same result as Right.
        if (c.dir == D::Left)
            for (float3& p : h.sourcePath)
                p.x = -p.x;
    } else {
        h.sourcePath = {{0, 0, 0}, {0, 100, 0}};
        h.targetPath = {{0, 0, 0}, {20, 50, 0}};
    }
    const float3 r = h.Map(c.source);
    EXPECT_FLOAT_EQ(r.x, c.expected.x);
    EXPECT_FLOAT_EQ(r.y, c.expected.y);
    EXPECT_FLOAT_EQ(r.z, c.expected.z);
}

using D = AnimationPathSyncHelper::SourceDir;
INSTANTIATE_TEST_SUITE_P(
    Cases, PathMapping,
    ::testing::Values(PathCase{D::Right, 0, {-5, 3, 0}, {0, 0, 0}},     // before the first point: first target point
                      PathCase{D::Right, 0, {250, 3, 0}, {100, 10, 4}}, // past the last: last target point
                      PathCase{D::Right, 0, {50, 6, 0}, {25, 11, 0}},   // halfway, offset 6 kept
                      PathCase{D::Right, 1, {50, 6, 0}, {25, 8, 0}},    // offset scaled by 50/100
                      PathCase{D::Right, 0, {150, 60, 0}, {75, 20, 2}}, // second segment: offset 10 above its path
                      PathCase{D::Left, 0, {-50, 6, 0}, {25, 11, 0}},   // mirrored path, walked leftwards
                      PathCase{D::Up, 1, {4, 50, 0}, {12, 25, 0}}));    // vertical: offset 4 scaled by 50/100

TEST_F(AnimationSync, PathFollowsLateInTheFrame) {
    GameObject* src = GameObject::Create("src");
    GameObject* dst = GameObject::Create("dst");
    auto* h = GameObject::Create("sync")->AddComponent<AnimationPathSyncHelper>();
    h->sourceObj = src;
    h->targetObj = dst;
    h->sourcePath = {{0, 0, 0}, {100, 0, 0}};
    h->targetPath = {{0, 0, 0}, {0, 100, 0}};
    // Halfway along the source path maps to halfway along the target path, which runs upwards, so
    // x 50 becomes y 50.
    src->transform().SetLocalPosition({50, 0, 0});
    src->transform().SetLocalScale({2, 2, 1});
    Frame();
    EXPECT_FLOAT_EQ(dst->transform().localPosition().y, 50.0f);
    EXPECT_FLOAT_EQ(dst->transform().localScale().x, 2.0f);
    h->sourcePath.clear(); // an empty path passes the position through
    // With scale syncing off, the target keeps the 2 of the earlier frame although the source goes
    // to 3.
    h->syncScale = false;
    src->transform().SetLocalScale({3, 3, 1});
    Frame();
    EXPECT_FLOAT_EQ(dst->transform().localPosition().x, 50.0f);
    EXPECT_FLOAT_EQ(dst->transform().localScale().x, 2.0f);
}

} // namespace
