/*
 * Keeps the start-up update panel's state in plain fields and acts on the game through installable
 * callbacks, each tested before it is called. CheckInit, CheckHotfix and CheckComplte set the
 * screen and hint, while Update moves the dots and refreshes the size text from HotFixManager.
 * SelectServer opens the developer selector with its stored choices, and both ways of picking a
 * server end in ChooseServer, which hands the server over and continues to the install. The
 * answers with the server list and the test versions reach the panel through Instance.
 */
#include "update/UICheckHotfix.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include <filesystem>

#include "core/CoroutineManager.h"
#include "core/GameManager.h"
#include "core/texts/ResLanguageManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/JsonUtil.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/WebRequest.h"
#include "update/HotFixManager.h"

UICheckHotfix& UICheckHotfix::Instance() {
    static UICheckHotfix instance;
    return instance;
}

void UICheckHotfix::Hint(const std::string& key, int fontSize) {
    hintKey = key;
    hintText = ResLanguageManager::Instance()->GetStringByKey(key);
    // A size of 0 keeps the one of the hint before: after CheckInit's 48, CheckHotfix still shows
    // 48.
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
    // 1536 KB is 1.5 MB; times 100 is 150, cut and divided back to 1.5, printed as "1.50" and
    // returned as "1.5".
    double mb = std::trunc(kb / 1024.0 * 100.0) / 100.0;
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", mb);
    std::string s = text;
    // Trailing zeros go, as the number's own text shows them.
    while (s.find('.') != std::string::npos && (s.back() == '0' || s.back() == '.')) {
        // The point is the last character to go, so zeros of the whole part stay: "10.00" ends as
        // "10".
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
    // These two states touch only the bar; a state not named in this method leaves the panel as it
    // was.
    if (state == HotfixState::None || state == HotfixState::DownOver) {
        progressVisible = false;
    } else if (state == HotfixState::NeedDown) {
        progressVisible = true;
        Hint("downloading", 42);
        auto& m = Velmo::Resources::HotFixManager::Instance();
        // From here on Update rewrites the text every frame, so the sizes set below are just the
        // first ones shown.
        sizeTextVisible = true;
        sizeText = "(" + Megabytes(m.DownloadSize) + "M/" + Megabytes(m.NeedDownAllSize) + "M)";
    }
}

void UICheckHotfix::Update(float deltaTime) {
    timer += deltaTime;
    // The timer restarts at zero instead of keeping the remainder, so one long frame moves the
    // dots a single step.
    if (timer >= 0.8f) {
        timer = 0.0f;
        // The dots run 0, 1, 2, 3 and back to 0. The index also advances in the other states, so
        // the dots resume at whatever count it has reached.
        if (panelState >= 1 && panelState <= 5)
            dotText.assign(static_cast<std::size_t>(index % 4), '.');
        ++index;
    }
    if (sizeTextVisible) {
        auto& m = Velmo::Resources::HotFixManager::Instance();
        sizeText = "(" + Megabytes(m.DownloadSize) + "M/" + Megabytes(m.NeedDownAllSize) + "M)";
    }
}

void UICheckHotfix::InitTempVersion(bool init) {
    // Without init the choices in memory stay and only the list is asked for again, as when the
    // version screen is reopened.
    if (init) {
        ForceLowGraphicsQuality = Engine::PlayerPrefs::GetInt("select_ForceLowGraphicsQuality", 0) == 1;
        TempHotfixVersionStr = Engine::PlayerPrefs::GetString("select_TempHotfixVersionStr", "");
        PackTempVersion = Engine::PlayerPrefs::GetInt("select_PackTempVersion", 0);
        packTempVersionInput = std::to_string(PackTempVersion);
    }
    const int quality = TextureQuality ? TextureQuality() : 1;
    Velmo::Resources::HotFixManager::Instance().GetTempVersion(
        serverType, quality,
        [](std::vector<std::string> versions) {
            UICheckHotfix& panel = Instance();
            panel.tempVersionOptions = {NO_TEMP};
            panel.tempVersionSelected = 0;
            for (std::string& v : versions) {
                // The size before the push is the index this version is about to get: with "a" and
                // "b" answered and "b" stored, the options already hold two entries, so 2 is
                // selected. An empty stored text means no version and must stay on option 0.
                if (v == TempHotfixVersionStr && !v.empty())
                    panel.tempVersionSelected = static_cast<int>(panel.tempVersionOptions.size());
                panel.tempVersionOptions.push_back(std::move(v));
            }
        },
        "", true);
}

void UICheckHotfix::OpenTempVersionObj() {
    tempVersionVisible = true;
    InitTempVersion(false);
}

void UICheckHotfix::CloseTempVersionObj() {
    tempVersionVisible = false;
}

void UICheckHotfix::OnForceLowGraphicsQuality(bool on) {
    ForceLowGraphicsQuality = on;
    Engine::PlayerPrefs::SetInt("select_ForceLowGraphicsQuality", on ? 1 : 0);
    Engine::PlayerPrefs::Save();
}

void UICheckHotfix::OnTestHotfix(bool on) {
    testHotfixToggle = on;
    Velmo::Resources::HotFixManager::DownloadOneVersionOnce = on;
}

void UICheckHotfix::OnPackTempVersion(const std::string& text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Parsing stops at the first character that does not fit, so the end check refuses "12a", and
    // a number too large for int sets the error code. A minus sign is accepted, a plus sign or
    // leading blank is not. A refusal returns before anything is stored.
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) {
        Engine::Debug::LogWarning("[UICheckHotfix] pack version '" + text + "' is not a whole number");
        return;
    }
    packTempVersionInput = text;
    PackTempVersion = value;
    Engine::PlayerPrefs::SetInt("select_PackTempVersion", value);
    Engine::PlayerPrefs::Save();
}

