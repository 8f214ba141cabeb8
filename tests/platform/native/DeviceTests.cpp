/*
 * Checks the shared device facts, which Reset takes from the running machine and which Set and
 * Update replace. Replaced facts stay until the next Reset, so both tests begin with one.
 */
#include <gtest/gtest.h>

#include "platform/native/Device.h"

using Native::Device;
using Native::DeviceFacts;

TEST(Device, DefaultsDescribeThisLinuxMachine) {
    Device::Reset();
    const DeviceFacts f = Device::Facts();
    EXPECT_EQ(f.platform, 0);
    // rfind with position 0 tests for a prefix.
    EXPECT_EQ(f.operatingSystem.rfind("Linux", 0), 0u) << f.operatingSystem;
    EXPECT_FALSE(f.deviceModel.empty());
    EXPECT_GE(f.processorCount, 1);
    EXPECT_GT(f.systemMemoryMB, 0);
    EXPECT_LT(f.batteryLevel, 0.0f); // no battery reported
    EXPECT_EQ(f.standardUtcOffsetSeconds % 60, 0);
}

TEST(Device, TestsSetAnyFactAndResetRestoresTheMachine) {
    Device::Reset();
    // A copy, so it still holds the machine's values after Set.
    const DeviceFacts machine = Device::Facts();
    DeviceFacts phone;
    phone.platform = 1;
    phone.deviceModel = "iPhone12,3";
    Device::Set(phone);
    EXPECT_EQ(Device::Facts().deviceModel, "iPhone12,3");
    // Update edits the current facts in place: the platform set above stays 1.
    Device::Update([](DeviceFacts& f) { f.batteryLevel = 0.555f; });
    EXPECT_EQ(Device::Facts().platform, 1);
    EXPECT_FLOAT_EQ(Device::Facts().batteryLevel, 0.555f);
    Device::Reset();
    EXPECT_EQ(Device::Facts().deviceModel, machine.deviceModel);
}
