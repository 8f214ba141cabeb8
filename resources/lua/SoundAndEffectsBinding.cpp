/*
 * Registers sound playback, visual effects and the attribute shape with a Lua state. Bind calls
 * one function per class. Sound calls go straight to static functions, while effect calls need the
 * manager object that scripts get from GfxManager.Instance. Where script and native types differ,
 * small helpers convert on the way: TransformOf turns a parent object into its transform, and
 * ColorOf turns a table into a colour or throws.
 */
#include "resources/lua/SoundAndEffectsBinding.h"

#include <optional>
#include <stdexcept>
#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/GameObject.h"
#include "platform/lua/LuaClass.h"
#include "platform/lua/LuaTable.h"
#include "platform/lua/LuaValue.h"
#include "resources/AttributeShape.h"
#include "resources/GfxManager.h"
#include "resources/SoundManager.h"

namespace {

using Vec = std::optional<Engine::float3>;
using Rot = std::optional<Engine::quaternion>;

// Scripts pass a parent as a scene object, but the effects manager takes a transform. Null maps to
// null, so a call without a parent gets through without a dereference.
Engine::Transform* TransformOf(Engine::GameObject* go) {
    return go ? &go->transform() : nullptr;
}

// A colour table {r = , g = , b = , a = } (each 0..1; a missing alpha is 1).
Engine::Color ColorOf(const Lua::LuaTable& t, const char* what) {
    // Only the alpha preset can survive the loop, since r, g and b are either overwritten or end
    // in a throw. The table {r = 1, g = 0.5, b = 0} gives 1, 0.5, 0, 1.
    float c[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    // The order must match both the slots of c and the arguments of Engine::Color below.
    const char* names[4] = {"r", "g", "b", "a"};
    for (int i = 0; i < 4; ++i) {
        const Lua::LuaValue v = t[names[i]];
        // Only a nil alpha is excused. An alpha that is present but not a number still reaches the
        // check below and throws.
        if (v.IsNil() && i == 3)
            continue;
        // The message names caller and channel: text in g that is no number, passed to
        // SetBaseColor, gives "SetBaseColor: the colour's g is not a number".
        const std::optional<double> n = v.AsNumber();
        if (!n)
            throw std::invalid_argument(std::string(what) + ": the colour's " + names[i] + " is not a number");
        c[i] = static_cast<float>(*n);
    }
    return Engine::Color{c[0], c[1], c[2], c[3]};
}

void BindGfx(Lua::LuaState& state) {
    using G = GfxManager;
    // Instance returns the manager's address, so scripts work on the one shared object and not a
    // copy. The lambdas for count and dirPath return by value, so a script holds a snapshot and
    // must read the property again to see a change.
    Lua::LuaClass<G>(state, "GfxManager")
        .StaticProperty("Instance", [] { return &G::Instance(); })
        .Property("count", [](G& g) { return g.count; })
        .Property("dirPath", [](G& g) { return g.dirPath; })
        .Method("PlayGfxByName",
                [](G& g, std::string name, Vec pos, Vec scale, Rot rot, bool autoDestroy, float time, bool onCanvas,
                   Engine::GameObject* parent) {
                    // A nil position, scale or rotation arrives as an empty optional and is passed
                    // on as such, which keeps "not given" distinct from a zero vector.
                    return g.PlayGfxByName(name, pos, scale, rot, autoDestroy, time, onCanvas, TransformOf(parent));
                })
        .Method("PlayUIGfxByName",
                [](G& g, std::string name, Vec pos, Vec scale, Rot rot, bool autoDestroy, float time,
                   Engine::GameObject* parent) {
                    return g.PlayUIGfxByName(name, pos, scale, rot, autoDestroy, time, TransformOf(parent));
                })
        .Method("Play3DGfxByName",
                [](G& g, std::string name, Vec pos, Vec scale, Rot rot, bool autoDestroy, float time) {
                    // This variant takes neither a canvas flag nor a parent, so its argument list
                    // ends at time.
                    return g.Play3DGfxByName(name, pos, scale, rot, autoDestroy, time);
                })
        .Method("PlayGfxOnBall", [](G& g, std::string name, int ballId, Vec scale, bool autoDestroy,
                                    float time) { return g.PlayGfxOnBall(name, ballId, scale, autoDestroy, time); })
        .Method("LoadGfxByName",
                [](G& g, std::string name, Vec pos, Vec scale, Rot rot, bool onCanvas, Engine::GameObject* parent) {
                    // Loading takes no autoDestroy or time, unlike the Play calls. The entries
                    // that follow address an effect by id, and their names mix "Id" and "ID",
                    // which scripts must match exactly.
                    return g.LoadGfxByName(name, pos, scale, rot, onCanvas, TransformOf(parent));
                })
        .Method("GetGfxById", [](G& g, int id) { return g.GetGfxById(id); })
        .Method("DestroyGfxByID", &G::DestroyGfxByID)
        .Method("PlayGfxByID", &G::PlayGfxByID)
        .Method("SetActiveById", &G::SetActiveById)
        .Method("ClearAllGfx", &G::ClearAllGfx);
}

void BindAttributeShape(Lua::LuaState& state) {
    using A = AttributeShape;
    // Setters whose arguments need no conversion here are bound directly. The two colour setters
    // go through ColorOf and pass their own name, so that an error tells the script which call
    // failed.
    Lua::LuaClass<A>(state, "AttributeShape")
        .Base<Engine::Component>()
        .Method("SetPt1Pos", &A::SetPt1Pos)
        .Method("SetPt2Pos", &A::SetPt2Pos)
        .Method("SetPt3Pos", &A::SetPt3Pos)
        .Method("SetBaseColor", [](A& a, Lua::LuaTable c) { a.SetBaseColor(ColorOf(c, "SetBaseColor")); })
        .Method("SetMaskColor", [](A& a, Lua::LuaTable c) { a.SetMaskColor(ColorOf(c, "SetMaskColor")); })
        .Method("SetRimPower", &A::SetRimPower)
        .Method("SetRatio", &A::SetRatio)
        .Method("SetMinAlphaMul", &A::SetMinAlphaMul)
        .Method("Draw", &A::Draw);
}

void BindSound(Lua::LuaState& state) {
    using S = SoundManager;
    // PlaySound is registered twice, with the name alone and with name, position and volume. The
    // other static methods also discard any native result, so scripts get nothing back from them.
    Lua::LuaClass<S>(state, "SoundManager")
        .Constructor<>()
        .StaticProperty("AudioFilePath", [] { return std::string(S::AudioFilePath); })
        .StaticMethod("PlaySound", [](std::string name) { S::PlaySound(name); })
        .StaticMethod("PlaySound",
                      [](std::string name, Engine::float3 pos, float volume) { S::PlaySound(name, pos, volume); })
        .StaticMethod("PlayLoopSound", [](std::string name, float volume) { S::PlayLoopSound(name, volume); })
        .StaticMethod("DestroyLoopSound", [](std::string name) { S::DestroyLoopSound(name); })
        .StaticMethod("DestroyAllLoopSound", [] { S::DestroyAllLoopSound(); })
        .StaticMethod("PlayBGM", [](std::string name, float volume) { S::PlayBGM(name, volume); })
        .StaticMethod("StopBGM", [](std::string name) { S::StopBGM(name); })
        .StaticMethod("DestroyAllBGM", [] { S::DestroyAllBGM(); })
        .StaticMethod("SwitchSound", [](bool on) { S::SwitchSound(on); })
        .StaticMethod("SwitchBGM", [](bool on) { S::SwitchBGM(on); })
        .StaticMethod("AddPreloadAudioClipsName", [](std::string name) { S::AddPreloadAudioClipsName(name); })
        .StaticMethod("RemovePreloadAudioClipsName", [](std::string name) { S::RemovePreloadAudioClipsName(name); })
        .StaticMethod("ClearPreloadAudioClipsNames", [] { S::ClearPreloadAudioClipsNames(); })
        .StaticMethod("PreloadAudioClips", [] { S::PreloadAudioClips(); })
        .StaticMethod("ClearAllLoadedAudioClips", [] { S::ClearAllLoadedAudioClips(); })
        .StaticMethod("RemoveLoadedAudioClip", [](std::string name) { S::RemoveLoadedAudioClip(name); });
}

} // namespace

void SoundAndEffectsBinding::Bind(Lua::LuaState& state) {
    BindSound(state);
    BindGfx(state);
    BindAttributeShape(state);
}
