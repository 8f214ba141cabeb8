#include "core/Lua/ScriptSupportBinding.h"

#include "core/Lua/LuaAssist.h"
#include "core/Lua/LuaOpreate.h"
#include "core/effects/Gradient.h"
#include "core/effects/MultiGradient.h"
#include "platform/engine/Animation.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mesh.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/Text.h"
#include "platform/lua/LuaClass.h"
#include "platform/lua/LuaValue.h"

namespace {

using Lua::LuaTable;
using S = const std::string&;
using Key = std::int64_t;
using TextAction = std::function<void(std::string)>;

// The members of an enumeration table {Name = value, ...}; non-integer values are skipped.
LuaOpreate::EnumMembers Members(const LuaTable& t) {
    LuaOpreate::EnumMembers out;
    lua_State* L = t.State();
    if (!L)
        return out;
    Lua::LuaStackGuard guard(L);
    t.Push(L);
    lua_pushnil(L);
    while (lua_next(L, -2) != 0) {
        if (lua_type(L, -2) == LUA_TSTRING && lua_isinteger(L, -1))
            out.emplace_back(lua_tostring(L, -2), static_cast<int>(lua_tointeger(L, -1)));
        lua_pop(L, 1);
    }
    return out;
}

int Field(const LuaTable& t, const char* name, int def) {
    Lua::LuaValue v = t[name];
    auto n = v.AsInteger();
    return n ? static_cast<int>(*n) : def;
}

std::function<void(const std::string&)> TextReceiver(TextAction f) {
    if (!f)
        return nullptr;
    return [f](const std::string& s) { f(s); };
}

} // namespace

