/*
 * Keeps three things in step: the value slots, the named element lists and the tool object that
 * writes to the material. PushSlots carries slots into elements before the tool runs, and
 * PullElements carries elements back into slots after they have been changed directly, so the next
 * push doesn't restore old values. SetToolType replaces the tool object, looking its kind up by
 * name.
 */
#include "ui/effects/VelmoUIMaterialChangeTool.h"

#include <functional>
#include <map>

#include "ui/effects/VelmoUILightSweep.h"
#include "ui/effects/VelmoUIOutLighting.h"

namespace {

using Factory = std::unique_ptr<VelmoUIMaterialChangeToolBase> (*)();

// The table behind both HasKind and SetToolType; a new kind can be selected only once it has an
// entry here.
const std::map<std::string, Factory, std::less<>>& Kinds() {
    static const std::map<std::string, Factory, std::less<>> kinds = {
        {"VelmoUIMaterialChangeToolBase", [] { return std::make_unique<VelmoUIMaterialChangeToolBase>(); }},
        {"VelmoUILightSweep",
         []() -> std::unique_ptr<VelmoUIMaterialChangeToolBase> { return std::make_unique<VelmoUILightSweep>(); }},
        {"VelmoUIOutLighting",
         []() -> std::unique_ptr<VelmoUIMaterialChangeToolBase> { return std::make_unique<VelmoUIOutLighting>(); }},
    };
    return kinds;
}

// Slot i into element i's value (an element past the end is skipped).
template <class Slots, class Set>
void Push(const Slots& slots, std::vector<CustomElement>& elements, Set set) {
    for (size_t i = 0; i < slots.size() && i < elements.size(); ++i)
        set(elements[i], slots[i]);
}

// Element values into the value arrays and slots, the labels and hide flags; elements
// past the slots are left out.
template <class Values, class Hide, class Labels, class Get>
void Pull(const std::vector<CustomElement>& elements, Hide& hide, Labels& labels, Values& values, Values& slots,
          Get get) {
    // With three slots and two elements, the third slot is hidden and keeps its old label and
    // value. The final assignment overwrites the whole slot array, including hidden slots, with
    // the value array.
    for (size_t j = 0; j < hide.size(); ++j) {
        hide[j] = j >= elements.size();
        if (j < elements.size()) {
            labels[j] = elements[j].ShowName;
            values[j] = get(elements[j]);
        }
    }
    slots = values;
}

} // namespace

// The tool object and isInit are left out, so a copy builds its own tool in OnEnable. Labels and
// hide flags are filled again by PullElements at that point.
VelmoUIMaterialChangeTool::VelmoUIMaterialChangeTool(const VelmoUIMaterialChangeTool& o)
    : Component(o), shaderName(o.shaderName), toolType(o.toolType), texProperties(o.texProperties),
      colorProperties(o.colorProperties), floatProperties(o.floatProperties), intProperties(o.intProperties),
      vector4Properties(o.vector4Properties), _tex(o._tex), _color(o._color), _float(o._float), _int(o._int),
      _vector4(o._vector4) {}

VelmoUIMaterialChangeTool::~VelmoUIMaterialChangeTool() = default;

bool VelmoUIMaterialChangeTool::HasKind(const std::string& name) {
    return Kinds().find(name) != Kinds().end();
}

void VelmoUIMaterialChangeTool::SetToolType(const std::string& name, bool isAwake) {
    auto kind = Kinds().find(name);
    if (kind == Kinds().end())
        return;
    // The old tool may have registered a callback that captures its pointer, so it must unhook
    // before the assignment below destroys it.
    if (_tool)
        _tool->Close();
    _tool = kind->second();
    shaderName = name;
    // On waking, the stored slot values win over the elements and must be pushed before Init,
    // which writes the elements to the material. Otherwise the elements win and PullElements
    // overwrites the slots.
    if (isAwake)
        PushSlots();
    _tool->Init(*this, name);
    PullElements();
    isInit = true;
}

void VelmoUIMaterialChangeTool::OnEnable() {
    // An existing tool is kept when the component is enabled again.
    if (!shaderName.empty() && !_tool)
        SetToolType(shaderName, true);
}

void VelmoUIMaterialChangeTool::LateUpdate() {
    if (!_tool)
        return;
    PushSlots();
    _tool->Update();
}

void VelmoUIMaterialChangeTool::OnValidate() {
    if (!_tool)
        return;
    PushSlots();
    _tool->OnValidate();
}

void VelmoUIMaterialChangeTool::UpdateProperty(const std::string& name,
                                               const VelmoUIMaterialChangeToolBase::Value& value) {
    if (!_tool)
        return;
    // Pushing first saves slot values written since the last frame, which the pull below would
    // otherwise overwrite with older element values. The pull then brings the new value into its
    // slot, so the next LateUpdate doesn't undo it.
    PushSlots();
    _tool->UpdateProperty(name, value);
    PullElements();
}

void VelmoUIMaterialChangeTool::OnDestroy() {
    if (HasKind(shaderName) && _tool)
        _tool->Close();
}

void VelmoUIMaterialChangeTool::PushSlots() {
    Push(_tex, texProperties, [](CustomElement& e, const Engine::MaterialTexture& v) { e.TexValue = v; });
    Push(_color, colorProperties, [](CustomElement& e, Engine::Color v) { e.ColorValue = v; });
    Push(_float, floatProperties, [](CustomElement& e, float v) { e.FloatValue = v; });
    Push(_int, intProperties, [](CustomElement& e, int v) { e.IntValue = v; });
    Push(_vector4, vector4Properties, [](CustomElement& e, Engine::float4 v) { e.Vector4Value = v; });
}

void VelmoUIMaterialChangeTool::PullElements() {
    Pull(texProperties, texHide, texLabel, texArray, _tex, [](const CustomElement& e) { return e.TexValue; });
    Pull(colorProperties, colorHide, colorLabel, colorArray, _color,
         [](const CustomElement& e) { return e.ColorValue; });
    Pull(floatProperties, floatHide, floatLabel, floatArray, _float,
         [](const CustomElement& e) { return e.FloatValue; });
    Pull(intProperties, intHide, intLabel, intArray, _int, [](const CustomElement& e) { return e.IntValue; });
    Pull(vector4Properties, vector4Hide, vector4Label, vector4Array, _vector4,
         [](const CustomElement& e) { return e.Vector4Value; });
}