void UICheckHotfix::OnTempVersionChosen(int option) {
    // This also covers a choice made before the version list has arrived, when there are no
    // options yet.
    if (option < 0 || option >= static_cast<int>(tempVersionOptions.size()))
        return;
    tempVersionSelected = option;
    // Option 0 is stored as an empty text, so the label "No Temp" is never taken for a version
    // name.
    TempHotfixVersionStr = option == 0 ? std::string() : tempVersionOptions[static_cast<std::size_t>(option)];
    Engine::PlayerPrefs::SetString("select_TempHotfixVersionStr", TempHotfixVersionStr);
    Engine::PlayerPrefs::Save();
}

void UICheckHotfix::ShowProgress(float value) {
    progressVisible = true;
    progress = value;
}

void UICheckHotfix::SelectServer() {
    panelState = 0;
    // This hint is fixed text without a key, so the key of the hint before must not linger beside
    // it.
    hintKey.clear();
    hintText = "Select server";
    hintFontSize = 48;
    serverType = Engine::PlayerPrefs::GetInt("api_server_type", 3);
    // Remembers the stored type, so that ChooseServer writes the preference only when the choice
    // differs from it.
    serverTypeStart = serverType;
    analyticsLogWired_ = true;
    // Reported right away, so the game layer has the stored type even if the user confirms without
    // pressing a type button.
    if (SetServerType)
        SetServerType(serverType);
    selectorVisible = true;
    progressVisible = false;
    sizeTextVisible = false;
    InitTempVersion(true);
}

namespace {
// An empty text is -1; anything else must be a whole number in 0-65535.
bool ParsePort(const std::string& text, int& port) {
    if (text.empty()) {
        port = -1;
        return true;
    }
    // At most five digits reach stoi, so the largest value is 99999 and cannot overflow; "65536"
    // gets past this test and falls to the range check. Signs and blanks are refused, and port is
    // not written on a refusal.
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
            // The choice is kept in memory only; leaving the selector without confirming keeps the
            // stored type.
            serverType = type;
            if (SetServerType)
                SetServerType(type);
            return;
        }
    }
    if (button == "Btn_Confirm") {
        ChooseServer(addressInput, portInput);
    } else if (button == "Btn_SelectOtherServer") {
        SelectOtherServer();
    } else if (button == "Btn_Skip") {
        Engine::PlayerPrefs::SetInt("newbee", 0);
    } else if (button == "Btn_ClearPrefs") {
        Engine::PlayerPrefs::DeleteAll();
        Engine::PlayerPrefs::Save();
        SelectServer();
    } else if (button == "Btn_ClearPrefs1") {
        // The three values must be read before DeleteAll, which would take them too. They outlast
        // the wipe, while the server type and the test choices fall back to their defaults in
        // SelectServer.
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
        // The lambda captures nothing and works on statics alone, so it does not depend on the
        // caller when it runs. Tasks stop first, so that none goes on working with files that are
        // being deleted.
        Velmo::Core::GameManager::Instance()->DoActionInMainThread([] {
            if (StopTasks)
                StopTasks();
            Engine::PlayerPrefs::SetString("RecourcePackDownloadVersion", "");
            Engine::PlayerPrefs::SetString("RecourcePackDownloadStates", "{}");
            Engine::PlayerPrefs::SetString("build_guid", "0");
            Engine::PlayerPrefs::Save();
            DeleteInstalledFiles();
        });
    }
}

