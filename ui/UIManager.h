#pragma once

// The UI module manager driven by the scripts. Only what start-up, the logic step,
// the scene switch and the restarts need is here so far: Init finds the UI objects
// and reads the script file "UIEnum"; script modules are not kept yet, so Update has
// none to run and destroyAllUI none to tell; the teardown still ends in a garbage
// collection one frame later, as the full manager's does. Reading "UIEnum" is the
// script binding's (ReadUIEnum, installed by ui/lua).

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/engine/Object.h"

namespace Engine {
class GameObject;
}

class UIManager {
public:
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

    // Tells every script UI module "OnDestroy", forgets them, then collects garbage
    // on the next frame and calls callback (when given).
    void destroyAllUI(std::function<void()> callback);

    // Finds "UISystem" (kept across scene loads) and its "2DCanvas", "3DCanvas",
    // "CacheCanvas" and "UICamera"; runs the script file "UIEnum" and keeps its
    // "UIModuleEnum" and "UIComponetEnum" (when tables) and "MAX_MODULE_SAVE_COUNT"
    // (when a number) through ReadUIEnum; without it only the objects are found.
    void Init();
    // Per logic step: the modules' updates (none kept yet), then the once-per-second one.
    void Update();

    int destroyAllCount = 0;
    int initCount = 0;
    int updateCount = 0;
    Engine::Ref<Engine::GameObject> uiSystem, canvas2D, canvas3D, cacheCanvas, uiCamera;
    std::optional<EnumTable> UIModuleEnum;
    std::optional<EnumTable> UIComponetEnum;
    int MaxModuleSaveCount = 100;

    // Back to before Init (tests).
    void Reset();
};
