/*
 * Connects the UI manager to the scripts in both directions. Bind installs two static hooks
 * through which the manager runs script files, and registers the classes through which scripts
 * drive the manager. Files loaded by the hooks become LuaUIModuleTable objects, and ToScript
 * unwraps these again when a module is handed back. The hooks look up the live state at each call,
 * so they hold no state pointer that could go stale.
 */
#include "ui/lua/UIManagerBinding.h"

#include "ui/UICommonManager.h"
#include "ui/lua/LuaUIModuleTable.h"
#include "ui/lua/UIEffectsBinding.h"
#include "ui/lua/UIEventBinding.h"
#include "ui/lua/UIWidgetsBinding.h"

#include <cmath>
#include <limits>
#include <memory>

#include "core/Lua/LuaStateManager.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/lua/LuaClass.h"
#include "platform/lua/LuaDelegate.h"
#include "platform/lua/LuaException.h"
#include "platform/lua/LuaState.h"
#include "platform/lua/LuaValue.h"

namespace {

// A raw walk: no metamethods run, so a script table cannot fail or loop here.
std::optional<UIManager::EnumTable> TextTable(const Lua::LuaTable* t) {
    // No table and an unusable one differ: a null pointer gives nullopt, while a table whose state
    // is gone gives an empty map.
    if (!t)
        return std::nullopt;
    UIManager::EnumTable out;
    lua_State* L = t->State();
    if (!L)
        return out;
    Lua::LuaStackGuard guard(L);
    t->Push(L);
    // A nil key starts the walk. From then on each lua_next takes the key on top and leaves the
    // next key at -2 with its value at -1.
    lua_pushnil(L);
    while (lua_next(L, -2) != 0) {
        // Copies: a text conversion in place would change the key lua_next walks on.
        std::optional<std::string> key = Lua::Stack<Lua::LuaValue>::Check(L, -2).AsText();
        // An entry counts only if both sides have a text form: {[1] = "a", x = true} gives just
        // "1" = "a". The keys 1 and "1" fall together as "1", and whichever is visited later wins;
        // Lua doesn't define that order.
        std::optional<std::string> value = Lua::Stack<Lua::LuaValue>::Check(L, -1).AsText();
        if (key && value)
            out[*key] = *value;
        // Drops the value but leaves the key, which the next lua_next call needs on top of the
        // stack.
        lua_pop(L, 1);
    }
    return out;
}

// Declared early because ReadUIEnum uses it ahead of its definition.
Lua::LuaState* LiveState();

std::optional<UIManager::ScriptEnums> ReadUIEnum() {
    Lua::LuaState* state = LiveState();
    if (!state)
        return std::nullopt;
    // Covers the reads as well as the file run, since indexing the returned table can raise a
    // script error too. Every failure ends as nullopt, which is distinct from enums that were read
    // but turned out empty.
    try {
        std::unique_ptr<Lua::LuaTable> uiEnum = state->DoFile("UIEnum");
        if (!uiEnum)
            return std::nullopt;
        return UIManagerBinding::ReadEnums(*uiEnum);
    } catch (const Lua::LuaException& e) {
        Engine::Debug::LogError(std::string("[UIManager] UIEnum: ") + e.what());
        return std::nullopt;
    }
}

// Null when there is no current host or the host has no live state, so callers must test the
// result on each use.
Lua::LuaState* LiveState() {
    Voru::Game::LuaStateManager* host = Voru::Game::LuaStateManager::Current();
    return host ? host->LiveState() : nullptr;
}

UIManager::Module LoadLive(const std::string& luaFilename) {
    Lua::LuaState* state = LiveState();
    return state ? UIManagerBinding::LoadModule(*state, luaFilename) : nullptr;
}

// A module as the scripts see it: its table, or nil.
Lua::LuaValue ToScript(const UIManager::Module& module) {
    // The cast gives null both for an empty module and for one not backed by a script table, so
    // either reaches the script as nil.
    auto* lua = dynamic_cast<LuaUIModuleTable*>(module.get());
    if (!lua || !lua->Table())
        return {};
    return Lua::LuaValue{lua->Table()};
}

// Turns a missing text into nil rather than an empty string, so a script can tell the two apart.
Lua::LuaValue OptionalText(const std::optional<std::string>& text) {
    return text ? Lua::LuaValue{*text} : Lua::LuaValue{};
}

// The teardown's callback runs a frame later, outside any script call: a failing
// callback is logged there.
std::function<void()> Guarded(std::function<void()> callback) {
    // An empty callback stays empty instead of becoming a wrapper that would call nothing and
    // throw.
    if (!callback)
        return nullptr;
    return [callback = std::move(callback)] {
        try {
            callback();
        } catch (const Lua::LuaException& e) {
            Engine::Debug::LogError(std::string("[UIManager] destroyAllUI callback: ") + e.what());
        }
    };
}

Engine::GameObject* Obj(const Engine::Ref<Engine::GameObject>& ref) {
    return ref.Get();
}

} // namespace

