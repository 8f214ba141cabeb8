/*
 * Keeps script-driven UI modules by file name: loads them on demand, shows, hides and destroys
 * them by calling functions in their scripts, and ticks the active ones. The manager holds the
 * loaded tables, their update and active flags, and a history of shown names with the latest last,
 * which backward navigation follows. Init has to run before Update does any work. Script calls can
 * re-enter the manager, so the loops that make them walk copies.
 */
#include "ui/UIManager.h"

#include <algorithm>

#include "core/CoroutineManager.h"
#include "core/Lua/LuaGarbage.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/ui/RectTransform.h"
#include "resources/GfxManager.h"
#include "ui/UIDepthControl.h"

UIManager& UIManager::Instance() {
    static UIManager instance;
    return instance;
}

namespace {
// Waits a frame so that destroyAllUI has returned and dropped its local copy of the modules before
// the collection runs. The callback is taken by value because the coroutine outlives the caller's
// argument.
Engine::Routine CollectThen(std::function<void()> callback) {
    co_await Engine::NextFrame{};
    LuaGarbage::Collect();
    if (callback)
        callback();
}

// A name without an entry counts as off.
bool Flag(const JDictionary<std::string, bool>& flags, const std::string& name) {
    bool on = false;
    return flags.TryGetValue(name, on) && on;
}
} // namespace

void UIManager::Init() {
    ++initCount;
    Engine::GameObject* root = Engine::GameObject::Find("UISystem");
    uiSystem = root;
    auto child = [root](const char* name) -> Engine::GameObject* {
        if (!root)
            return nullptr;
        Engine::Transform* t = root->transform().Find(name);
        return t ? t->gameObject() : nullptr;
    };
    canvas2D = child("2DCanvas");
    // Looks the canvas up at each call, so a later Init or Reset is seen without setting this
    // again.
    GfxManager::Canvas2D = [] {
        Engine::GameObject* canvas = UIManager::Instance().canvas2D.Get();
        return canvas ? &canvas->transform() : nullptr;
    };
    canvas3D = child("3DCanvas");
    cacheCanvas = child("CacheCanvas");
    uiCamera = child("UICamera");
    TerrainLayerMask = Engine::LayerMask::GetMask({"plane"});

    ClearModules();

    // Defaults come back before the read, so when ReadUIEnum is unset or returns nothing no old
    // table survives and the limit is 100.
    UIModuleEnum.reset();
    UIComponetEnum.reset();
    MaxModuleSaveCount = 100;
    if (std::optional<ScriptEnums> enums = ReadUIEnum ? ReadUIEnum() : std::nullopt) {
        UIModuleEnum = std::move(enums->UIModuleEnum);
        UIComponetEnum = std::move(enums->UIComponetEnum);
        if (enums->MaxModuleSaveCount)
            MaxModuleSaveCount = *enums->MaxModuleSaveCount;
    }
    AlignCacheCanvas();
}

// The cache canvas lies exactly over the 2D canvas.
void UIManager::AlignCacheCanvas() {
    Engine::GameObject* from = canvas2D.Get();
    Engine::GameObject* to = cacheCanvas.Get();
    auto* a = from ? from->GetComponent<Engine::RectTransform>() : nullptr;
    auto* b = to ? to->GetComponent<Engine::RectTransform>() : nullptr;
    // Leaves the cache canvas as it is unless both objects have a RectTransform.
    if (!a || !b)
        return;
    b->transform().SetPosition(a->transform().position());
    b->sizeDelta = a->sizeDelta;
    b->SetAnchoredPosition(a->anchoredPosition());
    b->transform().SetLocalScale(a->transform().localScale());
}

UIManager::Module UIManager::creatModule(const std::string& luaFilename, Engine::GameObject* gameObj, bool isModule) {
    Module module = LoadLuaFile ? LoadLuaFile(luaFilename) : nullptr;
    // Stored before OnAwake runs, so a script that asks for itself by name there finds this module
    // and does not create another. A failed load leaves a null entry, which getUI reports like an
    // absent one, so the next request tries to load again.
    UIModules.Set(luaFilename, module);
    if (!module)
        return nullptr;
    // A module builds its own object in OnAwake or is given an existing one; the depth step below
    // needs that object, so it has to follow.
    if (isModule)
        module->Call("OnAwake");
    else
        module->Call("OnAwakeWithGameObject", gameObj);
    if (Engine::GameObject* go = module->GameObject()) {
        UIDepthControl* depth = go->GetComponent<UIDepthControl>();
        if (!depth)
            depth = go->AddComponent<UIDepthControl>();
        depth->depth(module->InitInt("Depth"));
    }
    ModuleUpdates.Set(luaFilename, module->InitBool("NeedUpdate"));
    ModuleUpdateSecond.Set(luaFilename, module->InitBool("NeedSecondUpdate"));
    UIModulesCreatTime[luaFilename] = Engine::Time::time();
    autoDeleteUnuseModules(luaFilename);
    // Created inactive: showUI raises the flag afterwards, while a module from getInUI gets no
    // updates until it is shown.
    UIActive[luaFilename] = false;
    return module;
}

