#pragma once

// The settings asset: the section names and the paths of their JSON texts, read
// from the packaged resources at start-up ("VelmoSettings/VelmoSettings", a JSON text
// with the lists SettingsName and SettingsPath), read again through the content
// loader after an update, with server JSON laid over any section by the scripts.
// A module asks for its section by class and gets an object filled by field name
// from the highest-priority source: parsed server object, server JSON, parsed local
// object, local JSON. Parsed sections are cached until the next reload.
// Section JSON that does not parse or has a mistyped field gives none, with an
// error naming the section and field, and is not cached. Main thread only.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Setting/EditorSettingBase.h"
#include "core/Setting/IFileLoader.h"
#include "platform/engine/TypeName.h"
#include "platform/engine/TypeRegistry.h"

namespace Velmo::Setting {

class VelmoSetting {
public:
    static constexpr const char* NOT_INITIALIZED_ERROR =
        "VelmoSetting未初始化完成！请在适当的位置调用VelmoSetting.Init函数进行配置初始化！";
    static constexpr const char* RELOAD_ERROR =
        "[设置] 资源加载错误，请检查配置是否存在，以及打包路径是否包含External目录！";
    static constexpr const char* AssetResourcesRoot = "Assets/Resources/";
    static constexpr const char* PackagedAssetPath = "VelmoSettings/VelmoSettings";
    static constexpr const char* UpdatedAssetPath = "Assets/External/VelmoSettings/VelmoSettings";

    std::vector<std::string> SettingsPath;
    std::vector<std::string> SettingsName;
    std::map<std::string, std::shared_ptr<EditorSettingBase>> LocalSettings;
    std::map<std::string, std::shared_ptr<EditorSettingBase>> WebSettings;
    std::map<std::string, std::string> LocalSettingsJson;
    std::map<std::string, std::string> WebSettingsJson;

    // Loads the packaged asset and its sections' JSON; keeps the loader (observed).
    static void Init(IFileLoader* fileLoader);
    static bool Initialized();
    // The loaded asset; none (with the error) before Init.
    static VelmoSetting* Instance();
    // Reads the asset and the sections' JSON again through the loader; server JSON is dropped.
    static void ReLoadLocalSettingsAfterHotFix();
    // Forgets the asset and the loader (tests; a restart in place).
    static void Reset();

    template <typename T>
    std::shared_ptr<T> GetObjectSetting(const std::string& name) {
        return std::dynamic_pointer_cast<T>(GetSection(name, [] { return std::make_shared<T>(); }));
    }
    // Under "json_" + T's class name.
    template <typename T>
    std::shared_ptr<T> GetObjectSettingWithDefaultName() {
        return GetObjectSetting<T>("json_" + SimpleName(Engine::TypeName<T>()));
    }

    // Server JSON for a section; with a type (a registered section class's full
    // name) the section is parsed at once and replaces any cached server object.
    void SetWebSettings(const std::string& name, const std::string& json, const std::string& type = "");
    std::optional<std::string> GetJsonSetting(const std::string& name) const;

    // The section classes SetWebSettings may name.
    template <typename T>
    static void RegisterSection() {
        Sections().Register<T>("", Engine::TypeName<T>());
    }
    static Engine::TypeRegistry<EditorSettingBase>& Sections();

    static std::string SimpleName(const std::string& fullName);

private:
    using Factory = std::function<std::shared_ptr<EditorSettingBase>()>;
    std::shared_ptr<EditorSettingBase> GetSection(const std::string& name, const Factory& make);
    static std::shared_ptr<EditorSettingBase> Parse(const std::string& name, const std::string& json,
                                                    std::shared_ptr<EditorSettingBase> section);
    static std::unique_ptr<VelmoSetting> ReadAsset(const std::string& text, const std::string& where);
};

} // namespace Velmo::Setting
