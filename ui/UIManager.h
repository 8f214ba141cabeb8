#pragma once

// The registry of the game's screens ("modules"): script files that return a table,
// opened, hidden, destroyed and gone back through by file name. It keeps the loaded
// module tables, the navigation history (the last entry is the current panel), the
// modules kept when all others are hidden, the modules' per-step and once-per-second
// ticks and the UI root objects of the scene. Main thread only.
//
// Script calls can re-enter the manager from any entry (a module's "OnShow" may
// destroy itself or open another): every walk runs over a snapshot, and a table is
// held while its function runs. Loading files and reading "UIEnum" are the script
// binding's (LoadLuaFile, ReadUIEnum, installed by ui/lua).

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/Tools/JDictionary.h"
#include "platform/engine/Object.h"
#include "platform/math/Math.h"
#include "ui/IUIModuleTable.h"

namespace Engine {
class GameObject;
class RectTransform;
} // namespace Engine

class UIManager {
public:
    using Module = std::shared_ptr<IUIModuleTable>;

    static UIManager& Instance();

    // Enum name -> module (or component) file name, the values as text.
    using EnumTable = std::map<std::string, std::string>;
    // What the script file "UIEnum" returns: each part only when it is there.
    struct ScriptEnums {
        std::optional<EnumTable> UIModuleEnum;
        std::optional<EnumTable> UIComponetEnum;
        std::optional<int> MaxModuleSaveCount;
    };
    // Runs "UIEnum" in the live script state; none without one or when it fails.
    inline static std::function<std::optional<ScriptEnums>()> ReadUIEnum;
    // Loads and runs a module's script file; none when it returns no table, when it
    // fails (logged) or without a script state.
    inline static std::function<Module(const std::string&)> LoadLuaFile;

    // Finds "UISystem" (kept across scene loads) and its "2DCanvas", "3DCanvas",
    // "CacheCanvas" and "UICamera"; runs the script file "UIEnum" and keeps its
    // "UIModuleEnum" and "UIComponetEnum" (when tables) and "MAX_MODULE_SAVE_COUNT"
    // (when a number) through ReadUIEnum; without it only the objects are found. The
    // cache canvas is then laid over the 2D canvas.
    void Init();
    // Per logic step: "Update" of the shown modules that asked for it, then once the
    // steps' time reaches a second, "UpdateBySecond" of those that asked for that.
    void Update();

    // Shows a module, creating it (its "OnAwake") when it is not loaded, else calling
    // its "OnShow"; puts it last in the history. parent is not used.
    Module showUI(const std::string& luaFilename);
    Module showUIByEnumName(const std::string& EnumName);
    Module getUI(const std::string& luaFilename) const;
    Module getUIByEnumName(const std::string& EnumName) const;
    // The loaded module, or one created around gameObj ("OnAwakeWithGameObject"),
    // neither shown nor put in the history.
    Module getInUI(const std::string& luaFilename, Engine::GameObject* gameObj);
    void hideUI(const std::string& luaFilename);
    void destroyUI(const std::string& luaFilename);
    // Tells every module "OnDestroy" and forgets them all (the shown flags and the
    // keep-show list stay), then collects garbage on the next frame and calls
    // callback (when given).
    void destroyAllUI(std::function<void()> callback);
    // Hides every shown module not on the keep-show list, remembering them for
    // resumeLastHideUI; the history becomes the kept names.
    void hideAllShowUI();
    void resumeLastHideUI();
    void addKeepShowUI(const std::string& luaFileName);
    void removeKeepShowUI(const std::string& luaFileName);
    void backward();
    bool backwardTo(const std::string& luaFilename);
    std::optional<std::string> getLastPanel() const;
    Module getCurrentPanel() const;
    // A name that has no flag (never created, or destroyed) is ignored.
    void setModuleNeedUpdate(const std::string& luaFilename, bool need);
    void setModuleNeedUpdateSecondById(const std::string& luaFilename, bool need);
    // Components are neither kept nor ticked: the caller keeps the table.
    Module creatComponet(const std::string& luaFilename, Engine::GameObject* parent);
    Module getInComponent(const std::string& luaFilename, Engine::GameObject* obj);

    // Seconds since 1970-01-01 00:00 UTC, worked out in double precision.
    static float GetRealtimeSinceStartup();
    // With IsIphoneX, shrinks a full-screen panel below the top safe-area inset.
    static void IphoneXAdaptive(Engine::RectTransform* rect);
    // The rectangle's size along axis (0 horizontal, 1 vertical; others are ignored)
    // under its current anchors, which headless always meet at one point.
    static void SetSizeWithCurrentAnchors(Engine::RectTransform* rect, int axis, float size);

    // Keyed by module file name. An entry may hold no table (its file returned none).
    JDictionary<std::string, Module> UIModules;
    std::unordered_map<std::string, float> UIModulesCreatTime;
    std::vector<std::string> UIModulesHistory;
    JDictionary<std::string, bool> ModuleUpdates;
    JDictionary<std::string, bool> ModuleUpdateSecond;
    std::unordered_map<std::string, bool> UIActive;
    std::optional<std::vector<Module>> hideUIGroup;
    std::vector<std::string> keepShowList;
    std::vector<std::string> tModUpdKeysList;
    float timer = 0.0f;
    int TerrainLayerMask = 0;

    inline static Engine::float2 ScreenSafeAreaTop{0.0f, 44.0f};
    inline static Engine::float2 ScreenSafeAreaBottom{0.0f, 0.0f};
    inline static bool IsIphoneX = false;
    inline static float CanvasRectDivScreenWidth = 1.0f;
    inline static float CanvasRectDivScreenHeight = 1.0f;
    inline static bool openUnLoadLogic = false;

    int destroyAllCount = 0;
    int initCount = 0;
    int updateCount = 0;
    Engine::Ref<Engine::GameObject> uiSystem, canvas2D, canvas3D, cacheCanvas, uiCamera;
    std::optional<EnumTable> UIModuleEnum;
    std::optional<EnumTable> UIComponetEnum;
    int MaxModuleSaveCount = 100;

    // Back to before Init (tests).
    void Reset();

private:
    Module creatModule(const std::string& luaFilename, Engine::GameObject* gameObj, bool isModule);
    void autoDeleteUnuseModules(const std::string& creating);
    void ClearModules();
    void AlignCacheCanvas();
    void PopHistoryIfLast(const std::string& luaFilename);
    std::optional<std::string> EnumFile(const std::string& EnumName) const;
};