// The module being created is never chosen: the caller is about to hand its table out.
void UIManager::autoDeleteUnuseModules(const std::string& creating) {
    // With a limit of 100, creating the 101st module starts the search. At most one module goes
    // per creation, and none if all the others are enabled, so the count can stay above the limit.
    if (UIModules.Count() <= MaxModuleSaveCount)
        return;
    std::vector<std::string> byAge;
    for (const std::string& name : UIModules.Keys)
        if (name != creating)
            byAge.push_back(name);
    auto created = [this](const std::string& name) {
        auto it = UIModulesCreatTime.find(name);
        return it == UIModulesCreatTime.end() ? 0.0f : it->second;
    };
    // Oldest creation first; a stable sort keeps names with equal times in the order of Keys.
    std::stable_sort(byAge.begin(), byAge.end(),
                     [&](const std::string& a, const std::string& b) { return created(a) < created(b); });
    for (const std::string& name : byAge) {
        Module module = getUI(name);
        if (module && !module->IsEnabled()) {
            destroyUI(name);
            return;
        }
    }
}

UIManager::Module UIManager::showUI(const std::string& luaFilename) {
    // A module already loaded gets OnShow; a new one gets only OnAwake from creatModule.
    if (Module module = getUI(luaFilename))
        module->Call("OnShow");
    else
        creatModule(luaFilename, nullptr, true);
    UIActive[luaFilename] = true;
    // Showing the latest panel again adds nothing, but an earlier one is added anew: after A, B,
    // showing B keeps A, B and showing A gives A, B, A.
    if (UIModulesHistory.empty() || UIModulesHistory.back() != luaFilename)
        UIModulesHistory.push_back(luaFilename);
    // Past the limit the oldest name is dropped, which shortens how far back navigation can go.
    if (static_cast<long long>(UIModulesHistory.size()) > MaxModuleSaveCount)
        UIModulesHistory.erase(UIModulesHistory.begin());
    // Looked up again because a script call above may have destroyed or replaced the module.
    return getUI(luaFilename);
}

// Turns an enumeration name into a script file name. A table that was never read and a name not in
// it end alike: logged, with no value.
std::optional<std::string> UIManager::EnumFile(const std::string& EnumName) const {
    if (UIModuleEnum) {
        auto it = UIModuleEnum->find(EnumName);
        if (it != UIModuleEnum->end())
            return it->second;
    }
    Engine::Debug::LogError("[UIManager] no module under \"" + EnumName + "\" in UIModuleEnum");
    return std::nullopt;
}

UIManager::Module UIManager::showUIByEnumName(const std::string& EnumName) {
    std::optional<std::string> file = EnumFile(EnumName);
    return file ? showUI(*file) : nullptr;
}

UIManager::Module UIManager::getUI(const std::string& luaFilename) const {
    Module module;
    UIModules.TryGetValue(luaFilename, module);
    return module;
}

UIManager::Module UIManager::getUIByEnumName(const std::string& EnumName) const {
    std::optional<std::string> file = EnumFile(EnumName);
    return file ? getUI(*file) : nullptr;
}

// Fetches a module without showing it: no OnShow, no history entry. For one already loaded,
// gameObj is ignored.
UIManager::Module UIManager::getInUI(const std::string& luaFilename, Engine::GameObject* gameObj) {
    if (Module module = getUI(luaFilename))
        return module;
    return creatModule(luaFilename, gameObj, false);
}

// Only the last entry is taken off. With A, B in the history, hiding A leaves both, so going back
// from B shows A again.
void UIManager::PopHistoryIfLast(const std::string& luaFilename) {
    if (!UIModulesHistory.empty() && UIModulesHistory.back() == luaFilename)
        UIModulesHistory.pop_back();
}

void UIManager::hideUI(const std::string& luaFilename) {
    Module module = getUI(luaFilename);
    if (!module)
        return;
    // The module stays loaded with its update flags, so showing it again resumes its updates
    // without a reload.
    module->Call("OnHide");
    UIActive[luaFilename] = false;
    PopHistoryIfLast(luaFilename);
}

void UIManager::destroyUI(const std::string& luaFilename) {
    if (Module module = getUI(luaFilename)) {
        module->Call("OnDestroy");
        UIModules.Remove(luaFilename);
    }
    // Done even when no module was found, so nothing is left under the name in these tables.
    ModuleUpdates.Remove(luaFilename);
    ModuleUpdateSecond.Remove(luaFilename);
    UIModulesCreatTime.erase(luaFilename);
    PopHistoryIfLast(luaFilename);
}

