#include "core/Tools/AndroidPluginHelper.h"

#include "platform/native/AndroidPhone.h"

const std::string& AndroidPluginHelper::AndroidObj() {
    static const std::string activity = [] {
        Native::AndroidPhone::CurrentActivity();
        return std::string(Native::AndroidPhone::ACTIVITY);
    }();
    return activity;
}

void AndroidPluginHelper::BackToHome() {
    AndroidObj();
    Native::AndroidPhone::BackToHome();
}
