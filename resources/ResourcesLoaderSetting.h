#pragma once

// The resource loaders' settings section: the content-server path lists per
// environment, the pack version, the download speed test, the quality variants to
// fetch and the checks on downloaded containers. Several fields serve only the build
// tools. Start-up and the content update read the production paths.

#include <string>
#include <tuple>
#include <vector>

#include "core/Setting/EditorSettingBase.h"
#include "resources/GraphicsQuality.h"
#include "resources/HotfixCDNServerType.h"

namespace Velmo::Resources {

class ResourcesLoaderSetting : public Setting::SettingSection<ResourcesLoaderSetting> {
public:
    std::string GetName() const override { return "出包&热更配置"; }
    int GetOrder() const override { return -89; }

    // The build tools' version-code server (a private network host); not read at run time.
    std::string VersionCodeServerUrl = "http://10.0.0.10:8888";
    std::vector<std::string> TestHotfixPaths;
    std::vector<std::string> ProductionHotfixPaths;
    std::vector<std::string> DevHotfixPaths;
    std::vector<std::string> SandboxHotfixPaths;
    std::string PackVersion = "3.0.0";
    bool NeedTestSpeed = false;
    std::string TestSpeedFileName = "Hotfix/test.txt";
    bool UseStreamingAsset = false;
    bool ManualLoadManifest = false;
    AssetBuilder::GraphicsQuality GraphicsQualityLimit = AssetBuilder::GraphicsQuality::Unspecified;
    bool EnableHotfixGQualitys = false;
    bool EnableHotfixGQualitysOnBuild = true;
    bool ReCompressLZ4OnDownloadAb = false;
    bool CheckMD5OnDownloadAb = false;
    std::vector<std::string> CsvScriptableSourcePaths;
    std::string CsvScriptableTargetPath = "Assets/External/Csv/";

    // The production paths, whatever the environment.
    const std::vector<std::string>& GetHotfixPaths(HotfixCDNServerType) const { return ProductionHotfixPaths; }

    static auto Members() {
        using S = ResourcesLoaderSetting;
        return std::make_tuple(Engine::Member("VersionCodeServerUrl", &S::VersionCodeServerUrl),
                               Engine::Member("TestHotfixPaths", &S::TestHotfixPaths),
                               Engine::Member("ProductionHotfixPaths", &S::ProductionHotfixPaths),
                               Engine::Member("DevHotfixPaths", &S::DevHotfixPaths),
                               Engine::Member("SandboxHotfixPaths", &S::SandboxHotfixPaths),
                               Engine::Member("PackVersion", &S::PackVersion),
                               Engine::Member("NeedTestSpeed", &S::NeedTestSpeed),
                               Engine::Member("TestSpeedFileName", &S::TestSpeedFileName),
                               Engine::Member("UseStreamingAsset", &S::UseStreamingAsset),
                               Engine::Member("ManualLoadManifest", &S::ManualLoadManifest),
                               Engine::Member("GraphicsQualityLimit", &S::GraphicsQualityLimit),
                               Engine::Member("EnableHotfixGQualitys", &S::EnableHotfixGQualitys),
                               Engine::Member("EnableHotfixGQualitysOnBuild", &S::EnableHotfixGQualitysOnBuild),
                               Engine::Member("ReCompressLZ4OnDownloadAb", &S::ReCompressLZ4OnDownloadAb),
                               Engine::Member("CheckMD5OnDownloadAb", &S::CheckMD5OnDownloadAb),
                               Engine::Member("CsvScriptableSourcePaths", &S::CsvScriptableSourcePaths),
                               Engine::Member("CsvScriptableTargetPath", &S::CsvScriptableTargetPath));
    }
};

} // namespace Velmo::Resources
