#pragma once

// Animated shader effects on a UI image. A fixed set of value slots (3 textures, 3
// colours, 20 floats, 8 ints, 5 vectors) that animation clips and scripts write is pushed
// every frame, after all updates, into the tool's named elements, which a tool object of
// the kind named by shaderName writes into the image's material. A name that names no
// kind leaves the component inert.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Material.h"
#include "platform/math/Math.h"
#include "ui/effects/CustomElement.h"
#include "ui/effects/VelmoUIMaterialChangeToolBase.h"

class VelmoUIMaterialChangeTool : public Engine::Component {
public:
    VelmoUIMaterialChangeTool() = default;
    VelmoUIMaterialChangeTool(const VelmoUIMaterialChangeTool& other);
    ~VelmoUIMaterialChangeTool() override;

    std::unique_ptr<VelmoUIMaterialChangeToolBase> _tool;
    bool isInit = false;
    // The tool kind's name, also the material's suffix.
    std::string shaderName;
    int toolType = 0;

    std::vector<CustomElement> texProperties;
    std::vector<CustomElement> colorProperties;
    std::vector<CustomElement> floatProperties;
    std::vector<CustomElement> intProperties;
    std::vector<CustomElement> vector4Properties;

    // Editor state of the slots: hidden (no element) and labels.
    std::array<bool, 3> texHide{}, colorHide{};
    std::array<bool, 20> floatHide{};
    std::array<bool, 8> intHide{};
    std::array<bool, 5> vector4Hide{};
    std::array<std::string, 3> texLabel, colorLabel;
    std::array<std::string, 20> floatLabel;
    std::array<std::string, 8> intLabel;
    std::array<std::string, 5> vector4Label;
    std::array<Engine::MaterialTexture, 3> texArray;
    std::array<Engine::Color, 3> colorArray{};
    std::array<float, 20> floatArray{};
    std::array<int, 8> intArray{};
    std::array<Engine::float4, 5> vector4Array{};

    // The slots (_tex1.._tex3, _color1.._color3, _float1.._float20, _int1.._int8,
    // _vector41.._vector45), by index.
    std::array<Engine::MaterialTexture, 3> _tex;
    std::array<Engine::Color, 3> _color{};
    std::array<float, 20> _float{};
    std::array<int, 8> _int{};
    std::array<Engine::float4, 5> _vector4{};

    // Makes the tool of that kind; nothing happens for a name that names none.
    void SetToolType(const std::string& name, bool isAwake);
    void UpdateProperty(const std::string& name, const VelmoUIMaterialChangeToolBase::Value& value);
    // What an edit in the editor does.
    void OnValidate();

    // Whether a kind has that name.
    static bool HasKind(const std::string& name);

    void PushSlots();
    void PullElements();

protected:
    void OnEnable() override;
    void LateUpdate() override;
    void OnDestroy() override;
};
