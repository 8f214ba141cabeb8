#pragma once

// The generic kind of UI material tool: the graphic on the tool's object draws with its
// own copy of "External/Materials/mat_<kind name>", and every frame the tool's colour,
// float, int and vector elements that changed are written into it. Kinds derived from it
// add their own steps.

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Event.h"
#include "platform/engine/Material.h"
#include "platform/engine/Object.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/Image.h"
#include "platform/math/Math.h"
#include "ui/effects/VelmoUIMaterialChangeToolBaseData.h"

class VelmoUIMaterialChangeTool;

class VelmoUIMaterialChangeToolBase {
public:
    using Value = std::variant<float, int, Engine::float4, Engine::Color, Engine::MaterialTexture>;

    virtual ~VelmoUIMaterialChangeToolBase() = default;

    virtual void Init(VelmoUIMaterialChangeTool& tool, const std::string& name);
    virtual void Close();
    virtual void Update();
    virtual void OnValidate();
    // The first colour, float, vector4 or int element of that name takes the value (a value of
    // another kind is converted where it can be, else ignored); failing those, a texture one.
    virtual void UpdateProperty(const std::string& name, const Value& value);

    // The material the graphic draws with (none before Init).
    Engine::Material* material() const { return _material.get(); }
    const std::vector<VelmoUIMaterialChangeToolBaseData>& datas() const { return datas_; }

protected:
    void RefreshImage();
    void UpdateImageBoundary();
    void Apply(bool force);
    void CheckMaterial();
    Engine::Graphic* graphic() const { return _maskableGraphic.Get(); }

    Engine::Ref<Engine::Graphic> _maskableGraphic;
    Engine::Ref<Engine::Image> image;
    std::shared_ptr<Engine::Material> _material;
    Engine::Ref<Engine::Canvas> _canvas;
    std::string _shaderName;
    Engine::Ref<VelmoUIMaterialChangeTool> _tool;
    std::vector<VelmoUIMaterialChangeToolBaseData> datas_;

private:
    Engine::Event<>::Token verticesHook_ = 0;
};
