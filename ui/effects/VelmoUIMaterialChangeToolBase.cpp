/*
 * Init binds the object to its tool, and RefreshImage finds the graphic, gives it a material of
 * its own and records each element's value in datas_. From then on Update checks every frame which
 * material the graphic uses and lets Apply write the values that differ from those records.
 * UpdateProperty is a second route, writing one named value to element and material at once. Close
 * must run before the object goes away, because the vertices callback holds its pointer.
 */
#include "ui/effects/VelmoUIMaterialChangeToolBase.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MaterialAsset.h"
#include "platform/engine/Shader.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Texture2D.h"
#include "resources/ResourcesManager.h"
#include "ui/detail/Approximately.h"
#include "ui/effects/VelmoUIMaterialChangeTool.h"

namespace {

// Compared with a squared length, so vectors count as changed from a distance of about 0.00001,
// without taking a root.
constexpr float kMinSqr = 0.00001f * 0.00001f;
bool Changed(Engine::float4 a, Engine::float4 b) {
    const Engine::float4 d = a - b;
    return Engine::dot(d, d) >= kMinSqr;
}
Engine::float4 AsVector(Engine::Color c) {
    return {c.r, c.g, c.b, c.a};
}

// Callers dereference the result without a test, so a new ElementType needs a case here.
std::vector<CustomElement>* Elements(VelmoUIMaterialChangeTool& t, ElementType kind) {
    switch (kind) {
    case ElementType::Float:
        return &t.floatProperties;
    case ElementType::Vector4:
        return &t.vector4Properties;
    case ElementType::Color:
        return &t.colorProperties;
    case ElementType::Int:
        return &t.intProperties;
    case ElementType::Texture:
        return &t.texProperties;
    }
    return nullptr;
}

} // namespace

void VelmoUIMaterialChangeToolBase::Init(VelmoUIMaterialChangeTool& tool, const std::string& name) {
    _tool = &tool;
    _shaderName = name;
    RefreshImage();
}

void VelmoUIMaterialChangeToolBase::UpdateImageBoundary() {
    Engine::Image* img = image.Get();
    if (!img || !_material)
        return;
    // The sprite's lower and upper corners as fractions of its texture, or the full range without
    // a usable sprite. A 128 by 64 rect at (64, 32) in a 256 by 128 texture gives 0.25, 0.25,
    // 0.75, 0.75.
    Engine::float4 boundary{0.0f, 0.0f, 1.0f, 1.0f};
    if (const Engine::Sprite* s = img->spriteAsset.Get())
        if (const Engine::Texture2D* tex = s->texture.Get(); tex && tex->width() > 0 && tex->height() > 0) {
            const float w = static_cast<float>(tex->width()), h = static_cast<float>(tex->height());
            boundary = {static_cast<float>(s->rect.x) / w, static_cast<float>(s->rect.y) / h,
                        static_cast<float>(s->rect.x + s->rect.width) / w,
                        static_cast<float>(s->rect.y + s->rect.height) / h};
        }
    _material->SetVector("_ImageBoundary", boundary);
}

void VelmoUIMaterialChangeToolBase::RefreshImage() {
    VelmoUIMaterialChangeTool* tool = _tool.Get();
    if (!tool)
        return;
    Engine::Graphic* g = tool->GetComponent<Engine::Graphic>();
    _maskableGraphic = g;
    // Null when the graphic is missing or isn't an Image; the boundary then stays at the full
    // range.
    image = dynamic_cast<Engine::Image*>(g);
    if (!g) {
        Engine::Debug::LogError("MaskableGraphic is null");
    } else if (!_material) {
        if (Engine::MaterialAsset* asset = ResourcesManager::GetMaterial("External/Materials/mat_" + _shaderName)) {
            // The asset's material is copied, so values written here don't reach other users of
            // the asset. Once _material is set, later refreshes skip the load and keep it.
            _material = std::make_shared<Engine::Material>(*asset->material);
            g->material = _material;
        }
        // A zero handle means nothing is registered, which prevents a second registration.
        if (image && !verticesHook_) {
            verticesHook_ = g->RegisterDirtyVerticesCallback([this] { UpdateImageBoundary(); });
        }
    }
    if (image)
        UpdateImageBoundary();
    else if (_material)
        _material->SetVector("_ImageBoundary", {0.0f, 0.0f, 1.0f, 1.0f});
    if (Engine::GameObject* c = Engine::GameObject::Find("UISystem/2DCanvas"))
        _canvas = c->GetComponent<Engine::Canvas>();
    // Records hold a kind and an index rather than a pointer, so they survive a reallocation of
    // the element lists. Textures get no record, so Apply never writes them.
    datas_.clear();
    for (ElementType kind : {ElementType::Color, ElementType::Float, ElementType::Int, ElementType::Vector4}) {
        const std::vector<CustomElement>& list = *Elements(*tool, kind);
        for (size_t i = 0; i < list.size(); ++i) {
            VelmoUIMaterialChangeToolBaseData d;
            d.kind = kind;
            d.index = i;
            d.LastFloatValue = list[i].FloatValue;
            d.LastVector4Value = list[i].Vector4Value;
            d.LastColorValue = list[i].ColorValue;
            d.LastIntValue = list[i].IntValue;
            datas_.push_back(d);
        }
    }
    // The records were just filled with the current values, so without force no difference would
    // be found and nothing written.
    Apply(true);
}

