/*
 * Gives Lua scripts small helpers: finding UI components in a hierarchy, converting numbers and
 * dates, starting tweens, uploading mesh vertices and wiring input fields. The functions stand
 * alone apart from two pieces of shared state, a type table built on first use and a vertex list
 * reused by every mesh upload. Null objects are answered with an empty optional or no action
 * instead of an error.
 */
#include "core/Lua/LuaAssist.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "core/Lua/LuaStateManager.h"
#include "platform/engine/Animation.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mesh.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/Toggle.h"
#include "platform/lua/LuaTable.h"

namespace {

const Engine::TypeRegistry<Engine::Component>& UiTypes() {
    // Built once and never deleted, so the table stays valid while other static objects are
    // destroyed at exit. Names are stored with the qualifier, the form in which CreatComponent
    // looks them up.
    static const auto* r = [] {
        auto* reg = new Engine::TypeRegistry<Engine::Component>();
        const std::string q = LuaAssist::TYPE_QUALIFIER;
        reg->Register<Engine::Text>("", "Engine.UI.Text" + q);
        reg->Register<Engine::Image>("", "Engine.UI.Image" + q);
        reg->Register<Engine::Button>("", "Engine.UI.Button" + q);
        reg->Register<Engine::InputField>("", "Engine.UI.InputField" + q);
        reg->Register<Engine::Toggle>("", "Engine.UI.Toggle" + q);
        reg->Register<Engine::ScrollRect>("", "Engine.UI.ScrollRect" + q);
        reg->Register<Engine::RectTransform>("", "Engine.UI.RectTransform" + q);
        reg->Register<Engine::Canvas>("", "Engine.UI.Canvas" + q);
        return reg;
    }();
    return *r;
}

template <class T>
void Collect(Engine::GameObject* go, std::vector<T*>& out) {
    // An object's own components come before those of its children, depth first in child order.
    for (T* c : go->GetComponents<T>())
        out.push_back(c);
    for (int i = 0; i < go->transform().childCount(); ++i) {
        Engine::GameObject* child = go->transform().GetChild(i)->gameObject();
        // An inactive child is skipped with its whole subtree, though the starting object is
        // searched whether active or not.
        if (child->activeSelf())
            Collect(child, out);
    }
}

// Days from 1970-01-01 to y-m-d in the proleptic Gregorian calendar.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Counts the year from March, which puts the leap day last. 1970-01-01 becomes year 1969, era
    // 4, yoe 369, doy 306 and doe 135080; 4 * 146097 + 135080 - 719468 gives 0.
    y -= m <= 2;
    // Integer division rounds toward zero, so negative years are shifted first: year -1 must fall
    // in era -1, not 0.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// The list keeps its capacity between uploads; being shared, it must not be filled from two
// threads at once.
std::vector<Engine::float3>& SharedVertices() {
    static std::vector<Engine::float3> list;
    return list;
}

} // namespace

std::optional<LuaAssist::ConstructorInfo> LuaAssist::CreatComponent(const std::string& TypeName) {
    const std::string qualified = TypeName + TYPE_QUALIFIER;
    if (!UiTypes().Find(qualified))
        return std::nullopt;
    return ConstructorInfo{TypeName};
}

std::vector<Engine::float3> LuaAssist::GetVertorArray(int len) {
    if (len < 0)
        throw std::invalid_argument("GetVertorArray: negative length " + std::to_string(len));
    return std::vector<Engine::float3>(static_cast<size_t>(len));
}

int LuaAssist::FloatToMinInt(float f) {
    constexpr int lowest = std::numeric_limits<int>::min();
    // Checked first because casting a float outside int's range is undefined. 3.9 gives 3, while
    // 3e9 and NaN give the lowest int.
    if (std::isnan(f) || f >= 2147483648.0f || f < -2147483648.0f)
        return lowest;
    return static_cast<int>(f);
}

std::unique_ptr<Lua::LuaTable> LuaAssist::NewLua(const std::string& className) {
    auto* host = Voru::Game::LuaStateManager::Current();
    Lua::LuaState* state = host ? host->LiveState() : nullptr;
    // Null when there is no host or no live state, so callers must check the result.
    return state ? state->DoFile(className) : nullptr;
}

std::optional<std::vector<Engine::Image*>> LuaAssist::FindAllImageChilds(Engine::GameObject* parent) {
    // No parent gives no value, while a parent without images gives an empty list.
    if (!parent)
        return std::nullopt;
    std::vector<Engine::Image*> out;
    Collect(parent, out);
    return out;
}

std::optional<std::vector<Engine::Text*>> LuaAssist::FindAllTextChilds(Engine::GameObject* parent) {
    if (!parent)
        return std::nullopt;
    std::vector<Engine::Text*> out;
    Collect(parent, out);
    return out;
}

Engine::Tween LuaAssist::TweenTo_Float(std::function<void(float)> setter, float start, float end, float duration) {
    return Engine::Tweens::To(std::move(setter), start, end, duration);
}

Engine::Tween LuaAssist::SetDOTweenLoop(Engine::Tween tween, int loops, Engine::LoopType loopType) {
    tween.SetLoops(loops, loopType);
    return tween;
}

double LuaAssist::GetTimeStamp(const Engine::DateTime& t) {
    const std::int64_t days = DaysFromCivil(t.year, static_cast<unsigned>(t.month), static_cast<unsigned>(t.day));
    // Uses the fields as they stand, with no time-zone shift: 1970-01-02 00:01:01.500 gives 86400
    // + 60 + 1 + 0.5 = 86461.5.
    return static_cast<double>(days) * 86400.0 + t.hour * 3600.0 + t.minute * 60.0 + t.second + t.millisecond / 1000.0;
}

void LuaAssist::SetMeshVerticesFromLua(Engine::Mesh* mesh, const std::vector<Engine::float3>& vertices) {
    auto& list = SharedVertices();
    list.clear();
    list.insert(list.end(), vertices.begin(), vertices.end());
    if (mesh)
        mesh->SetVertices(list);
}

void LuaAssist::PlayAnimation(Engine::Animation* animation, float speed, const std::string&) {
    if (!animation)
        return;
    for (auto& s : animation->states()) {
        s.speed = speed;
        // Backward play has to start from the end: speed -1 on a state of length 2 sets time to 2.
        s.time = speed > 0.0f ? 0.0f : s.length;
    }
}

void LuaAssist::ResetRotation(Engine::GameObject* object) {
    if (object)
        object->transform().SetRotation(Engine::quaternion::identity());
}

void LuaAssist::AddOnEndEditListener(Engine::InputField* input, std::function<void(const std::string&)> action) {
    if (input && action)
        input->onEndEdit.Subscribe(std::move(action));
}

void LuaAssist::AddValueChangeEditListener(Engine::InputField* input, std::function<void(const std::string&)> action) {
    if (!input || !action)
        return;
    auto e = std::make_shared<Engine::InputField::TextEvent>();
    e->Subscribe(std::move(action));
    // Replaces the whole event, so earlier listeners are dropped and only the latest action
    // remains, unlike AddOnEndEditListener, which subscribes to the existing event.
    input->onValueChanged = e;
}
