/*
 * Sets the contract for screen recording: an availability query, start and stop, and a started
 * flag that callers can also set.
 */
#pragma once

namespace Velmo::Core::NativeUtils {

class IScreenRecordBridge {
public:
    virtual ~IScreenRecordBridge() = default;
    virtual bool HasStart() const = 0;
    virtual void SetHasStart(bool value) = 0;
    virtual bool IsAvailable() = 0;
    virtual void Start() = 0;
    virtual void Stop() = 0;
};

} // namespace Velmo::Core::NativeUtils
