#pragma once

// The debug facade the code calls; in this configuration every operation does nothing.

#include <string>

#include "core/SingletonBase.h"
#include "platform/engine/Color.h"

class DebugUtils : public Velmo::Core::SingletonBase<DebugUtils> {
public:
    void InitDebugPanel() {}
    void Log(const std::string&) {}
    void Log(const std::string&, const Engine::Color&) {}
    void ShowClearLuaButton(bool) {}
    void ShowLogText(bool) {}
};
