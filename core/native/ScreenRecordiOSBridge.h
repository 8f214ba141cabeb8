/*
 * A bridge that records nothing: it reports recording as unavailable, and Start and Stop only
 * switch the flag that HasStart returns.
 */
#pragma once

#include "core/native/IScreenRecordBridge.h"

namespace Velmo::Core::NativeUtils {

class ScreenRecordiOSBridge final : public IScreenRecordBridge {
public:
    bool HasStart() const override { return hasStart_; }
    void SetHasStart(bool value) override { hasStart_ = value; }
    bool IsAvailable() override;
    void Start() override;
    void Stop() override;

private:
    bool hasStart_ = false;
};

} // namespace Velmo::Core::NativeUtils