void UIManager::destroyAllUI(std::function<void()> callback) {
    ++destroyAllCount;
    // A copy, because an OnDestroy script may create or destroy modules while the loop runs.
    const std::vector<Module> modules = UIModules.Values;
    for (const Module& module : modules)
        if (module)
            module->Call("OnDestroy");
    // keepShowList and UIActive are not cleared here. An active flag left behind runs nothing by
    // itself, since Update walks the names in ModuleUpdates.
    UIModules.Clear();
    ModuleUpdates.Clear();
    ModuleUpdateSecond.Clear();
    UIModulesCreatTime.clear();
    UIModulesHistory.clear();
    hideUIGroup.reset();
    Velmo::Core::CoroutineManager::Instance()->StartCoroutine(CollectThen(std::move(callback)));
}

// Hides the enabled modules not in keepShowList and remembers them for resumeLastHideUI. If HUD is
// kept and Bag and Shop are loaded with only Bag enabled, Bag is hidden and grouped, and the
// history becomes just HUD.
void UIManager::hideAllShowUI() {
    // An existing group is extended, so a second call before a resume does not lose the modules
    // hidden by the first.
    if (!hideUIGroup)
        hideUIGroup.emplace();
    const std::vector<std::string> names = UIModules.Keys;
    std::vector<std::string> kept;
    for (const std::string& name : names) {
        if (std::find(keepShowList.begin(), keepShowList.end(), name) != keepShowList.end()) {
            kept.push_back(name);
            continue;
        }
        Module module = getUI(name);
        if (module && module->IsEnabled()) {
            module->Call("OnHide");
            // Checked again because the OnHide script may have called destroyAllUI, which resets
            // the group.
            if (!hideUIGroup)
                hideUIGroup.emplace();
            hideUIGroup->push_back(module);
            UIActive[name] = false;
        }
    }
    UIModulesHistory = std::move(kept);
}

void UIManager::resumeLastHideUI() {
    if (!hideUIGroup)
        return;
    // Emptied before any OnShow, so a script that hides modules again during the loop fills a
    // fresh group instead of the one being walked.
    const std::vector<Module> group = std::move(*hideUIGroup);
    hideUIGroup->clear();
    for (const Module& module : group) {
        // Something else has shown this module in the meantime; a second OnShow is spared. The
        // history is not rebuilt for any of the group.
        if (module->IsEnabled())
            continue;
        module->Call("OnShow");
        UIActive[module->SelfEnum()] = true;
    }
}

void UIManager::addKeepShowUI(const std::string& luaFileName) {
    if (std::find(keepShowList.begin(), keepShowList.end(), luaFileName) == keepShowList.end())
        keepShowList.push_back(luaFileName);
}

void UIManager::removeKeepShowUI(const std::string& luaFileName) {
    std::erase(keepShowList, luaFileName);
}

// With A, B, C in the history, C is dropped and B shown, leaving A, B because showUI does not add
// the last name twice. C itself is not hidden here. A single entry has nothing behind it, so
// nothing happens.
void UIManager::backward() {
    if (UIModulesHistory.size() <= 1)
        return;
    UIModulesHistory.pop_back();
    // showUI takes a reference and its script call may change the history, so it gets a copy and
    // not the stored string.
    showUI(std::string(UIModulesHistory.back()));
}

bool UIManager::backwardTo(const std::string& luaFilename) {
    // Checked before anything is removed: an unknown name leaves the history whole, and the loop
    // below is sure to stop before it is empty.
    if (std::find(UIModulesHistory.begin(), UIModulesHistory.end(), luaFilename) == UIModulesHistory.end())
        return false;
    // From A, B, C, D back to B leaves A, B. If a name occurs twice, the later one is reached
    // first.
    while (UIModulesHistory.back() != luaFilename)
        UIModulesHistory.pop_back();
    showUI(luaFilename);
    return true;
}

// The name before the last: B for A, B, C. None while fewer than two panels are in the history.
std::optional<std::string> UIManager::getLastPanel() const {
    if (UIModulesHistory.size() <= 1)
        return std::nullopt;
    return UIModulesHistory[UIModulesHistory.size() - 2];
}

UIManager::Module UIManager::getCurrentPanel() const {
    if (UIModulesHistory.size() < 2)
        return nullptr;
    return getUI(UIModulesHistory.back());
}

void UIManager::setModuleNeedUpdate(const std::string& luaFilename, bool need) {
    // Only changes an existing entry; adding one for a module that is not loaded would put its
    // name on Update's list.
    if (ModuleUpdates.ContainsKey(luaFilename))
        ModuleUpdates.Set(luaFilename, need);
}

