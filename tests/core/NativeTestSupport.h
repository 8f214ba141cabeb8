/*
 * Gives the native tests a fixture that returns the static phone-side state to its defaults around
 * each test, with helpers to change the faked Java answers and to read back the arguments of
 * logged calls.
 */
#pragma once

// A registry on a fresh engine with the phone side reset: default Java answers, an
// empty call log and fresh bridges.

#include "core/native/NativeUtils.h"
#include "core/native/NativeUtilsListener.h"
#include "core/native/NotificationHelper.h"
#include "core/native/ScreenRecord.h"
#include "core/notification/AndroidNotificationSender.h"
#include "platform/native/AndroidNotificator.h"
#include "platform/native/AndroidPhone.h"
#include "platform/native/CallLog.h"
#include "platform/native/Device.h"
#include "tests/core/GameManagerTestSupport.h"

namespace CoreTest {

inline void ResetPhone() {
    Native::AndroidPhone::Reset();
    Native::AndroidNotificator::Reset();
    Native::CallLog::Clear();
    Native::Device::Reset();
    Velmo::Core::NativeUtils::NativeUtils::Reset();
    Velmo::Core::NativeUtils::NativeUtilsListener::Reset();
    // With a null bridge both helpers do nothing until their Init is called or a bridge is set.
    Velmo::Core::NativeUtils::ScreenRecord::SetBridge(nullptr);
    Velmo::Core::NativeUtils::NotificationHelper::SetBridge(nullptr);
    Velmo::Notification::AndroidNotificationSender::Reset();
}

class Phone : public Registry {
protected:
    void SetUp() override {
        Registry::SetUp();
        ResetPhone();
    }
    void TearDown() override {
        // Undoes SetUp in reverse, while the registry still stands.
        ResetPhone();
        Registry::TearDown();
    }
    static void Answer(const std::function<void(Native::AndroidPhone::Settings&)>& change) {
        // Edits a copy of the current settings, so answers changed earlier in the same test stay.
        auto s = Native::AndroidPhone::Get();
        change(s);
        Native::AndroidPhone::Set(s);
    }
    // One inner list per call, in the order of the log.
    static std::vector<std::vector<std::string>> ArgsOf(std::string_view method) {
        std::vector<std::vector<std::string>> out;
        for (const auto& c : Native::CallLog::CallsOf(method))
            out.push_back(c.args);
        return out;
    }
};

} // namespace CoreTest
