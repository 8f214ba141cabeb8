#pragma once

// The start-up update panel, as its state: which of its screens shows (the panel
// state number), the hint (a built-in text key, its text and font size), the
// progress bar, the size text and the animated dots, and the developer selector with
// its test versions. The page-jump record it writes comes from the analytics layer,
// which installs PageJump.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "update/HotfixState.h"

class UICheckHotfix {
public:
    static UICheckHotfix& Instance();

    // (page, trigger) of the page-jump record; set by the analytics layer.
    inline static std::function<void(const std::string&, const std::string&)> PageJump;

    int panelState = -1;
    std::string hintKey;
    std::string hintText;
    int hintFontSize = 0;
    bool progressVisible = false;
    float progress = 0.0f;
    bool sizeTextVisible = false;
    std::string sizeText;

    // The developer server selector's inputs and what the game layer does with its
    // choices (set by start-up): the game-server type, the chosen address and port, and
    // going on to the install.
    std::string addressInput;
    std::string portInput;
    int serverType = 3;
    int serverTypeStart = 3;
    bool selectorVisible = false;
    inline static std::function<void(int)> SetServerType;
    inline static std::function<void(const std::string&, int)> SetGameServer;
    inline static std::function<void()> ConfirmServer;
    // Stops every running task of the shared task runner and of the launcher (set by
    // start-up); "Btn_ClearCache" runs it first.
    inline static std::function<void()> StopTasks;
    // The attribution SDK's event-log switch, which the selector's toggle drives (set by
    // start-up).
    inline static std::function<void(bool)> SetAnalyticsLog;
    bool analyticsLogToggle = false;

    // The other-server list: the maker's server list ("/getServerInfo" on the host the
    // game's settings name, ServerListHost, set by start-up), one button per server.
    struct OtherServer {
        std::string name;  // the button's label
        std::string value; // "host:port"
    };
    static constexpr const char* SERVER_LIST_PATH = "/getServerInfo";
    inline static std::function<std::string()> ServerListHost;
    bool selectServerOtherListVisible = false;
    std::vector<OtherServer> serverOtherObjectList;
    // Server-list requests sent and replies that left the list unchanged.
    int serverListRequests = 0;
    int serverListFailures = 0;

    void CheckInit();
    // State 0, hint "Select server": reads "api_server_type" (default 3).
    void SelectServer();
    // "Btn_Product" 0, "Btn_SandBox" 1, "Btn_Test" 2, "Btn_Dev" 3; "Btn_Confirm" takes
    // the address and port (empty port: -1; one outside 0-65535 is refused with a
    // warning and the selector stays); "Btn_Skip", "Btn_ClearPrefs", "Btn_ClearPrefs1",
    // "Btn_ClearCache" as their names say. Unknown names are ignored.
    void OnClick(const std::string& button);
    // The analytics-log toggle changed; it drives the switch once SelectServer wired it.
    void OnAnalyticsLogToggle(bool on);
    // The button of the other-server list with that label: address and port from its
    // value (the port as "Btn_Confirm" takes it, refused likewise), list and selector
    // closed, on to the install. An unknown label is ignored.
    void OnClickOtherServer(const std::string& name);
    void CloseSelectServerOtherList();
    // The reply's "data" (an object, or a text holding one) as server name -> "host:port";
    // throws Engine::JsonError when the reply is not an object or the map not one of texts.
    // A reply without "data" gives an empty map.
    static std::map<std::string, std::string> ParseServerList(const std::string& reply);
    // State 4, hint "clearing": "build_guid" = "0", every file directly in the
    // writable data folder and its "Resources" subfolder deleted (failures warned).
    void ForceClearAll();
    // The writable folders' files deleted, as ForceClearAll and "Btn_ClearCache" do.
    static void DeleteInstalledFiles();
    void CheckHotfix();
    void CheckComplte(Velmo::Resources::HotfixState state);
    void ShowProgress(float value);
    // One frame: every 0.8 s the dots move on (states 1 to 5); the size text follows
    // the running update's sizes while shown.
    void Update(float deltaTime);
    std::string dotText;
    float timer = 0.0f;
    int index = 0;

    // The developer selector's test versions, offered to the scripts: the forced low
    // variant, the chosen test version ("" for none) and the test pack version, each
    // kept in its preference ("select_ForceLowGraphicsQuality" 1/0,
    // "select_TempHotfixVersionStr", "select_PackTempVersion").
    inline static bool ForceLowGraphicsQuality = false;
    inline static std::string TempHotfixVersionStr;
    inline static int PackTempVersion = 0;
    // The device's texture quality (a GraphicsQuality value; set by start-up, else 1).
    inline static std::function<int()> TextureQuality;
    static constexpr const char* NO_TEMP = "No Temp";
    // The drop-down: "No Temp", then the test versions newest first.
    std::vector<std::string> tempVersionOptions;
    int tempVersionSelected = 0;
    bool tempVersionVisible = false;
    std::string packTempVersionInput;
    bool testHotfixToggle = false;
    // With init, the statics are read from their preferences first; then the test
    // versions are fetched (test table) and the drop-down filled.
    void InitTempVersion(bool init);
    void OpenTempVersionObj();
    void CloseTempVersionObj();
    void OnForceLowGraphicsQuality(bool on);
    // The one-version-a-step switch of the update.
    void OnTestHotfix(bool on);
    // A whole number, else the input is ignored (a warning).
    void OnPackTempVersion(const std::string& text);
    void OnTempVersionChosen(int option);

    // Back to the panel before its first use (tests).
    void Reset();

private:
    void Hint(const std::string& key, int fontSize);
    // The POST of {"test":10} to the server list; the list is shown when it has entries.
    void SelectOtherServer();
    bool analyticsLogWired_ = false;
    // The chosen game server, the type saved when it changed, on to the install.
    bool ChooseServer(const std::string& address, const std::string& portText);
};