void UIManager::setModuleNeedUpdateSecondById(const std::string& luaFilename, bool need) {
    if (ModuleUpdateSecond.ContainsKey(luaFilename))
        ModuleUpdateSecond.Set(luaFilename, need);
}

// Unlike a module, a component is not recorded here: it has no place in the history, the limit or
// the updates, and the caller keeps the returned table. getInComponent differs only in handing
// over an existing object instead of a parent.
UIManager::Module UIManager::creatComponet(const std::string& luaFilename, Engine::GameObject* parent) {
    Module module = LoadLuaFile ? LoadLuaFile(luaFilename) : nullptr;
    if (module)
        module->Call("OnAwake", parent ? &parent->transform() : static_cast<Engine::Transform*>(nullptr));
    return module;
}

UIManager::Module UIManager::getInComponent(const std::string& luaFilename, Engine::GameObject* obj) {
    Module module = LoadLuaFile ? LoadLuaFile(luaFilename) : nullptr;
    if (module)
        module->Call("OnAwakeWithGameObject", obj);
    return module;
}

void UIManager::Update() {
    ++updateCount;
    if (initCount == 0)
        return;
    tModUpdKeysList = ModuleUpdates.Keys;
    // A local copy, since a script may create or destroy modules during the loops. Flags and
    // tables are still read afresh for each name, so a module destroyed by an earlier one is
    // skipped; a new one waits for the next frame.
    const std::vector<std::string> names = tModUpdKeysList;
    auto active = [this](const std::string& name) {
        auto it = UIActive.find(name);
        return it != UIActive.end() && it->second;
    };
    const float delta = Engine::Time::deltaTime();
    for (const std::string& name : names)
        if (active(name) && Flag(ModuleUpdates, name))
            if (Module module = getUI(name))
                module->Call("Update", delta);
    timer += delta;
    if (timer < 1.0f)
        return;
    // Starts again from zero without carrying the rest: steps of 0.4 s reach 1.2 s on the third
    // frame, and the extra 0.2 s is dropped. The script gets the current time, not the time
    // passed.
    timer = 0.0f;
    const float now = Engine::Time::time();
    for (const std::string& name : names)
        if (active(name) && Flag(ModuleUpdateSecond, name))
            if (Module module = getUI(name))
                module->Call("UpdateBySecond", now);
}

float UIManager::GetRealtimeSinceStartup() {
    return static_cast<float>(static_cast<double>(Engine::DateTime::UnixTimeMilliseconds()) / 1000.0);
}

void UIManager::IphoneXAdaptive(Engine::RectTransform* rect) {
    if (!IsIphoneX || !rect)
        return;
    // With a height of 800 and ScreenSafeAreaTop.y of 80, the height becomes 720 and the local y
    // -40. For a centred pivot the top edge moves from 400 to 320 and the bottom stays at -400.
    // The current height is read, so each further call cuts again.
    SetSizeWithCurrentAnchors(rect, 1, rect->rect().height - ScreenSafeAreaTop.y);
    rect->transform().SetLocalPosition({-0.5f * ScreenSafeAreaTop.x, -0.5f * ScreenSafeAreaTop.y, 0.0f});
}

// Writes sizeDelta directly, which equals the rectangle's size where its anchors on that axis
// coincide. Axis 0 is the width, 1 the height; other values change nothing.
void UIManager::SetSizeWithCurrentAnchors(Engine::RectTransform* rect, int axis, float size) {
    if (!rect)
        return;
    if (axis == 0)
        rect->sizeDelta.x = size;
    else if (axis == 1)
        rect->sizeDelta.y = size;
}

// Puts the manager back to its state before Init: with initCount at 0, Update only counts its
// calls. The LoadLuaFile and ReadUIEnum hooks are left in place.
void UIManager::Reset() {
    destroyAllCount = 0;
    initCount = 0;
    updateCount = 0;
    uiSystem = canvas2D = canvas3D = cacheCanvas = uiCamera = Engine::Ref<Engine::GameObject>();
    UIModuleEnum.reset();
    UIComponetEnum.reset();
    MaxModuleSaveCount = 100;
    TerrainLayerMask = 0;
    ClearModules();
}

// Forgets the modules without calling their OnDestroy, unlike destroyAllUI, and also empties the
// active flags and keepShowList.
void UIManager::ClearModules() {
    UIModules.Clear();
    UIModulesCreatTime.clear();
    UIModulesHistory.clear();
    ModuleUpdates.Clear();
    ModuleUpdateSecond.Clear();
    UIActive.clear();
    hideUIGroup.reset();
    keepShowList.clear();
    tModUpdKeysList.clear();
    timer = 0.0f;
}
