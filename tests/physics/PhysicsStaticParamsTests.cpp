/*
 * Checks how the static physics parameters are written to text with ParamsToString and read back
 * with LogToParams. The values belong to the class, not to an object, so the tests share one set
 * and a change made in one would reach the next; the fixture puts the defaults back after each.
 * The cases cover member order and number format, the round trip, members that are skipped, and
 * bad text, which must throw PhysicsParamsError and leave the values as they were.
 */
#include <gtest/gtest.h>

#include <string>

#include "physics/PhysicsStaticParams.h"
#include "platform/engine/Debug.h"

using namespace Voru::Core::Physics;
using P = PhysicsStaticParams;

namespace {

class PhysicsStaticParamsTest : public ::testing::Test {
protected:
    void TearDown() override { P::ResetToDefaults(); }
};

TEST_F(PhysicsStaticParamsTest, TextFormListsEveryFieldInOrderWithShortestFloats) {
    std::string text = P::ParamsToString();
    // rfind with start 0 can match only at the front, so this is a prefix test.
    EXPECT_EQ(text.rfind("{\n  \"PhysicsVersion\": 0,\n  \"SplitChalkCaCo\": 0,\n  \"BaseForceValue\": 0,\n"
                         "  \"MaxDeviationAngle\": 10.0,\n",
                         0),
              0u)
        << text.substr(0, 200);
    EXPECT_NE(text.find("\"PhyInterval\": 0.02,"), std::string::npos);
    // Floats use the fewest digits that still read back to the same value, and whole ones keep a
    // trailing .0, as in 10.0.
    EXPECT_NE(text.find("\"BallRadius\": 0.031307694,"), std::string::npos);
    EXPECT_NE(text.find("\"g\": 0.02066097,"), std::string::npos);
    EXPECT_NE(text.find("\"NeedFoulBlackAddScore\": false,"), std::string::npos);
    EXPECT_NE(text.find("\"TrajectoryHitBoardCount\": [\n    1.0,"), std::string::npos);
    // The expected tail is 31 characters long, so it pins the last member and shows that no comma
    // follows it.
    EXPECT_EQ(text.substr(text.size() - 31), "\"AIDeviationAngleLower\": 60.0\n}");
    // Members appear in declaration order: spot-check a few neighbours.
    EXPECT_LT(text.find("\"strikePowerMax\""), text.find("\"rolldrag\""));
    EXPECT_LT(text.find("\"OriPhysicsBallRadius\""), text.find("\"PhyBallRadiusShrink\""));
    EXPECT_LT(text.find("\"DeviationSwitch\""), text.find("\"PocketBounciness\""));
}

TEST_F(PhysicsStaticParamsTest, RoundTripRestoresIntsAndFloatsButNotFlagOrArray) {
    P::PhysicsVersion = 1;
    P::BaseForceValue = 2600;
    P::rolldrag = 0.007f;
    P::rollMinusFactor = 0.0007589744f;
    P::BallRadius = 0.03429f;
    P::NeedFoulBlackAddScore = true;
    P::TrajectoryHitBoardCount[3] = 7.0f;
    const std::string text = P::ParamsToString();

    P::ResetToDefaults();
    P::NeedFoulBlackAddScore = false;
    // Differs from the 7.0 in the text, so an unwanted write would show.
    P::TrajectoryHitBoardCount[3] = 2.0f;
    {
        Engine::Debug::Capture quiet;
        P::LogToParams(text);
    }
    EXPECT_EQ(P::PhysicsVersion, 1);
    EXPECT_EQ(P::BaseForceValue, 2600);
    EXPECT_EQ(P::rolldrag, 0.007f);
    EXPECT_EQ(P::rollMinusFactor, 0.0007589744f);
    EXPECT_EQ(P::BallRadius, 0.03429f);
    // The flag and the array keep their values whatever the text says.
    EXPECT_FALSE(P::NeedFoulBlackAddScore);
    EXPECT_EQ(P::TrajectoryHitBoardCount[3], 2.0f);
    // The whole text reads back to itself.
    P::NeedFoulBlackAddScore = true;
    // LogToParams left these two at false and 2.0, so they are set by hand before the texts can
    // match.
    P::TrajectoryHitBoardCount[3] = 7.0f;
    EXPECT_EQ(P::ParamsToString(), text);
}

TEST_F(PhysicsStaticParamsTest, ConstantsAndUnknownMembersAreIgnored) {
    Engine::Debug::Capture capture;
    P::LogToParams(R"({"g": 1, "BallMass": 3.0, "NoSuchField": "x", "BallRadius": 0.05})");
    EXPECT_EQ(P::g, 0.02066097f);
    EXPECT_EQ(P::BallMass, 1.0f);
    EXPECT_EQ(P::BallRadius, 0.05f);
    // Nothing is derived: r_2 and d_2 stay as they were.
    EXPECT_EQ(P::r_2, 0.000980172f);
    // The new radius squared would be 0.0025, but r_2 stays at the square of the default
    // 0.031307694 and d_2 at four times that.
    EXPECT_EQ(P::d_2, 0.003920688f);
}

TEST_F(PhysicsStaticParamsTest, EmptyObjectChangesNothingButIsLogged) {
    const std::string before = P::ParamsToString();
    Engine::Debug::Capture capture;
    P::LogToParams("{}");
    EXPECT_TRUE(capture.Contains("Replay params : {}"));
    EXPECT_EQ(P::ParamsToString(), before);
}

TEST_F(PhysicsStaticParamsTest, BadTextChangesNothingAndNamesTheMember) {
    const std::string before = P::ParamsToString();
    struct Case {
        const char* text;
        const char* mention;
    };
    // Three numeric cases break a type's limits: 1.5 is no integer, 3000000000 is above the 32-bit
    // maximum 2147483647, and 1e39 is above the largest float, about 3.4e38.
    const Case cases[] = {
        {"not json", "not valid JSON"},
        {"[1, 2]", "not a JSON object"},
        // A good member before the bad one must not be applied either.
        {R"({"rolldrag": 0.5, "slideFriction": "fast"})", "slideFriction"},
        {R"({"rolldrag": 0.5, "PhysicsVersion": 1.5})", "PhysicsVersion"},
        {R"({"rolldrag": 0.5, "BaseForceValue": 3000000000})", "BaseForceValue"},
        {R"({"rolldrag": 0.5, "miuBall": 1e39})", "1e39"},
        {R"({"rolldrag": 0.5, "miuBall": null})", "miuBall"},
        // Values that parse but break the step: playback divides by the step.
        {R"({"rolldrag": 0.5, "PhyInterval": 0})", "PhyInterval"},
        {R"({"rolldrag": 0.5, "PhyInterval": -0.02})", "PhyInterval"},
        {R"({"rolldrag": 0.5, "PhyInterval": 1e-30})", "PhyInterval"},
        {R"({"rolldrag": 0.5, "BallRadius": 0})", "BallRadius"},
        {R"({"rolldrag": 0.5, "miuBoundary": -1})", "miuBoundary"},
        {R"({"rolldrag": 0.5, "bounceEnergyLostBallLower": 2})", "bounceEnergyLostBallLower"},
    };
    for (const Case& c : cases) {
        Engine::Debug::Capture capture;
        try {
            P::LogToParams(c.text);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const PhysicsParamsError& e) {
            EXPECT_NE(std::string(e.what()).find(c.mention), std::string::npos) << e.what();
        }
        EXPECT_TRUE(capture.Contains(std::string("Replay params : ") + c.text));
        // Comparing the whole text shows that the good rolldrag of 0.5 was not applied before the
        // throw.
        EXPECT_EQ(P::ParamsToString(), before) << c.text;
    }
}

} // namespace
