#pragma once

// Screen recording by the app's Java code. Init makes a new Android bridge (each
// call replaces it); without one every operation does nothing (IsAvailable false).
// A failing start or stop is logged as a warning "录屏出错 " + the message; the
// recording counts as started only after a start that did not fail. Main thread.

#include <memory>
#include <string>

#include "core/native/IScreenRecordBridge.h"

namespace Velmo::Core::NativeUtils {

class ScreenRecord {
public:
    static constexpr const char* ERROR_PREFIX = "录屏出错 ";

    static ScreenRecord& Instance();

    static void Init();
    static bool IsAvailable();
    static void Start();
    static void Stop();
    static void SetSaveFileNamePrefix(const std::string& prefix);
    static void SetScreenRecordSaveTips(const std::string& tilte, const std::string& content, const std::string& del,
                                        const std::string& share);
    static void SetScreenRecordShareTitle(const std::string& tilte);

    static IScreenRecordBridge* Bridge() { return _bridge.get(); }
    static void SetBridge(std::unique_ptr<IScreenRecordBridge> bridge) { _bridge = std::move(bridge); }

private:
    inline static std::unique_ptr<IScreenRecordBridge> _bridge;
};

} // namespace Velmo::Core::NativeUtils
