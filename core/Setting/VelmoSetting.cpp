#include "core/Setting/VelmoSetting.h"

#include "core/VelmoCoreSetting.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Resources.h"

namespace Velmo::Setting {

namespace {

struct State {
    IFileLoader* fileLoader = nullptr;
    std::unique_ptr<VelmoSetting> instance;
    bool initialized = false;
};

State& Shared() {
    static auto* s = new State();
    return *s;
}

std::string WithoutResourcesRoot(const std::string& path) {
    const std::string root = VelmoSetting::AssetResourcesRoot;
    return path.compare(0, root.size(), root) == 0 ? path.substr(root.size()) : path;
}

} // namespace

Engine::TypeRegistry<EditorSettingBase>& VelmoSetting::Sections() {
    static auto* registry = [] {
        auto* r = new Engine::TypeRegistry<EditorSettingBase>();
        r->Register<Core::VelmoCoreSetting>("", Engine::TypeName<Core::VelmoCoreSetting>());
        return r;
    }();
    return *registry;
}

std::string VelmoSetting::SimpleName(const std::string& fullName) {
    const auto dot = fullName.rfind('.');
    return dot == std::string::npos ? fullName : fullName.substr(dot + 1);
}

std::unique_ptr<VelmoSetting> VelmoSetting::ReadAsset(const std::string& text, const std::string& where) {
    auto asset = std::make_unique<VelmoSetting>();
    try {
        const Engine::Json doc = Engine::JsonUtil::Parse(text, where);
        if (!doc.is_object())
            throw Engine::JsonError(where + " is not a JSON object");
        struct Lists {
            std::vector<std::string> SettingsName;
            std::vector<std::string> SettingsPath;
            static auto Members() {
                return std::make_tuple(Engine::Member("SettingsName", &Lists::SettingsName),
                                       Engine::Member("SettingsPath", &Lists::SettingsPath));
            }
        } lists;
        Engine::JsonMembers::Fill(lists, doc, where);
        if (lists.SettingsName.size() != lists.SettingsPath.size())
            throw Engine::JsonError(where + ": SettingsName has " + std::to_string(lists.SettingsName.size()) +
                                    " entries, SettingsPath " + std::to_string(lists.SettingsPath.size()));
        asset->SettingsName = std::move(lists.SettingsName);
        asset->SettingsPath = std::move(lists.SettingsPath);
    } catch (const Engine::JsonError& e) {
        Engine::Debug::LogError(std::string("[设置] ") + e.what());
        return nullptr;
    }
    return asset;
}

void VelmoSetting::Init(IFileLoader* fileLoader) {
    State& s = Shared();
    s.fileLoader = fileLoader;
    s.instance.reset();
    s.initialized = false;
    const auto text = Engine::Resources::LoadText(PackagedAssetPath);
    if (!text) {
        Engine::Debug::LogError(std::string("[设置] 资源加载错误: ") + PackagedAssetPath);
        return;
    }
    auto asset = ReadAsset(text->text, PackagedAssetPath);
    if (!asset)
        return;
    for (size_t i = 0; i < asset->SettingsName.size(); ++i) {
        const std::string path = WithoutResourcesRoot(asset->SettingsPath[i]);
        if (auto section = Engine::Resources::LoadText(path))
            asset->LocalSettingsJson[asset->SettingsName[i]] = section->text;
        else
            Engine::Debug::LogError("[设置] 资源加载错误: " + path);
    }
    s.instance = std::move(asset);
    s.initialized = true;
}

bool VelmoSetting::Initialized() {
    return Shared().initialized;
}

VelmoSetting* VelmoSetting::Instance() {
    State& s = Shared();
    if (!s.instance)
        Engine::Debug::LogError(NOT_INITIALIZED_ERROR);
    return s.instance.get();
}

void VelmoSetting::ReLoadLocalSettingsAfterHotFix() {
    State& s = Shared();
    std::optional<std::string> text;
    if (s.fileLoader)
        text = s.fileLoader->LoadOriginalAsset(UpdatedAssetPath);
    std::unique_ptr<VelmoSetting> asset = text ? ReadAsset(*text, UpdatedAssetPath) : nullptr;
    if (!asset) {
        Engine::Debug::LogError(RELOAD_ERROR);
        s.instance.reset();
        return;
    }
    for (size_t i = 0; i < asset->SettingsName.size(); ++i) {
        if (auto section = s.fileLoader->LoadOriginalAsset(asset->SettingsPath[i]))
            asset->LocalSettingsJson[asset->SettingsName[i]] = *section;
        else
            Engine::Debug::LogError("[设置] 资源加载错误: " + asset->SettingsPath[i]);
    }
    s.instance = std::move(asset);
}

void VelmoSetting::Reset() {
    State& s = Shared();
    s.fileLoader = nullptr;
    s.instance.reset();
    s.initialized = false;
}

std::shared_ptr<EditorSettingBase> VelmoSetting::Parse(const std::string& name, const std::string& json,
                                                       std::shared_ptr<EditorSettingBase> section) {
    try {
        section->FillFromJson(Engine::JsonUtil::Parse(json, name), name);
        return section;
    } catch (const Engine::JsonError& e) {
        Engine::Debug::LogError(std::string("[设置] ") + e.what());
        return nullptr;
    }
}

std::shared_ptr<EditorSettingBase> VelmoSetting::GetSection(const std::string& name, const Factory& make) {
    if (auto it = WebSettings.find(name); it != WebSettings.end())
        return it->second;
    if (auto it = WebSettingsJson.find(name); it != WebSettingsJson.end()) {
        auto section = Parse(name, it->second, make());
        if (section)
            WebSettings[name] = section;
        return section;
    }
    if (auto it = LocalSettings.find(name); it != LocalSettings.end())
        return it->second;
    if (auto it = LocalSettingsJson.find(name); it != LocalSettingsJson.end()) {
        auto section = Parse(name, it->second, make());
        if (section)
            LocalSettings[name] = section;
        return section;
    }
    return nullptr;
}

void VelmoSetting::SetWebSettings(const std::string& name, const std::string& json, const std::string& type) {
    WebSettingsJson[name] = json;
    if (type.empty())
        return;
    std::unique_ptr<EditorSettingBase> made = Sections().Create(type);
    if (!made) {
        Engine::Debug::LogError("[设置] " + type + " is not a settings section class; " + name + " reads none");
        WebSettings[name] = nullptr;
        return;
    }
    auto section = Parse(name, json, std::shared_ptr<EditorSettingBase>(std::move(made)));
    if (section)
        WebSettings[name] = section;
    else
        WebSettings.erase(name);
}

std::optional<std::string> VelmoSetting::GetJsonSetting(const std::string& name) const {
    if (auto it = WebSettingsJson.find(name); it != WebSettingsJson.end())
        return it->second;
    if (auto it = LocalSettingsJson.find(name); it != LocalSettingsJson.end())
        return it->second;
    return std::nullopt;
}

} // namespace Velmo::Setting
