#pragma once

// Paths and names of the content update: the built-in content folder, the writable
// content folder (DestPath), and the content-server roots with a rotating current
// server. Plain strings built by concatenation; only server roots are normalised (a
// trailing slash).

#include <string>
#include <vector>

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

    // Text form of the content variant in use (empty for the default variant).
    inline static std::string HotfixQualityStr;
    // "FileList" + i + ".csv".
    static std::string GetPackFileList(int i);
    // "PackManifest" for pack 0, else "PackManifest" + i.
    static std::string GetCustomPackManifest(int i);
    // root + "Pack/" + OS + quality + "/PV" + version + "/", with "Temp" + t + "/"
    // after it for a test pack (tempVersion > 0).
    static std::string GetPackOSPath(const std::string& root, const std::string& version, int tempVersion);

    // Back to the first use (tests).
    static void Reset();
};

} // namespace Velmo::Resources
