/*
 * Turns the table scene's layer names into collision masks, asking the engine's layer table on
 * first read and keeping the result in a static. Each getter hands Cached the function that
 * computes its mask, and both such functions name the scene's layers first. Reset, or setting a
 * negative value, makes the next read compute again.
 */
#include "playback/LayerHelper.h"

#include <string_view>

#include "platform/engine/LayerMask.h"

namespace {

using Engine::LayerMask;

int Shifted(std::string_view name) {
    LayerHelper::NameSceneLayers();
    // A missing layer (-1) wraps to 31 as the runtime's shift does; never a negative shift.
    const auto layer = static_cast<unsigned>(LayerMask::NameToLayer(name));
    return static_cast<int>(1u << (layer & 31u));
}

int Mask(std::string_view name) {
    LayerHelper::NameSceneLayers();
    return LayerMask::GetMask({name});
}

int Cached(int& value, int (*compute)(std::string_view), std::string_view name) {
    // Negative means not read yet. The mask 1 << 31 is itself negative as an int, so a missing
    // layer is looked up again on the next read.
    if (value < 0) {
        value = compute(name);
    }
    return value;
}

} // namespace

void LayerHelper::NameSceneLayers() {
    const struct {
        int index;
        const char* name;
    } layers[] = {{DesktopLayerIndex, "DaskTop"},
                  {ClothLayerIndex, "Cloth"},
                  {FirstMoveLayerIndex, "FirstMove"},
                  {PermittedSpaceLayerIndex, "PermittedSpace"},
                  {InSpaceLayerIndex, "InSpace"}};
    for (const auto& l : layers) {
        // A name the project already uses, or a slot it has already filled, is left alone.
        if (LayerMask::NameToLayer(l.name) < 0 && LayerMask::LayerToName(l.index).empty()) {
            LayerMask::SetLayerName(l.index, l.name);
        }
    }
}

int LayerHelper::ClothLayer() {
    return Cached(_clothLayer, Shifted, "Cloth");
}

int LayerHelper::FirstMoveLayer() {
    return Cached(_firstMoveLayer, Shifted, "FirstMove");
}

int LayerHelper::PermittedSpaceLayer() {
    return Cached(_permittedSpaceLayer, Shifted, "PermittedSpace");
}

int LayerHelper::InSpaceLayer() {
    return Cached(_inSpaceLayer, Mask, "InSpace");
}

int LayerHelper::DesktopLayer() {
    return Cached(_desktopLayer, Mask, "DaskTop");
}

void LayerHelper::Reset() {
    _clothLayer = _firstMoveLayer = _permittedSpaceLayer = _inSpaceLayer = _desktopLayer = -10000;
}
