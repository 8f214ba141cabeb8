#include "update/UICheckHotfix.h"

#include <cmath>
#include <cstdio>

#include <filesystem>

#include "core/GameManager.h"
#include "core/texts/ResLanguageManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/PlayerPrefs.h"
#include "update/HotFixManager.h"

UICheckHotfix& UICheckHotfix::Instance() {
    static UICheckHotfix instance;
    return instance;
}

void UICheckHotfix::Hint(const std::string& key, int fontSize) {
    hintKey = key;
    hintText = ResLanguageManager::Instance()->GetStringByKey(key);
    if (fontSize > 0)
        hintFontSize = fontSize;
}

void UICheckHotfix::CheckInit() {
    panelState = 5;
    Hint("initializing", 48);
    progressVisible = false;
    sizeTextVisible = false;
}

void UICheckHotfix::CheckHotfix() {
    panelState = 2;
    Hint("check_update", 0);
    progressVisible = false;
    if (PageJump)
        PageJump("UICheckHotfix", "hotfix");
}

namespace {
// Megabytes of a kilobyte amount, cut (not rounded) to two decimals.
std::string Megabytes(double kb) {
    double mb = std::trunc(kb / 1024.0 * 100.0) / 100.0;
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", mb);
    std::string s = text;
    // Trailing zeros go, as the number's own text shows them.
    while (s.find('.') != std::string::npos && (s.back() == '0' || s.back() == '.')) {
        bool dot = s.back() == '.';
        s.pop_back();
        if (dot)
            break;
    }
    return s;
}
} // namespace

void UICheckHotfix::CheckComplte(Velmo::Resources::HotfixState state) {
    using Velmo::Resources::HotfixState;
    if (state == HotfixState::None || state == HotfixState::DownOver) {
        progressVisible = false;
    } else if (state == HotfixState::NeedDown) {
        progressVisible = true;
        Hint("downloading", 42);
        auto& m = Velmo::Resources::HotFixManager::Instance();
        sizeTextVisible = true;
        sizeText = "(" + Megabytes(m.DownloadSize) + "M/" + Megabytes(m.NeedDownAllSize) + "M)";
    }
}

void UICheckHotfix::ShowProgress(float value) {
    progressVisible = true;
    progress = value;
}

void UICheckHotfix::SelectServer() {
    panelState = 0;
    hintKey.clear();
    hintText = "Select server";
    hintFontSize = 48;
    serverType = Engine::PlayerPrefs::GetInt("api_server_type", 3);
    serverTypeStart = serverType;
    if (SetServerType)
        SetServerType(serverType);
    selectorVisible = true;
}

namespace {
// An empty text is -1; anything else must be a whole number in 0-65535.
bool ParsePort(const std::string& text, int& port) {
    if (text.empty()) {
        port = -1;
        return true;
    }
    if (text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    const int v = std::stoi(text);
    if (v > 65535)
        return false;
    port = v;
    return true;
}
} // namespace

void UICheckHotfix::OnClick(const std::string& button) {
    static const std::pair<const char*, int> kTypes[] = {
        {"Btn_Product", 0}, {"Btn_SandBox", 1}, {"Btn_Test", 2}, {"Btn_Dev", 3}};
    for (const auto& [name, type] : kTypes) {
        if (button == name) {
            serverType = type;
            if (SetServerType)
                SetServerType(type);
            return;
        }
    }
    if (button == "Btn_Confirm") {
        int port = -1;
        if (!ParsePort(portInput, port)) {
            Engine::Debug::LogWarning("[UICheckHotfix] port '" + portInput + "' is not a number from 0 to 65535");
            return;
        }
        if (SetGameServer)
            SetGameServer(addressInput, port);
        if (serverType != serverTypeStart) {
            Engine::PlayerPrefs::SetInt("api_server_type", serverType);
            Engine::PlayerPrefs::Save();
        }
        selectorVisible = false;
        if (ConfirmServer)
            ConfirmServer();
    } else if (button == "Btn_Skip") {
        Engine::PlayerPrefs::SetInt("newbee", 0);
    } else if (button == "Btn_ClearPrefs") {
        Engine::PlayerPrefs::DeleteAll();
        Engine::PlayerPrefs::Save();
        SelectServer();
    } else if (button == "Btn_ClearPrefs1") {
        const std::string hv = Engine::PlayerPrefs::GetString("hot_version");
        const std::string hvq = Engine::PlayerPrefs::GetString("hot_version_gq");
        const std::string guid = Engine::PlayerPrefs::GetString("build_guid");
        Engine::PlayerPrefs::DeleteAll();
        Engine::PlayerPrefs::SetString("hot_version", hv);
        Engine::PlayerPrefs::SetString("hot_version_gq", hvq);
        Engine::PlayerPrefs::SetString("build_guid", guid);
        Engine::PlayerPrefs::Save();
        SelectServer();
    } else if (button == "Btn_ClearCache") {
        Velmo::Core::GameManager::Instance()->DoActionInMainThread([] {
            Engine::PlayerPrefs::SetString("RecourcePackDownloadVersion", "");
            Engine::PlayerPrefs::SetString("RecourcePackDownloadStates", "{}");
            Engine::PlayerPrefs::SetString("build_guid", "0");
            Engine::PlayerPrefs::Save();
            DeleteInstalledFiles();
        });
    }
}

void UICheckHotfix::DeleteInstalledFiles() {
    const std::filesystem::path data = Engine::Application::persistentDataPath();
    for (const std::filesystem::path& folder : {data, data / "Resources"}) {
        Engine::Debug::Log("Cleaning " + folder.string());
        std::error_code ec;
        if (!std::filesystem::is_directory(folder, ec))
            continue;
        for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
            std::error_code fe;
            if (!entry.is_regular_file(fe))
                continue;
            if (!std::filesystem::remove(entry.path(), fe) && fe)
                Engine::Debug::LogWarning(entry.path().string() + ": " + fe.message());
        }
    }
}

void UICheckHotfix::ForceClearAll() {
    panelState = 4;
    Hint("clearing", 0);
    Engine::PlayerPrefs::SetString("build_guid", "0");
    Engine::PlayerPrefs::Save();
    DeleteInstalledFiles();
}

void UICheckHotfix::Reset() {
    *this = UICheckHotfix{};
    SetServerType = nullptr;
    SetGameServer = nullptr;
    ConfirmServer = nullptr;
}
