/*
 * Serialises the record through its Members() list; a field missing there is not written.
 */
#include "match/AiBattleInfo.h"

#include "platform/engine/JsonMembers.h"
#include "platform/engine/JsonUtil.h"

std::string AiBattleInfo::ToJson() const {
    return Engine::JsonUtil::Dump(Engine::JsonMembers::ToJson(*this));
}