bool UICheckHotfix::ChooseServer(const std::string& address, const std::string& portText) {
    int port = -1;
    // Parsed before anything changes, so a refusal leaves the selector, the stored type and the
    // game server as they were.
    if (!ParsePort(portText, port)) {
        Engine::Debug::LogWarning("[UICheckHotfix] port '" + portText + "' is not a number from 0 to 65535");
        return false;
    }
    // Address and port must be handed over before ConfirmServer goes on to the install.
    if (SetGameServer)
        SetGameServer(address, port);
    if (serverType != serverTypeStart) {
        Engine::PlayerPrefs::SetInt("api_server_type", serverType);
        Engine::PlayerPrefs::Save();
    }
    selectorVisible = false;
    tempVersionVisible = false;
    if (ConfirmServer)
        ConfirmServer();
    return true;
}

std::map<std::string, std::string> UICheckHotfix::ParseServerList(const std::string& reply) {
    const Engine::Json doc = Engine::JsonUtil::Parse(reply, "server list");
    if (!doc.is_object())
        throw Engine::JsonError("server list is not a JSON object");
    std::map<std::string, std::string> servers;
    auto data = doc.find("data");
    if (data == doc.end())
        return servers;
    // Both forms give the same map: {"data":{"a":"h:80"}} is used directly, while
    // {"data":"{\"a\":\"h:80\"}"} holds JSON inside a text and is parsed a second time.
    const Engine::Json map =
        data->is_string() ? Engine::JsonUtil::Parse(data->get<std::string>(), "server list data") : *data;
    if (!map.is_object())
        throw Engine::JsonError("server list data is not an object");
    for (auto it = map.begin(); it != map.end(); ++it) {
        // One entry that is not a text rejects the whole reply, so the caller never gets a
        // half-filled map.
        if (!it->is_string())
            throw Engine::JsonError("server list data." + it.key() + " is not a text");
        servers[it.key()] = it->get<std::string>();
    }
    return servers;
}

namespace {
// The request ends here whatever happens: it is dropped before the reply is read, and
// with the task when the task is stopped.
Engine::Routine FetchServerList(std::string url) {
    // The url is a by-value parameter because the coroutine outlives the call that creates it; a
    // reference to the text joined in SelectOtherServer would dangle.
    auto request = Engine::WebRequest::Post(std::move(url), R"({"test":10})",
                                            {{"Content-Type", "application/json;charset=utf-8"}});
    request->Send();
    co_await request->Done();
    const bool ok = request->result() == Engine::WebRequest::Result::Success;
    // Copied out while the request still exists; the code after the reset works on this copy.
    const std::string text = ok ? request->text() : request->error();
    request.reset();
    UICheckHotfix& panel = UICheckHotfix::Instance();
    try {
        // A failed request is thrown as a JsonError to share the handler with a malformed reply:
        // one count, one warning, and the list on the panel untouched.
        if (!ok)
            throw Engine::JsonError("request failed: " + text);
        const std::map<std::string, std::string> servers = UICheckHotfix::ParseServerList(text);
        // An empty map ends the task with the list unchanged and no failure counted.
        if (servers.empty())
            co_return;
        std::vector<UICheckHotfix::OtherServer> buttons;
        for (const auto& [name, value] : servers)
            buttons.push_back({name, value});
        panel.serverOtherObjectList = std::move(buttons);
        panel.selectServerOtherListVisible = true;
    } catch (const Engine::JsonError& e) {
        ++panel.serverListFailures;
        Engine::Debug::LogWarning(std::string("[UICheckHotfix] server list: ") + e.what());
    }
}
} // namespace

