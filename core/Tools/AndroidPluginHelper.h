#pragma once

// Calls into the app's Android activity.

#include <string>

struct AndroidPluginHelper {
    // The current activity, fetched once from the player class's "currentActivity".
    static const std::string& AndroidObj();
    // The app goes to the background (the activity's "BackToHome").
    static void BackToHome();
};
