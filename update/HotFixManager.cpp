#include "update/HotFixManager.h"

namespace Velmo::Resources {

HotFixManager& HotFixManager::Instance() {
    static HotFixManager instance;
    return instance;
}

void HotFixManager::CheckHotfix(StateCallback callback, const std::string&, const std::string&, bool) {
    callback_ = std::move(callback);
    Report(HotfixState::None);
}

void HotFixManager::Report(HotfixState state) {
    IsHotfix = state == HotfixState::NeedDown;
    if (auto cb = callback_)
        cb(state);
}

void HotFixManager::RaiseError(HotfixErrorCode code, const std::string& message) {
    OnError.Invoke(code, message);
}

void HotFixManager::Reset() {
    callback_ = nullptr;
    OnError.Clear();
    AfterOnAssetLoadError = nullptr;
    IsHotfix = false;
    DownloadSize = 0.0;
    NeedDownAllSize = 0.0;
}

} // namespace Velmo::Resources
