// What scripts and players hand the effects: the input's first line is the text typed
// into an emoji-filtered field (raw bytes); the second the entries "key=value;" of a
// table given to "PathSpline.CreateWithParams" (a key of digits is an integer key, "{" an
// empty table, "a,b,c" the vector {x = a, y = b, z = c} (its parts as read), a value that
// reads as a number is one); the third a path length walked on the spline, whose point is
// the end of a particle burst and a point of the debug line overlay; the fourth the
// entries of the binding table given to "UITimelinePlayer:Play" (track names of the
// timeline played are "a", "b", "1"; a value "t,o" is the entry {Type = t, Obj = o}, o
// "actor" the scene object Actor, other values as above). A crash or a sanitizer report is
// a finding.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Utf8.h"
#include "platform/engine/timeline/PlayableDirector.h"
#include "platform/lua/LuaEngineBinding.h"
#include "platform/lua/LuaState.h"
#include "tests/fuzz/LuaEntries.h"
#include "ui/ReviewLineRender.h"
#include "ui/UITimelinePlayer.h"
#include "ui/effects/ParticleMove.h"
#include "ui/lua/UIEffectsBinding.h"
#include "ui/lua/UIWidgetsBinding.h"
#include "ui/widgets/InputRestrictEmoji.h"

namespace {

void PushNumberOrText(lua_State* L, const std::string& s) {
    if (s.find('\0') == std::string::npos && lua_stringtonumber(L, s.c_str()) != 0)
        return;
    lua_pushlstring(L, s.data(), s.size());
}

void PushValue(lua_State* L, const std::string& s) {
    if (s.find(',') != std::string::npos) {
        lua_newtable(L);
        const char* names[3] = {"x", "y", "z"};
        size_t start = 0;
        for (int i = 0; i < 3 && start <= s.size(); ++i) {
            const size_t end = s.find(',', start);
            PushNumberOrText(L, s.substr(start, end == std::string::npos ? std::string::npos : end - start));
            lua_setfield(L, -2, names[i]);
            start = end == std::string::npos ? s.size() + 1 : end + 1;
        }
        return;
    }
    if (s.find('\0') == std::string::npos && lua_stringtonumber(L, s.c_str()) != 0)
        return;
    lua_pushlstring(L, s.data(), s.size());
}

// A binding entry: "type,obj" becomes {Type = type, Obj = obj}, obj "actor" the actor.
void PushBinding(lua_State* L, const std::string& s) {
    const size_t comma = s.find(',');
    if (comma == std::string::npos) {
        PushValue(L, s);
        return;
    }
    lua_newtable(L);
    PushNumberOrText(L, s.substr(0, comma));
    lua_setfield(L, -2, "Type");
    const std::string obj = s.substr(comma + 1);
    if (obj == "actor")
        lua_getglobal(L, "actor");
    else
        PushNumberOrText(L, obj);
    lua_setfield(L, -2, "Obj");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Lua::LuaState* state = [] {
        Engine::Debug::SetSink([](const Engine::LogEntry&) {});
        auto* s = new Lua::LuaState();
        Lua::LuaEngineBinding::Bind(*s);
        UIEffectsBinding::Bind(*s);
        UIWidgetsBinding::Bind(*s);
        return s;
    }();
    const std::vector<std::string> lines = FuzzLua::Lines(std::string(reinterpret_cast<const char*>(data), size), 4);

    if (auto clean = InputRestrictEmoji::RemoveSurrogates(lines[0])) {
        if (!Engine::Utf8::IsValid(*clean) || clean->size() > lines[0].size())
            __builtin_trap();
        for (unsigned char c : *clean)
            if (c >= 0xF0)
                __builtin_trap();
    }

    lua_State* L = state->L();
    lua_newtable(L);
    (void)FuzzLua::SetEntries(L, lines[1], &PushValue);
    lua_setglobal(L, "coefficients");
    PushValue(L, lines[2]);
    lua_setglobal(L, "walk");
    const char* script = "local ok, s = pcall(PathSpline.CreateWithParams, coefficients) "
                         "if ok then local w = tonumber(walk) or 0 "
                         "  local p = s:EvaluateS(w) s:ConvertPathLengthToT(w) s:GaussLengendrePathLengthDerivative(w) "
                         "  end_point = p end";
    if (luaL_dostring(L, script) != LUA_OK)
        lua_pop(L, 1);

    Engine::Runtime::Reset();
    Engine::GameObject* go = Engine::GameObject::Create("Burst");
    go->AddComponent<Engine::ParticleSystem>()->main.loop = false;
    auto* move = go->AddComponent<ParticleMove>();
    move->count = static_cast<float>(size % 97);
    move->duration = static_cast<float>(size % 3) * 0.5f;
    move->appearType = static_cast<int>(size % 2);
    move->animationCurve = Engine::AnimationCurve({{0.0f, 0.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}});
    Engine::float3 end{};
    lua_getglobal(L, "end_point");
    if (auto v = Lua::Stack<Engine::float3>::To(L, -1))
        end = *v;
    lua_pop(L, 1);
    move->Play({}, end, nullptr);

    Engine::GameObject* player = Engine::GameObject::Create("Timeline");
    player->AddComponent<Engine::PlayableDirector>()->extrapolationMode = Engine::DirectorWrapMode::None;
    auto timeline = std::make_shared<Engine::TimelineAsset>();
    timeline->name = "t";
    for (const char* name : {"a", "b", "1"}) {
        auto track = std::make_shared<Engine::TrackAsset>();
        track->name = name;
        track->clips.push_back({0.0, 0.5, nullptr});
        timeline->tracks.push_back(track);
    }
    player->AddComponent<UITimelinePlayer>()->AddAssets(timeline);
    player->AddComponent<ReviewLineRender>();
    Lua::Push(L, Engine::GameObject::Create("Actor"));
    lua_setglobal(L, "actor");
    lua_newtable(L);
    (void)FuzzLua::SetEntries(L, lines[3], &PushBinding);
    lua_setglobal(L, "bindings");
    const char* play = "local go = Engine.GameObject.Find('Timeline') "
                       "local p = UITimelinePlayer.Get(go) "
                       "pcall(p.Play, p, 't', bindings, function() stopped = true end) "
                       "local r = ReviewLineRender.Get(go) r.CanDraw = true "
                       "pcall(r.AddPointList, r, end_point, true) pcall(r.AddPointList, r, walk, false) r:DrawLine()";
    if (luaL_dostring(L, play) != LUA_OK)
        lua_pop(L, 1);
    for (int i = 0; i < 4; ++i)
        Engine::Runtime::RunFrame(0.5f);
    lua_pushnil(L);
    lua_setglobal(L, "actor");
    Engine::Runtime::Reset();
    return 0;
}
