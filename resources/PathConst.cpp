/*
 * Joins strings into folder and file names, over two pieces of shared static state: the server
 * roots with their current index, and the content variant with its text. GetHotfixOSBuildPath and
 * GetPackOSPath read the stored text, so SetGraphQuality has to come before paths for another
 * variant are built. GetHotVersionPath and GetHotfixOSBundlePath extend GetHotfixOSBuildPath, so a
 * change to its layout moves them too.
 */
#include "resources/PathConst.h"

#include "platform/engine/Application.h"
#include "platform/native/Device.h"
#include "resources/GraphicsQualityExtensions.h"

namespace Velmo::Resources {

std::string PathConst::SourceOSPath() {
    return Engine::Application::contentPath().string() + "/" + OSDir + "/";
}

std::string PathConst::DestPath() {
    return Engine::Application::persistentDataPath().string() + "/Resources/";
}

std::string PathConst::DestUrl() {
    return "file:///" + Engine::Application::persistentDataPath().string() + "/";
}

void PathConst::SetServerRootUrls(std::vector<std::string> urls) {
    for (auto& u : urls)
        u = CheckAndFixPathRoot(u);
    // The index may now lie past the end of a shorter list; GetServerRootUrl wraps it, so index 2
    // with two new roots and offset 0 gives root 0.
    ServerUrlArr = std::move(urls);
}

std::string PathConst::CheckAndFixPathRoot(const std::string& path) {
    // A slash added to an empty root would turn the relative paths built on it into absolute ones.
    if (path.empty() || path.back() == '/' || path.back() == '\\')
        return path;
    return path + "/";
}

std::string PathConst::GetServerRootUrl(int offset) {
    const int n = static_cast<int>(ServerUrlArr.size());
    if (n == 0)
        return {};
    // In 64 bits and wrapped to [0, n): a negative offset moves backwards.
    long long i = (static_cast<long long>(_serverIndex) + offset) % n;
    // The remainder keeps its sign in C++: index 0, offset -1 and three roots give -1, and adding
    // 3 picks root 2.
    if (i < 0)
        i += n;
    _serverIndex = static_cast<int>(i);
    return ServerUrlArr[static_cast<size_t>(_serverIndex)];
}

bool PathConst::CheckIsManifest(const std::string& name) {
    if (name.empty())
        return false;
    // Both are prefix tests, so "Manifest.csv" and "PackManifest3" pass, while a name with a
    // folder in front does not.
    return name.rfind(ManifestName, 0) == 0 || name.rfind(PacksManifestName, 0) == 0;
}

std::string PathConst::GetPackFileList(int i) {
    return std::string(FileListShortName) + std::to_string(i) + ".csv";
}

std::string PathConst::GetLowPackFileList(int i) {
    return std::string(LowFileListShortName) + std::to_string(i) + ".csv";
}

void PathConst::SetGraphQuality(AssetBuilder::GraphicsQuality q) {
    // Set both together: the path builders read only the text, so writing HotfixQuality alone
    // would leave them on the former variant.
    HotfixQuality = q;
    HotfixQualityStr = AssetBuilder::GraphicsQualityExtensions::ToQualityString(q);
}

HotfixVersion PathConst::AppVer() {
    return HotfixVersion(Native::Device::Facts().appVersion);
}

std::string PathConst::GetHotfixOSBuildPath(const std::string& root, const HotfixVersion& buildV) {
    return root + "Hotfix/" + OSDir + HotfixQualityStr + "/LV" + buildV.ToStringShort() + "/";
}

std::string PathConst::GetHotVersionPath(const std::string& root, const HotfixVersion& version, bool isTemp) {
    return GetHotfixOSBuildPath(root, version) + (isTemp ? "Temp" : "") + "Version.csv";
}

std::string PathConst::GetHotfixOSBundlePath(const std::string& root, const HotfixVersion& buildV) {
    return GetHotfixOSBuildPath(root, buildV) + AssetBundlePath;
}

// The variant comes from the argument, so paths of a variant not in use can be built: version
// 1.2.3 in the default one gives root + "Hotfix/Android/LV1.2/1.2.3/".
std::string PathConst::GetHotfixOSVersionPath(const std::string& root, const HotfixVersion& hotV,
                                              AssetBuilder::GraphicsQuality quality) {
    return root + "Hotfix/" + OSDir + AssetBuilder::GraphicsQualityExtensions::ToQualityString(quality) + "/LV" +
           hotV.ToStringShort() + "/" + hotV.ToString() + "/";
}

std::string PathConst::GetCustomPackManifest(int i) {
    return i == 0 ? std::string(PacksManifestName) : PacksManifestName + std::to_string(i);
}

std::string PathConst::GetPackOSPath(const std::string& root, const std::string& version, int tempVersion) {
    std::string path = root + "Pack/" + OSDir + HotfixQualityStr + "/PV" + version + "/";
    if (tempVersion > 0)
        path += "Temp" + std::to_string(tempVersion) + "/";
    return path;
}

void PathConst::Reset() {
    ServerUrlArr = {""};
    _serverIndex = 0;
    SetGraphQuality(AssetBuilder::GraphicsQuality::Default);
}

} // namespace Velmo::Resources
