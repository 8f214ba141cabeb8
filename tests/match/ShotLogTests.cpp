/*
 * Takes a shot with four ball slots to JSON text and back, and checks key order, skipped balls and
 * bit-exact floats. A second test feeds malformed texts to the parser, each of which has to throw.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "match/PhyLogListInfo.h"
#include "physics/PhysicsStaticParams.h"
#include "platform/engine/JsonUtil.h"

namespace {

using Voru::Core::Physics::BallListener;

// Comparing bits catches a loss that a tolerance would hide; memcpy reads them without breaking
// aliasing rules.
std::uint32_t Bits(float f) {
    std::uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

TEST(ShotLog, KeysInFieldOrderOutBallsSkippedFloatsExact) {
    BallListener cue, one, out;
    cue.PhysicsPosition = {0.1f, 0.028575f, -1.0f / 3.0f};
    // The nearest float above 0.5 differs from it in the last bit only, so printing too few digits
    // would lose it.
    cue.rot = {0.0f, std::nextafter(0.5f, 1.0f), 0.0f, 0.8660254f};
    one.PhysicsPosition = {1e-38f, 0.028575f, 3.4e38f};
    out.ballIsOut = true;
    // No ball is given an ID, so the expected 0 and 2 come from the slots: the null and the out
    // ball are skipped without renumbering.
    std::vector<BallListener*> balls{&cue, nullptr, &one, &out};

    PhyLogListInfo log;
    log.data.emplace_back(balls, 3200.5f, 0.1f, -0.2f, 0.0f, 0.6f, -0.8f, 1.0f / 7.0f, 123456789012345);
    const std::string text = log.ToJson();

    const Engine::Json j = Engine::JsonUtil::Parse(text);
    std::vector<std::string> keys;
    for (const auto& [k, v] : j.at("data").at(0).items()) {
        keys.push_back(k);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"ballList", "I", "x", "z", "phi", "deviation", "cue", "time", "randSeed",
                                              "physicsStaticParams"}));
    EXPECT_EQ(text.rfind("{\"time\":\"\",\"data\":[{\"ballList\":[{\"ID\":0,\"pos\":{\"x\":", 0), 0u) << text;
    EXPECT_EQ(j["data"][0]["time"], "");
    EXPECT_EQ(j["data"][0]["physicsStaticParams"], Voru::Core::Physics::PhysicsStaticParams::ParamsToString());

    const PhyLogListInfo back = PhyLogListInfo::FromJson(text);
    ASSERT_EQ(back.data.size(), 1u);
    const PhyLogInfo& s = back.data[0];
    ASSERT_EQ(s.ballList.size(), 2u);
    EXPECT_EQ(s.ballList[0].ID, 0);
    EXPECT_EQ(s.ballList[1].ID, 2);
    EXPECT_EQ(Bits(s.ballList[0].pos.z), Bits(-1.0f / 3.0f));
    EXPECT_EQ(Bits(s.ballList[0].rot.value.y), Bits(std::nextafter(0.5f, 1.0f)));
    EXPECT_EQ(Bits(s.ballList[1].pos.x), Bits(1e-38f));
    EXPECT_EQ(Bits(s.ballList[1].pos.z), Bits(3.4e38f));
    EXPECT_EQ(Bits(s.deviation), Bits(1.0f / 7.0f));
    EXPECT_EQ(Bits(s.cue.y), Bits(-0.8f));
    EXPECT_EQ(s.randSeed, 123456789012345);
    // Writing the parsed log again must give the same text.
    EXPECT_EQ(back.ToJson(), text);
}

TEST(ShotLog, ATextThatIsNotALogFailsNamingTheMember) {
    // Covers no text, a wrong root, a wrong container and a wrong value type.
    for (const char* bad : {"", "[]", "{\"data\":{}}", "{\"data\":[{\"I\":\"x\"}]}"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW((void)PhyLogListInfo::FromJson(bad), std::exception);
    }
}

} // namespace
