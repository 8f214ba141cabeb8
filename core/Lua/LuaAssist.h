#pragma once

// Script support for what is awkward or slow in script code: new lists and vectors,
// component type lookups, searches for images and texts, tween shortcuts, mesh and
// legacy-animation helpers, input-field listeners. Main thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/DateTime.h"
#include "platform/engine/Tween.h"
#include "platform/math/Math.h"

namespace Engine {
class Animation;
class GameObject;
class Image;
class InputField;
class Mesh;
class Text;
} // namespace Engine

namespace Lua {
class LuaTable;
}

class LuaAssist {
public:
    // The parameterless constructor of a UI component type: what CreatComponent finds.
    struct ConstructorInfo {
        std::string typeName;
    };
    // UI component types resolve under "<TypeName>, Engine.UI" (the UI assembly).
    static constexpr const char* TYPE_QUALIFIER = ", Engine.UI";

    static std::optional<ConstructorInfo> CreatComponent(const std::string& TypeName);
    static std::vector<int> GetIntList() { return {}; }
    static std::vector<Engine::float3> GetVertorList() { return {}; }
    // A negative length throws std::invalid_argument.
    static std::vector<Engine::float3> GetVertorArray(int len);
    static Engine::float3 NewVector3(float x, float y, float z) { return {x, y, z}; }
    // +∞ (and NaN or a value outside int) gives −2^31; others are truncated toward zero.
    static int FloatToMinInt(float f);
    // Runs the script file on the main script state; the table it yields, or none.
    static std::unique_ptr<Lua::LuaTable> NewLua(const std::string& className);
    // On parent and its active descendants, parent first; none for no parent.
    static std::optional<std::vector<Engine::Image*>> FindAllImageChilds(Engine::GameObject* parent);
    static std::optional<std::vector<Engine::Text*>> FindAllTextChilds(Engine::GameObject* parent);
    static Engine::Tween TweenTo_Float(std::function<void(float)> setter, float start, float end, float duration);
    static Engine::Tween SetDOTweenLoop(Engine::Tween tween, int loops, Engine::LoopType loopType);
    // Seconds from 1970-01-01 00:00 to time, both read as local times.
    static double GetTimeStamp(const Engine::DateTime& time);
    // The mesh's vertices become the list's; one shared list is refilled per call.
    static void SetMeshVerticesFromLua(Engine::Mesh* mesh, const std::vector<Engine::float3>& vertices);
    static void PlayAnimation(Engine::Animation* animation, float speed, const std::string& name);
    static void ResetRotation(Engine::GameObject* object);
    static void AddOnEndEditListener(Engine::InputField* input, std::function<void(const std::string&)> action);
    static void AddValueChangeEditListener(Engine::InputField* input, std::function<void(const std::string&)> action);
};
