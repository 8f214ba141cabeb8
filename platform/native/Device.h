#pragma once

// The device-facts provider: the one place the framework asks about the device.
// Headless it answers LinuxDefaults() (read once from this machine); tests and the
// phone stand-ins replace the facts with Set or Update. Main thread, but reads are
// safe from any thread.

#include <functional>

#include "platform/native/DeviceFacts.h"

namespace Native {

class Device {
public:
    static DeviceFacts Facts();
    static void Set(const DeviceFacts& facts);
    // Changes some facts in place: Device::Update([](DeviceFacts& f) { f.platform = 2; }).
    static void Update(const std::function<void(DeviceFacts&)>& change);
    // Back to LinuxDefaults().
    static void Reset();

    // This machine: kernel name and release, processor name, count and clock,
    // memory, machine id, time zone; no GPU, battery or sensors.
    static DeviceFacts LinuxDefaults();
};

} // namespace Native
