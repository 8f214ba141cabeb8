#pragma once

// Writes keyed slot values into properties of a UI graphic's material every frame:
// six float slots and six vector slots, mapped to properties by propertyList. An
// AlphaValue entry keeps the colour and replaces its alpha. A slot index outside
// 0–5 reads 0 or the zero vector.

#include <array>
#include <memory>
#include <vector>

#include "platform/engine/Material.h"
#include "platform/engine/ui/Graphic.h"
#include "ui/AnimationMaterialPropertyData.h"
#include "ui/AnimationSyncBaseHelper.h"

class AnimationGraphicMatSyncHelper : public AnimationSyncBaseHelper {
public:
    static constexpr int SLOTS = 6;
    float floatValue0 = 0, floatValue1 = 0, floatValue2 = 0, floatValue3 = 0, floatValue4 = 0, floatValue5 = 0;
    Engine::float4 vectorValue0{}, vectorValue1{}, vectorValue2{}, vectorValue3{}, vectorValue4{}, vectorValue5{};
    Engine::Ref<Engine::Graphic> target; // none: the graphic on this object
    std::vector<AnimationMaterialPropertyData> propertyList;

    float FloatSlot(int index) const;
    Engine::float4 VectorSlot(int index) const;
    void OnUpdate() override;

protected:
    void Awake() override;

private:
    Engine::Graphic* Target() const;
    // The target's material, taken when the component is created (or first ticked,
    // when the graphic came later).
    std::shared_ptr<Engine::Material> material_;
};
