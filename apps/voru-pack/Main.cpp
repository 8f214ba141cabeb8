// voru-pack: packs content into asset containers, a manifest and a file list.
//   voru-pack <description.json> <content-dir> <out-dir> [--keys <file>] [--prune]
// The keys file holds up to 16 lines, the key text of slot 0, 1, ...; without it the
// settings section's keys (all empty by default) are used. --prune removes the other
// files of out-dir afterwards (outputs of earlier content, named by their checksums).
// Exit 0 done, 1 failure, 2 usage.

#include <filesystem>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "apps/voru-pack/Packer.h"
#include "platform/engine/Files.h"
#include "resources/PathConst.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::vector<std::string> positional;
    std::string keysFile;
    bool prune = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--keys" && i + 1 < args.size())
            keysFile = args[++i];
        else if (args[i] == "--prune")
            prune = true;
        else if (args[i].rfind("--", 0) == 0) {
            std::cerr << "voru-pack: unknown option " << args[i] << "\n";
            return 2;
        } else
            positional.push_back(args[i]);
    }
    if (positional.size() != 3) {
        std::cerr << "usage: voru-pack <description.json> <content-dir> <out-dir> [--keys <file>] [--prune]\n";
        return 2;
    }
    try {
        std::vector<std::string> keys;
        if (!keysFile.empty()) {
            std::istringstream lines(Engine::Files::ReadGuarded(keysFile, 1 << 20));
            for (std::string line; std::getline(lines, line);)
                keys.push_back(line);
            if (keys.size() > Velmo::AssetBuilder::AssetBuilderSetting::KeyCount) {
                std::cerr << "voru-pack: the keys file holds more than 16 keys\n";
                return 2;
            }
        }
        const auto setting = Velmo::AssetBuilder::AssetBuilderSetting::Current();
        const auto keyChars = setting.GetKeyChars(keysFile.empty() ? nullptr : &keys);
        const auto description = VoruPack::PackDescription::FromJson(Engine::Files::ReadGuarded(positional[0]));
        const auto result = VoruPack::Packer::Pack(description, positional[1], positional[2], keyChars);
        if (prune) {
            std::set<std::string> written{Velmo::Resources::PathConst::FileListName,
                                          Velmo::Resources::PathConst::CopyFileListName};
            for (auto [id, row] : result.fileList)
                written.insert(row->BundleName);
            for (const auto& e : std::filesystem::directory_iterator(positional[2]))
                if (e.is_regular_file() && !written.count(e.path().filename().string()))
                    std::filesystem::remove(e.path());
        }
        std::cout << "voru-pack: " << description.containers.size() << " containers, " << result.fileList.Count()
                  << " file-list rows\n";
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "voru-pack: " << e.what() << "\n";
        return 1;
    }
}