void ScriptSupportBinding::Bind(Lua::LuaState& state) {
    Lua::LuaClass<Engine::Tween>(state, "Engine.Tween")
        .Method("Kill", &Engine::Tween::Kill)
        .Method("IsActive", &Engine::Tween::IsActive);
    Lua::LuaClass<Engine::Mesh>(state, "Engine.Mesh").Constructor<>().Property("vertices", &Engine::Mesh::vertices);
    Lua::LuaClass<Engine::Animation>(state, "Engine.Animation")
        .Base<Engine::Component>()
        .Method("AddClip", [](Engine::Animation& a, S name, float length) { a.AddClip(name, length); })
        .Property("states", [](Engine::Animation& a) {
            std::vector<std::vector<float>> out; // {length, speed, time} per state
            for (const auto& s : a.states())
                out.push_back({s.length, s.speed, s.time});
            return out;
        });
    Lua::LuaClass<Engine::Text>(state, "Engine.UI.Text")
        .Base<Engine::Component>()
        .Property(
            "text", [](Engine::Text& t) { return t.text(); }, [](Engine::Text& t, std::string s) { t.SetText(s); })
        .Field("fontSize", &Engine::Text::fontSize);
    Lua::LuaClass<Engine::Image>(state, "Engine.UI.Image")
        .Base<Engine::Component>()
        .Field("sprite", &Engine::Image::sprite)
        .Property("fillAmount", &Engine::Image::fillAmount, [](Engine::Image& i, float f) { i.SetFillAmount(f); });
    Lua::LuaClass<Engine::InputField>(state, "Engine.UI.InputField")
        .Base<Engine::Component>()
        .Property(
            "text", [](Engine::InputField& i) { return i.text(); },
            [](Engine::InputField& i, std::string s) { i.SetText(s); })
        .Method("EndEdit", &Engine::InputField::EndEdit);

    Lua::LuaClass<LuaAssist>(state, "LuaAssist")
        .StaticMethod("CreatComponent",
                      [](S name) -> std::optional<std::string> {
                          auto info = LuaAssist::CreatComponent(name);
                          return info ? std::optional<std::string>(info->typeName) : std::nullopt;
                      })
        .StaticMethod("GetIntList", &LuaAssist::GetIntList)
        .StaticMethod("GetVertorList", &LuaAssist::GetVertorList)
        .StaticMethod("GetVertorArray", [](int len) { return LuaAssist::GetVertorArray(len); })
        .StaticMethod("NewVector3", &LuaAssist::NewVector3)
        .StaticMethod("GetObjectList", [] { return std::vector<int>{}; })
        .StaticMethod("FloatToMinInt", &LuaAssist::FloatToMinInt)
        .StaticMethod("NewLua",
                      [](S name) -> std::optional<LuaTable> {
                          auto t = LuaAssist::NewLua(name);
                          return t ? std::optional<LuaTable>(*t) : std::nullopt;
                      })
        .StaticMethod("FindAllImageChilds", &LuaAssist::FindAllImageChilds)
        .StaticMethod("FindAllTextChilds", &LuaAssist::FindAllTextChilds)
        .StaticMethod("TweenTo_Float",
                      [](std::function<void(float)> setter, float start, float end, float duration) {
                          return LuaAssist::TweenTo_Float(std::move(setter), start, end, duration);
                      })
        .StaticMethod("SetDOTweenLoop",
                      [](Engine::Tween t, int loops, int type) {
                          return LuaAssist::SetDOTweenLoop(t, loops, static_cast<Engine::LoopType>(type));
                      })
        .StaticMethod("GetTimeStamp",
                      [](const LuaTable& t) {
                          Engine::DateTime d;
                          d.year = Field(t, "year", 1970);
                          d.month = Field(t, "month", 1);
                          d.day = Field(t, "day", 1);
                          d.hour = Field(t, "hour", 0);
                          d.minute = Field(t, "minute", 0);
                          d.second = Field(t, "second", 0);
                          d.millisecond = Field(t, "millisecond", 0);
                          return LuaAssist::GetTimeStamp(d);
                      })
        .StaticMethod(
            "SetMeshVerticesFromLua",
            [](Engine::Mesh* mesh, std::vector<Engine::float3> v) { LuaAssist::SetMeshVerticesFromLua(mesh, v); })
        .StaticMethod("PlayAnimation",
                      [](Engine::Animation* a, float speed, std::optional<std::string> name) {
                          LuaAssist::PlayAnimation(a, speed, name.value_or(""));
                      })
        .StaticMethod("ResetRotation", &LuaAssist::ResetRotation)
        .StaticMethod("AddOnEndEditListener",
                      [](Engine::InputField* i, TextAction f) { LuaAssist::AddOnEndEditListener(i, TextReceiver(f)); })
        .StaticMethod("AddValueChangeEditListener", [](Engine::InputField* i, TextAction f) {
            LuaAssist::AddValueChangeEditListener(i, TextReceiver(f));
        });

    Lua::LuaClass<LuaOpreate>(state, "LuaOpreate")
        .StaticMethod("getInt", [](const LuaTable& t, S k) { return LuaOpreate::getInt(t, k); })
        .StaticMethod("getInt", [](const LuaTable& t, Key k) { return LuaOpreate::getInt(t, k); })
        .StaticMethod("getFloat", [](const LuaTable& t, S k) { return LuaOpreate::getFloat(t, k); })
        .StaticMethod("getFloat", [](const LuaTable& t, Key k) { return LuaOpreate::getFloat(t, k); })
        .StaticMethod("getBool", [](const LuaTable& t, S k) { return LuaOpreate::getBool(t, k); })
        .StaticMethod("getBool", [](const LuaTable& t, Key k) { return LuaOpreate::getBool(t, k); })
        .StaticMethod("getString", [](const LuaTable& t, S k) { return LuaOpreate::getString(t, k); })
        .StaticMethod("getString", [](const LuaTable& t, Key k) { return LuaOpreate::getString(t, k); })
        .StaticMethod("getTable", [](const LuaTable& t, S k) { return LuaOpreate::getTable(t, k); })
        .StaticMethod("getTable", [](const LuaTable& t, Key k) { return LuaOpreate::getTable(t, k); })
        .StaticMethod("getObject", [](const LuaTable& t, S k) { return LuaOpreate::getObject(t, k); })
        .StaticMethod("getObject", [](const LuaTable& t, Key k) { return LuaOpreate::getObject(t, k); })
        .StaticMethod("getEnum", [](const LuaTable& t, S k) { return LuaOpreate::getEnum(t, k); })
        .StaticMethod("getEnum", [](const LuaTable& t, Key k) { return LuaOpreate::getEnum(t, k); })
        .StaticMethod(
            "getEnumByString",
            [](const LuaTable& t, S k, const LuaTable& e) { return LuaOpreate::getEnumByString(t, k, Members(e)); })
        .StaticMethod(
            "getEnumByString",
            [](const LuaTable& t, Key k, const LuaTable& e) { return LuaOpreate::getEnumByString(t, k, Members(e)); })
        .StaticMethod("SetObjPosition", &LuaOpreate::SetObjPosition)
        .StaticMethod("SetObjLocalPosition", &LuaOpreate::SetObjLocalPosition)
        .StaticMethod("SetObjLocalScale", &LuaOpreate::SetObjLocalScale);

    Lua::LuaClass<Engine::Color32>(state, "Engine.Color32")
        .Field("r", &Engine::Color32::r)
        .Field("g", &Engine::Color32::g)
        .Field("b", &Engine::Color32::b)
        .Field("a", &Engine::Color32::a);
    Lua::LuaClass<ThirdTools::Gradient>(state, "ThirdTools.Gradient")
        .Base<Engine::Component>()
        .Field("topColor", &ThirdTools::Gradient::topColor)
        .Field("bottomColor", &ThirdTools::Gradient::bottomColor)
        .Property("topColor2", &ThirdTools::Gradient::topColor2,
                  [](ThirdTools::Gradient& g, Engine::Color c) { g.SetTopColor2(c); })
        .Property("bottomColor2", &ThirdTools::Gradient::bottomColor2,
                  [](ThirdTools::Gradient& g, Engine::Color c) { g.SetBottomColor2(c); });
    Lua::LuaClass<ThirdTools::MultiGradient>(state, "ThirdTools.MultiGradient")
        .Base<Engine::Component>()
        .Field("colors", &ThirdTools::MultiGradient::colors)
        .Property(
            "gradientType", [](ThirdTools::MultiGradient& g) { return static_cast<int>(g.gradientType); },
            [](ThirdTools::MultiGradient& g, int t) {
                if (t != 0 && t != 1)
                    throw std::invalid_argument("gradientType must be 0 (Vertical) or 1 (Horizontal)");
                g.gradientType = static_cast<ThirdTools::GradientType>(t);
            });
}