// The file must return a table to count as a module. Its name goes into the module too, where it
// prefixes later error messages.
UIManager::Module UIManagerBinding::LoadModule(Lua::LuaState& state, const std::string& luaFilename) {
    try {
        std::unique_ptr<Lua::LuaTable> table = state.DoFile(luaFilename);
        if (!table)
            return nullptr;
        return std::make_shared<LuaUIModuleTable>(std::move(*table), luaFilename);
    } catch (const Lua::LuaException& e) {
        Engine::Debug::LogError("[UIManager] " + luaFilename + ": " + e.what());
        return nullptr;
    }
}

UIManager::ScriptEnums UIManagerBinding::ReadEnums(const Lua::LuaTable& uiEnum) {
    UIManager::ScriptEnums enums;
    enums.UIModuleEnum = TextTable(uiEnum.GetTable("UIModuleEnum").get());
    enums.UIComponetEnum = TextTable(uiEnum.GetTable("UIComponetEnum").get());
    // The NaN test has to come before the clamp: both comparisons are false for NaN, so it would
    // pass through to the cast.
    if (std::optional<double> n = uiEnum["MAX_MODULE_SAVE_COUNT"].AsNumber(); n && !std::isnan(*n)) {
        const double lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
        // Clamped before the cast because converting a double outside the int range is undefined.
        // 3.9 gives 3, -2.5 gives -2 and 1e12 gives 2147483647.
        enums.MaxModuleSaveCount = static_cast<int>(std::trunc(*n < lo ? lo : (*n > hi ? hi : *n)));
    }
    return enums;
}

