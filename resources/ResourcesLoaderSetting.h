#pragma once

// The resource loaders' settings section: the content-server roots per environment,
// the pack version and the download options. Start-up reads the production roots.

#include <string>
#include <tuple>
#include <vector>

#include "core/Setting/EditorSettingBase.h"

namespace Velmo::Resources {

class ResourcesLoaderSetting : public Setting::SettingSection<ResourcesLoaderSetting> {
public:
    std::string GetName() const override { return "资源加载设置"; }

    std::vector<std::string> ProductionHotfixPaths;
    std::vector<std::string> TestHotfixPaths;
    int PackVersion = 0;
    int MaxDownloadCount = 5;
    float DownloadTimeout = 30.0f;
    std::string TestSpeedFileName = "Hotfix/test.txt";

    static auto Members() {
        return std::make_tuple(Engine::Member("ProductionHotfixPaths", &ResourcesLoaderSetting::ProductionHotfixPaths),
                               Engine::Member("TestHotfixPaths", &ResourcesLoaderSetting::TestHotfixPaths),
                               Engine::Member("PackVersion", &ResourcesLoaderSetting::PackVersion),
                               Engine::Member("MaxDownloadCount", &ResourcesLoaderSetting::MaxDownloadCount),
                               Engine::Member("DownloadTimeout", &ResourcesLoaderSetting::DownloadTimeout),
                               Engine::Member("TestSpeedFileName", &ResourcesLoaderSetting::TestSpeedFileName));
    }
};

} // namespace Velmo::Resources
