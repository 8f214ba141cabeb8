/*
 * Builds the record of one shot from the live balls and turns a match's list of such records into
 * JSON text and back. Both directions go by the Members() tuples, so a new field has to be added
 * there to be saved and read.
 */
#include "match/PhyLogInfo.h"

#include "match/PhyLogListInfo.h"
#include "physics/PhysicsStaticParams.h"
#include "platform/engine/JsonMembers.h"
#include "platform/engine/JsonUtil.h"

PhyLogInfo::PhyLogInfo(const std::vector<Voru::Core::Physics::BallListener*>& balls, float I_, float x_, float z_,
                       float phi_, float cue_x, float cue_y, float deviation_, std::int64_t rand, std::string time_)
    : I(I_), x(x_), z(z_), phi(phi_), deviation(deviation_), time(std::move(time_)), randSeed(rand),
      physicsStaticParams(Voru::Core::Physics::PhysicsStaticParams::ParamsToString()) {
    cue = {cue_x, cue_y};
    for (size_t i = 0; i < balls.size(); ++i) {
        const auto* b = balls[i];
        // The vector index is stored as the ID, so leaving out a ball does not renumber the rest:
        // with ball 1 out, the IDs are 0, 2, 3 and so on.
        if (b == nullptr || b->ballIsOut) {
            continue;
        }
        PhyLogBallInfo info;
        info.ID = static_cast<std::int32_t>(i);
        info.pos = {b->PhysicsPosition.x, b->PhysicsPosition.y, b->PhysicsPosition.z};
        info.rot.value = {b->rot.x, b->rot.y, b->rot.z, b->rot.w};
        ballList.push_back(info);
    }
}

std::string PhyLogListInfo::ToJson() const {
    return Engine::JsonUtil::Dump(Engine::JsonMembers::ToJson(*this));
}

PhyLogListInfo PhyLogListInfo::FromJson(std::string_view text) {
    PhyLogListInfo out;
    Engine::JsonMembers::Fill(out, Engine::JsonUtil::Parse(text, "shot log"), "shot log");
    return out;
}