void VelmoUIMaterialChangeToolBase::Apply(bool force) {
    VelmoUIMaterialChangeTool* tool = _tool.Get();
    // Regular updates wait for the canvas, while a forced write needs only the tool and the
    // material.
    if (!tool || !_material || (!_canvas && !force))
        return;
    for (VelmoUIMaterialChangeToolBaseData& d : datas_) {
        std::vector<CustomElement>& list = *Elements(*tool, d.kind);
        // The list may have become shorter since the records were made.
        if (d.index >= list.size())
            continue;
        CustomElement& e = list[d.index];
        if (e.ID == 0)
            e.ID = Engine::Shader::PropertyToID(e.Name);
        switch (d.kind) {
        case ElementType::Float:
            // The record moves only when a value is written, so a slow drift is measured against
            // the last written value and gets through once it adds up.
            if (force || !UIDetail::Approximately(e.FloatValue, d.LastFloatValue)) {
                d.LastFloatValue = e.FloatValue;
                _material->SetFloat(e.Name, e.FloatValue);
            }
            break;
        case ElementType::Vector4:
            if (force || Changed(e.Vector4Value, d.LastVector4Value)) {
                d.LastVector4Value = e.Vector4Value;
                _material->SetVector(e.Name, e.Vector4Value);
            }
            break;
        case ElementType::Color:
            if (force || Changed(AsVector(e.ColorValue), AsVector(d.LastColorValue))) {
                d.LastColorValue = e.ColorValue;
                _material->SetColor(e.Name, AsVector(e.ColorValue));
            }
            break;
        case ElementType::Int:
            if (force || e.IntValue != d.LastIntValue) {
                d.LastIntValue = e.IntValue;
                // Integers reach the material as floats.
                _material->SetFloat(e.Name, static_cast<float>(e.IntValue));
            }
            break;
        case ElementType::Texture:
            break;
        }
    }
}

void VelmoUIMaterialChangeToolBase::CheckMaterial() {
    Engine::Graphic* g = graphic();
    if (g && g->material) {
        const std::string& shader = g->material->shader;
        // Covers the case where no material was loaded: one already on the graphic is adopted if
        // its shader has this name. The forced Apply fills it, since the records say nothing about
        // what it contains.
        if (!_material && shader == "UI/VelmoUIMaterialChangeToolBase") {
            _material = g->material;
            Apply(true);
        } else if (_material && g->material != _material && !_shaderName.empty() &&
                   shader.find(_shaderName) != std::string::npos) {
            // The graphic draws with another copy (a mask's): that one takes the values.
            _material = g->material;
            Apply(true);
        }
    }
    // Looked up again on each call until it is found, as the canvas may appear later than this
    // object.
    if (!_canvas)
        if (Engine::GameObject* c = Engine::GameObject::Find("UISystem/2DCanvas"))
            _canvas = c->GetComponent<Engine::Canvas>();
}

void VelmoUIMaterialChangeToolBase::Update() {
    // Comes first so that changed values go to the material the graphic is using now.
    CheckMaterial();
    Apply(false);
}

void VelmoUIMaterialChangeToolBase::OnValidate() {
    CheckMaterial();
    RefreshImage();
}

void VelmoUIMaterialChangeToolBase::Close() {
    if (Engine::Graphic* g = graphic(); g && verticesHook_)
        g->UnregisterDirtyVerticesCallback(verticesHook_);
    // A second Close then finds nothing to unregister.
    verticesHook_ = 0;
}

void VelmoUIMaterialChangeToolBase::UpdateProperty(const std::string& name, const Value& value) {
    VelmoUIMaterialChangeTool* tool = _tool.Get();
    if (!tool || !_material)
        return;
    // Lets an int set a float property and the reverse; a value of another type gives nullopt and
    // is ignored.
    const auto number = [&]() -> std::optional<float> {
        if (auto* f = std::get_if<float>(&value))
            return *f;
        if (auto* i = std::get_if<int>(&value))
            return static_cast<float>(*i);
        return std::nullopt;
    };
    // The lists are searched in a fixed order: colour, float, vector, int, texture. The first
    // element with the name ends the search even if the value has the wrong type, so a name
    // present in two lists reaches only the earlier one.
    for (CustomElement& e : tool->colorProperties)
        if (e.Name == name) {
            if (auto* c = std::get_if<Engine::Color>(&value)) {
                e.ColorValue = *c;
                _material->SetColor(name, AsVector(*c));
            }
            return;
        }
    for (CustomElement& e : tool->floatProperties)
        if (e.Name == name) {
            if (auto f = number()) {
                e.FloatValue = *f;
                _material->SetFloat(name, *f);
            }
            return;
        }
    for (CustomElement& e : tool->vector4Properties)
        if (e.Name == name) {
            if (auto* v = std::get_if<Engine::float4>(&value)) {
                e.Vector4Value = *v;
                _material->SetVector(name, *v);
            }
            return;
        }
    for (CustomElement& e : tool->intProperties)
        if (e.Name == name) {
            if (auto f = number()) {
                // The upper bound is the largest float below 2^31, as casting anything larger to
                // int is undefined. The cast drops the fraction, so 3.7 is stored, and sent to the
                // material, as 3.
                e.IntValue = static_cast<int>(std::clamp(*f, -2147483648.0f, 2147483520.0f));
                _material->SetFloat(name, static_cast<float>(e.IntValue));
            }
            return;
        }
    for (CustomElement& e : tool->texProperties)
        if (e.Name == name) {
            if (auto* t = std::get_if<Engine::MaterialTexture>(&value)) {
                e.TexValue = *t;
                _material->SetTexture(name, *t);
            }
            return;
        }
}