void UICheckHotfix::SelectOtherServer() {
    const std::string host = ServerListHost ? ServerListHost() : std::string();
    // Without a host nothing is sent, and the request counter does not move.
    if (host.empty()) {
        Engine::Debug::LogWarning("[UICheckHotfix] no server-list host is configured");
        return;
    }
    ++serverListRequests;
    Velmo::Core::CoroutineManager::Instance()->StartCoroutine(nullptr, FetchServerList(host + SERVER_LIST_PATH));
}

void UICheckHotfix::OnClickOtherServer(const std::string& name) {
    for (const OtherServer& server : serverOtherObjectList) {
        if (server.name != name)
            continue;
        const size_t colon = server.value.find(':');
        const std::string address = server.value.substr(0, colon);
        // The "?" makes a value without a colon fail ParsePort, where an empty text would pass as
        // -1. So "host:8080" gives 8080, "host:" gives -1 and "host" is refused.
        const std::string port = colon == std::string::npos ? std::string("?") : server.value.substr(colon + 1);
        int checked = -1;
        // ChooseServer parses the port again, but checking here refuses a bad entry while the list
        // is still open.
        if (!ParsePort(port, checked)) {
            Engine::Debug::LogWarning("[UICheckHotfix] server " + name + ": '" + server.value +
                                      "' is not host:port with a port from 0 to 65535");
            return;
        }
        // Copied first: closing the list destroys the button.
        CloseSelectServerOtherList();
        // The entries and the loop's iterators are gone by now, so only the copies may be used and
        // the return must follow.
        ChooseServer(address, port);
        return;
    }
}

void UICheckHotfix::CloseSelectServerOtherList() {
    selectServerOtherListVisible = false;
    serverOtherObjectList.clear();
}

void UICheckHotfix::OnAnalyticsLogToggle(bool on) {
    analyticsLogToggle = on;
    if (analyticsLogWired_ && SetAnalyticsLog)
        SetAnalyticsLog(on);
}

void UICheckHotfix::DeleteInstalledFiles() {
    const std::filesystem::path data = Engine::Application::persistentDataPath();
    for (const std::filesystem::path& folder : {data, data / "Resources"}) {
        Engine::Debug::Log("Cleaning " + folder.string());
        std::error_code ec;
        if (!std::filesystem::is_directory(folder, ec))
            continue;
        // The walk does not enter subfolders, which is why "Resources" is named by itself. Passing
        // ec makes a folder that cannot be opened an empty walk instead of an exception.
        for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
            std::error_code fe;
            if (!entry.is_regular_file(fe))
                continue;
            // A file that is already gone makes remove return false without an error, so it causes
            // no warning.
            if (!std::filesystem::remove(entry.path(), fe) && fe)
                Engine::Debug::LogWarning(entry.path().string() + ": " + fe.message());
        }
    }
}

void UICheckHotfix::ForceClearAll() {
    panelState = 4;
    Hint("clearing", 0);
    // Saved before the deletion, so a run that ends midway still leaves the "0" behind.
    Engine::PlayerPrefs::SetString("build_guid", "0");
    Engine::PlayerPrefs::Save();
    DeleteInstalledFiles();
}

void UICheckHotfix::Reset() {
    *this = UICheckHotfix{};
    // Assigning a fresh panel resets only the instance's own members; statics lie outside the
    // object, so these are cleared one by one.
    SetServerType = nullptr;
    SetGameServer = nullptr;
    ConfirmServer = nullptr;
    StopTasks = nullptr;
    SetAnalyticsLog = nullptr;
    ServerListHost = nullptr;
    TextureQuality = nullptr;
    ForceLowGraphicsQuality = false;
    TempHotfixVersionStr.clear();
    PackTempVersion = 0;
}