// One call registers the whole UI script side, including the event, widget and effect groups at
// the end. The hooks are static, so binding another state just sets the same functions again.
void UIManagerBinding::Bind(Lua::LuaState& state) {
    UIManager::ReadUIEnum = &ReadUIEnum;
    UIManager::LoadLuaFile = &LoadLive;

    using M = UIManager;
    using S = const std::string&;
    using GO = Engine::GameObject*;
    // showUI is registered twice so that scripts may pass a second argument, which is accepted and
    // dropped. Methods that return a module or an optional text go through ToScript or
    // OptionalText, so scripts get tables, strings or nil and never the C++ wrappers.
    // IphoneXAdaptive and SetSizeWithCurrentAnchors are static in C++ but bound as methods, so
    // scripts call them on the instance, which is ignored.
    Lua::LuaClass<UIManager>(state, "UIManager")
        .StaticProperty("Instance", [] { return &UIManager::Instance(); })
        .Method("showUI", [](M& m, S name) { return ToScript(m.showUI(name)); })
        .Method("showUI", [](M& m, S name, Lua::LuaValue) { return ToScript(m.showUI(name)); })
        .Method("showUIByEnumName", [](M& m, S name) { return ToScript(m.showUIByEnumName(name)); })
        .Method("getUI", [](M& m, S name) { return ToScript(m.getUI(name)); })
        .Method("getUIByEnumName", [](M& m, S name) { return ToScript(m.getUIByEnumName(name)); })
        .Method("getInUI", [](M& m, S name, GO obj) { return ToScript(m.getInUI(name, obj)); })
        .Method("hideUI", &UIManager::hideUI)
        .Method("destroyUI", &UIManager::destroyUI)
        .Method("destroyAllUI", [](M& m, std::function<void()> f) { m.destroyAllUI(Guarded(std::move(f))); })
        .Method("hideAllShowUI", &UIManager::hideAllShowUI)
        .Method("resumeLastHideUI", &UIManager::resumeLastHideUI)
        .Method("addKeepShowUI", &UIManager::addKeepShowUI)
        .Method("removeKeepShowUI", &UIManager::removeKeepShowUI)
        .Method("backward", &UIManager::backward)
        .Method("backwardTo", &UIManager::backwardTo)
        .Method("getLastPanel", [](M& m) { return OptionalText(m.getLastPanel()); })
        .Method("getCurrentPanel", [](M& m) { return ToScript(m.getCurrentPanel()); })
        .Method("setModuleNeedUpdate", &UIManager::setModuleNeedUpdate)
        .Method("setModuleNeedUpdateSecondById", &UIManager::setModuleNeedUpdateSecondById)
        .Method("creatComponet", [](M& m, S name, GO parent) { return ToScript(m.creatComponet(name, parent)); })
        .Method("getInComponent", [](M& m, S name, GO obj) { return ToScript(m.getInComponent(name, obj)); })
        .Method("Update", &UIManager::Update)
        .StaticMethod("GetRealtimeSinceStartup", &UIManager::GetRealtimeSinceStartup)
        .Method("IphoneXAdaptive", [](M&, Engine::RectTransform* rect) { M::IphoneXAdaptive(rect); })
        .Method("SetSizeWithCurrentAnchors", [](M&, Engine::RectTransform* rect, int axis,
                                                float size) { M::SetSizeWithCurrentAnchors(rect, axis, size); })
        .Field("UIModulesHistory", &UIManager::UIModulesHistory)
        .Field("keepShowList", &UIManager::keepShowList)
        .Field("MaxModuleSaveCount", &UIManager::MaxModuleSaveCount)
        .Field("TerrainLayerMask", &UIManager::TerrainLayerMask)
        .StaticProperty("UISystemObj", [] { return Obj(M::Instance().uiSystem); })
        .StaticProperty("UICanvasObj_2D", [] { return Obj(M::Instance().canvas2D); })
        .StaticProperty("UICanvasObj_3D", [] { return Obj(M::Instance().canvas3D); })
        .StaticProperty("CacheCanvas_2D", [] { return Obj(M::Instance().cacheCanvas); })
        .StaticProperty("UICamera",
                        [] {
                            // Scripts get the Camera component, not the object holding it as with
                            // the canvases above; a missing object gives null instead of a failed
                            // lookup.
                            GO go = Obj(M::Instance().uiCamera);
                            return go ? go->GetComponent<Engine::Camera>() : nullptr;
                        })
        .StaticProperty(
            "ScreenSafeAreaTop", [] { return M::ScreenSafeAreaTop; },
            [](Engine::float2 v) { M::ScreenSafeAreaTop = v; })
        .StaticProperty(
            "ScreenSafeAreaBottom", [] { return M::ScreenSafeAreaBottom; },
            [](Engine::float2 v) { M::ScreenSafeAreaBottom = v; })
        .StaticProperty(
            "IsIphoneX", [] { return M::IsIphoneX; }, [](bool v) { M::IsIphoneX = v; })
        .StaticProperty(
            "CanvasRectDivScreenWidth", [] { return M::CanvasRectDivScreenWidth; },
            [](float v) { M::CanvasRectDivScreenWidth = v; })
        .StaticProperty(
            "CanvasRectDivScreenHeight", [] { return M::CanvasRectDivScreenHeight; },
            [](float v) { M::CanvasRectDivScreenHeight = v; })
        .StaticProperty(
            "openUnLoadLogic", [] { return M::openUnLoadLogic; }, [](bool v) { M::openUnLoadLogic = v; });

    // Unlike UIManager, which is reached through an Instance property, this one is reached by
    // calling getInstance.
    Lua::LuaClass<UICommonManager>(state, "UICommonManager")
        .StaticMethod("getInstance", [] { return UICommonManager::getInstance(); })
        .Method("showWaitPanel", &UICommonManager::showWaitPanel)
        .Method("hideWaitPanel", &UICommonManager::hideWaitPanel);

    UIEventBinding::Bind(state);
    UIWidgetsBinding::Bind(state);
    UIEffectsBinding::Bind(state);
}
