#include "core/DebugHelper.h"

#include "platform/engine/DateTime.h"
#include "platform/engine/Debug.h"

std::string DebugHelper::Stamp(std::string_view text) {
    const Engine::DateTime now = Engine::DateTime::Now();
    std::string out = "[" + std::to_string(now.hour) + ":" + std::to_string(now.minute) + ":" +
                      std::to_string(now.second) + "." + std::to_string(now.millisecond) + "] ";
    out.append(text);
    return out;
}

void DebugHelper::LogText(int level, std::string_view text) {
    const std::string line = Stamp(text);
    if (level == 0)
        Engine::Debug::Log(line);
    else if (level == 1)
        Engine::Debug::LogWarning(line);
    else
        Engine::Debug::LogError(line);
}
