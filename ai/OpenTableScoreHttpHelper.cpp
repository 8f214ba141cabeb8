/*
 * Gathers the numbers of one break into an upload record, dumps it as JSON and posts it to the
 * break server, passing the outcome back through a callback.
 */
#include "ai/OpenTableScoreHttpHelper.h"

#include "ai/AIBattleHttpHelper.h"
#include "platform/engine/JsonMembers.h"

std::string OpenTableScoreHttpHelper::ToJson(const OpenTableScoreUploadData& data) {
    return Engine::JsonUtil::Dump(Engine::JsonMembers::ToJson(data));
}

void OpenTableScoreHttpHelper::UploadScoreRecord(int i, int x, int y, int phi, int cuex, int cuey, int deviation,
                                                 std::int64_t rand, int count, int scorep1, int scorew1, int scorep2,
                                                 int scorew2, const std::string& order,
                                                 std::function<void(bool, const std::string&)> resultCallback) {
    // Filled by name because the orders differ: phi comes before cuex in the arguments but after
    // CueY in the record, and a positional fill would swap these integers without an error.
    OpenTableScoreUploadData d;
    d.I = i;
    d.X = x;
    d.Y = y;
    d.Phi = phi;
    d.CueX = cuex;
    d.CueY = cuey;
    d.Deviation = deviation;
    d.RandSeed = rand;
    d.BallInPocketCount = count;
    d.ScoreBall2PocketSolid = scorep1;
    d.ScoreWhite2BallSolid = scorew1;
    d.ScoreBall2PocketStripe = scorep2;
    d.ScoreWhite2BallStripe = scorew2;
    d.BallOrder = order;
    // The lambda holds its own copy of the callback, so it stays valid after this method returns;
    // calling an empty std::function would throw.
    AIBattleHttpHelper::SendTestRequest(
        BreakServerUrl, "uploadControlData", ToJson(d),
        [resultCallback](bool success, const std::string& text) {
            if (resultCallback) {
                resultCallback(success, text);
            }
        },
        true);
}
