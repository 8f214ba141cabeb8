/*
 * Turns a settings path under EXTERNAL_ROOT into a JSON file name below the installed content and
 * returns that file's text, or none.
 */
#include "update/SettingFileLoader.h"

#include "platform/engine/Debug.h"
#include "platform/engine/Files.h"
#include "resources/PathConst.h"

std::optional<std::string> SettingFileLoader::LoadOriginalAsset(const std::string& path) {
    const std::string root = EXTERNAL_ROOT;
    if (path.compare(0, root.size(), root) != 0)
        return std::nullopt;
    // "Assets/External/a/b" becomes "External/a/b.json"; the name is checked before it is
    // resolved, so a refused one never gets to the read.
    const std::string rest = "External/" + path.substr(root.size()) + ".json";
    std::string why;
    if (!Engine::Files::IsValidName(rest, Engine::Files::NameForm::RelativePath, &why)) {
        Engine::Debug::LogWarning("[设置] " + path + ": " + why);
        return std::nullopt;
    }
    try {
        return Engine::Files::ReadGuarded(Engine::Files::Resolve(Velmo::Resources::PathConst::DestPath(), rest,
                                                                 Engine::Files::NameForm::RelativePath));
    } catch (const Engine::FileError&) {
        return std::nullopt;
    }
}
