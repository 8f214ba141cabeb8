#pragma once

// Paths and names of the content update: the built-in content folder, the writable
// content folder (DestPath), and the content-server roots with a rotating current
// server. Plain strings built by concatenation; only server roots are normalised (a
// trailing slash).

#include <string>
#include <vector>

#include "resources/GraphicsQuality.h"
#include "resources/HotfixVersion.h"

namespace Velmo::Resources {

struct PathConst {
    static constexpr const char* FileListName = "FileList.csv";
    static constexpr const char* LowFileListName = "LowFileList.csv";
    static constexpr const char* FileListShortName = "FileList";
    static constexpr const char* LowFileListShortName = "LowFileList";
    static constexpr const char* AllFileListName = "AllFileList.csv";
    static constexpr const char* CopyFileListName = "CopyFileList.csv";
    static constexpr const char* LowCopyFileListName = "LowCopyFileList.csv";
    static constexpr const char* PacksFileListName = "PackFileList.csv";
    static constexpr const char* PacksManifestName = "PackManifest";
    static constexpr const char* AssetBundlePath = "AssetBundle/";
    static constexpr const char* ManifestName = "Manifest";
    static constexpr const char* OSDir = "Android";
    static constexpr bool IsAndroid = true;
    static constexpr bool IsiOS = false;

    // The built-in content's platform folder: <content>/Android/.
    static std::string SourceOSPath();
    static std::string SourceOSUrl() { return SourceOSPath(); }
    // The writable content folder: <persistent data>/Resources/.
    static std::string DestPath();
    static std::string DestUrl();

    // Content-server roots; initially one empty root.
    inline static std::vector<std::string> ServerUrlArr{""};
    inline static int _serverIndex = 0;

    // Every entry through CheckAndFixPathRoot; the current index stays.
    static void SetServerRootUrls(std::vector<std::string> urls);
    // An empty root stays empty; otherwise a "/" is appended unless it ends in '/' or '\'.
    static std::string CheckAndFixPathRoot(const std::string& path);
    // Moves the current index by offset (wrapping round) and returns that root. An
    // empty list gives the empty root.
    static std::string GetServerRootUrl(int offset);
    static bool CheckIsManifest(const std::string& name);

    // The content variant in use and its text form (empty for the default variant).
    inline static AssetBuilder::GraphicsQuality HotfixQuality = AssetBuilder::GraphicsQuality::Default;
    inline static std::string HotfixQualityStr;
    static void SetGraphQuality(AssetBuilder::GraphicsQuality q);
    // The installed app's version.
    static HotfixVersion AppVer();

    // Server layout of the content update (root: a server root with its slash, or
    // empty for a path relative to the current server):
    //   root + "Hotfix/" + OS + quality + "/LV" + a.b + "/" + ("Temp" when isTemp) + "Version.csv"
    static std::string GetHotVersionPath(const std::string& root, const HotfixVersion& version, bool isTemp);
    //   root + "Hotfix/" + OS + quality + "/LV" + a.b + "/"
    static std::string GetHotfixOSBuildPath(const std::string& root, const HotfixVersion& buildV);
    //   the same + "AssetBundle/": the content files of every version of the build line
    static std::string GetHotfixOSBundlePath(const std::string& root, const HotfixVersion& buildV);
    //   root + "Hotfix/" + OS + the given quality's text + "/LV" + a.b + "/" + a.b.c + "/"
    static std::string GetHotfixOSVersionPath(const std::string& root, const HotfixVersion& hotV,
                                              AssetBuilder::GraphicsQuality quality);
    // "FileList" + i + ".csv".
    static std::string GetPackFileList(int i);
    // "LowFileList" + i + ".csv".
    static std::string GetLowPackFileList(int i);
    // "PackManifest" for pack 0, else "PackManifest" + i.
    static std::string GetCustomPackManifest(int i);
    // root + "Pack/" + OS + quality + "/PV" + version + "/", with "Temp" + t + "/"
    // after it for a test pack (tempVersion > 0).
    static std::string GetPackOSPath(const std::string& root, const std::string& version, int tempVersion);

    // Back to the first use (tests).
    static void Reset();
};

} // namespace Velmo::Resources
