/*
 * Exercises four small UI helpers: date texts and Unix timestamps, a vertex-colour effect, asset
 * lookup by name, and a time controller that filters repeated values. The date helpers are called
 * as plain functions, while the effect and the controller live as components on engine objects.
 * The fixture therefore resets the runtime on both sides of a test, so no object reaches the next
 * one.
 */
#include <cmath>
#include <limits>
#include <memory>

#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/ui/VertexHelper.h"
#include "ui/AssetPacker.h"
#include "ui/SlicedGradient.h"
#include "ui/TimeController.h"
#include "ui/TimeUtils.h"

namespace {

using Engine::DateTime;

class SmallTools : public ::testing::Test {
protected:
    void SetUp() override { Engine::Runtime::Reset(); }
    void TearDown() override { Engine::Runtime::Reset(); }
};

TEST_F(SmallTools, DateTexts) {
    DateTime d;
    d.year = 2024;
    d.month = 3;
    d.day = 5;
    EXPECT_EQ(TimeUtils::ReFormatDateString(d), "03/05/2024");
    EXPECT_EQ(TimeUtils::ReFormatDateString1(d), "2024-03-05");
    // A three-digit year shows that month and day are padded to two digits but the year is not
    // padded at all.
    d.year = 987;
    d.month = 11;
    d.day = 23;
    EXPECT_EQ(TimeUtils::ReFormatDateString(d), "11/23/987");
    EXPECT_EQ(TimeUtils::ReFormatDateString1(d), "987-11-23");
}

TEST_F(SmallTools, UnixTimestampsBothWays) {
    DateTime d;
    d.second = 1;
    d.millisecond = 900;
    EXPECT_EQ(TimeUtils::ConvertToUnixTimestamp(d), 1.0);
    // This is half a second before the epoch, -0.5; cutting the fraction off would give 0 instead
    // of -1.
    d = DateTime{1969, 12, 31, 23, 59, 59, 500};
    EXPECT_EQ(TimeUtils::ConvertToUnixTimestamp(d), -1.0) << "rounded down, also before the epoch";

    // A fraction becomes milliseconds (.25 gives 250). NaN falls back to the epoch, and values
    // beyond the calendar stop at its first or last moment.
    const struct {
        double timestamp;
        DateTime date;
    } rows[] = {
        {0.0, {1970, 1, 1, 0, 0, 0, 0}},
        {1709596800.25, {2024, 3, 5, 0, 0, 0, 250}},
        {951782400.0 + 86399.0, {2000, 2, 29, 23, 59, 59, 0}}, // a leap day
        {-86400.0, {1969, 12, 31, 0, 0, 0, 0}},
        {std::numeric_limits<double>::quiet_NaN(), {1970, 1, 1, 0, 0, 0, 0}},
        {1e300, {9999, 12, 31, 23, 59, 59, 999}},
        {-1e300, {1, 1, 1, 0, 0, 0, 0}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.timestamp);
        DateTime got = TimeUtils::ConvertFromUnixTimestamp(row.timestamp);
        EXPECT_EQ(got.year, row.date.year);
        EXPECT_EQ(got.month, row.date.month);
        EXPECT_EQ(got.day, row.date.day);
        EXPECT_EQ(got.hour, row.date.hour);
        EXPECT_EQ(got.minute, row.date.minute);
        EXPECT_EQ(got.second, row.date.second);
        EXPECT_EQ(got.millisecond, row.date.millisecond);
        // NaN and the two clamped rows cannot make the round trip. The others come back without
        // their fraction, hence the floor: 1709596800.25 returns as 1709596800.
        if (std::isfinite(row.timestamp) && std::abs(row.timestamp) < 1e12) {
            EXPECT_EQ(TimeUtils::ConvertToUnixTimestamp(got), std::floor(row.timestamp));
        }
    }
}

TEST_F(SmallTools, SlicedGradientEncodesThePlaceInTheBounds) {
    auto* go = Engine::GameObject::Create("sliced");
    auto* effect = go->AddComponent<SlicedGradient>();
    Engine::VertexHelper vh;
    // The differing alphas show that the effect keeps that channel, while the 9s must be
    // overwritten.
    vh.AddVert({{-50, -20, 0}, {9, 9, 9, 77}});
    vh.AddVert({{-50, 20, 0}, {9, 9, 9, 78}});
    vh.AddVert({{50, 20, 0}, {9, 9, 9, 79}});
    vh.AddVert({{0, 0, 0}, {9, 9, 9, 80}});
    effect->ModifyMesh(vh);
    const auto& v = vh.vertices();
    EXPECT_EQ(v[0].color, (Engine::Color32{0, 0, 0, 77}));
    EXPECT_EQ(v[1].color, (Engine::Color32{0, 255, 0, 78}));
    EXPECT_EQ(v[2].color, (Engine::Color32{255, 255, 0, 79})) << "top right";
    // Red is the place across the width and green the place up the height: (0 + 50) / 100 × 255 =
    // 127.5, cut to 127.
    EXPECT_EQ(v[3].color, (Engine::Color32{127, 127, 0, 80})) << "truncated";

    // Equal corners would mean dividing by a size of 0.
    Engine::VertexHelper flat; // no width and no height: every vertex at the start
    flat.AddVert({{5, 5, 0}, {9, 9, 9, 1}});
    flat.AddVert({{5, 5, 0}, {9, 9, 9, 2}});
    effect->ModifyMesh(flat);
    EXPECT_EQ(flat.vertices()[1].color, (Engine::Color32{0, 0, 0, 2}));

    effect->SetEnabled(false);
    Engine::VertexHelper off({{{1, 1, 0}, {9, 9, 9, 9}}, {{2, 2, 0}, {9, 9, 9, 9}}});
    effect->ModifyMesh(off);
    EXPECT_EQ(off.vertices()[1].color, (Engine::Color32{9, 9, 9, 9}));
}

TEST_F(SmallTools, AssetPackerFindsByNameAndKind) {
    auto* texture = Engine::Asset::Adopt(std::make_unique<AssetPacker>("coin"));
    auto* sprite = Engine::Asset::Adopt(
        std::make_unique<Engine::Sprite>("coin", nullptr, Engine::RectInt{}, Engine::float2{0.5f, 0.5f}));
    auto* gone = Engine::Asset::Adopt(std::make_unique<AssetPacker>("gem"));
    auto* gem = Engine::Asset::Adopt(
        std::make_unique<Engine::Sprite>("gem", nullptr, Engine::RectInt{}, Engine::float2{0.5f, 0.5f}));
    AssetPacker packer("icons");
    // Order matters, as the search takes the first live entry of a name. The null and the released
    // "gem" must be passed over, or the sprite "gem" behind them would not be found.
    packer.assets = {nullptr, gone, texture, sprite, gem};
    Engine::Asset::Release(gone);
    EXPECT_EQ(packer.GetAsset("coin"), texture);
    EXPECT_EQ(packer.GetSprite("coin"), nullptr) << "the first of that name is not a sprite";
    EXPECT_EQ(packer.GetSprite("gem"), gem);
    EXPECT_EQ(packer.GetAsset("star"), nullptr);
}

// Counts the calls that get past the base class's filter, through the hook it offers to
// subclasses.
class RecordingTime : public TimeController {
public:
    int calls = 0;

protected:
    void OnUpdateTime(float) override { ++calls; }
};

TEST_F(SmallTools, TimeControllerHandsOnOnlyNewValues) {
    auto* t = Engine::GameObject::Create("time")->AddComponent<RecordingTime>();
    t->UpdateTime(0.5f);
    t->UpdateTime(0.5f);
    // Going back to 0 is a change like any other, so it counts: 0.5 and 0 make two calls, and the
    // repeated 0.5 none.
    t->UpdateTime(0.0f);
    EXPECT_EQ(t->calls, 2);
    EXPECT_EQ(t->time01, 0.0f);
    EXPECT_EQ(t->maxPlayTime, 30.0f);
}

} // namespace
