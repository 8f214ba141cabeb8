/*
 * Copies the keyed slots into the graphic's material on each tick. Awake takes the material early,
 * and OnUpdate takes it later if there was none, then walks propertyList, where each entry's type
 * picks the slot reader and the material setter. Entries run in list order, so of two that write
 * the same property the later one wins.
 */
#include "ui/AnimationGraphicMatSyncHelper.h"

#include "ui/detail/CompositeFormat.h"

void AnimationGraphicMatSyncHelper::Awake() {
    // The base call registers the component with the updater; without it OnUpdate would not be
    // ticked.
    AnimationSyncBaseHelper::Awake();
    if (Engine::Graphic* g = Target())
        material_ = g->material;
}

Engine::Graphic* AnimationGraphicMatSyncHelper::Target() const {
    return target.InstanceID() != 0 ? target.Get() : GetComponent<Engine::Graphic>();
}

float AnimationGraphicMatSyncHelper::FloatSlot(int index) const {
    const std::array<float, SLOTS> slots{floatValue0, floatValue1, floatValue2, floatValue3, floatValue4, floatValue5};
    return index >= 0 && index < SLOTS ? slots[static_cast<size_t>(index)] : 0.0f;
}

Engine::float4 AnimationGraphicMatSyncHelper::VectorSlot(int index) const {
    const std::array<Engine::float4, SLOTS> slots{vectorValue0, vectorValue1, vectorValue2,
                                                  vectorValue3, vectorValue4, vectorValue5};
    return index >= 0 && index < SLOTS ? slots[static_cast<size_t>(index)] : Engine::float4{};
}

void AnimationGraphicMatSyncHelper::OnUpdate() {
    Engine::Graphic* g = Target();
    if (!g)
        return;
    // Kept once taken: a material assigned to the graphic later is not picked up here.
    if (!material_)
        material_ = g->material;
    if (!material_)
        return;
    Engine::Material& m = *material_;
    using Type = AnimationMaterialPropertyType;
    for (const AnimationMaterialPropertyData& p : propertyList) {
        switch (p.type) {
        case Type::IntValue:
            // Int properties are stored as floats, as the engine's materials keep them.
            m.SetFloat(p.name, static_cast<float>(UIDetail::TruncateToInt(FloatSlot(p.index))));
            break;
        case Type::FloatValue:
            m.SetFloat(p.name, FloatSlot(p.index));
            break;
        case Type::AlphaValue: {
            // Read back first, so that the red, green and blue already in the material survive.
            Engine::float4 c = m.GetColor(p.name);
            c.w = FloatSlot(p.index);
            m.SetColor(p.name, c);
            break;
        }
        case Type::ColorValue:
            m.SetColor(p.name, VectorSlot(p.index));
            break;
        case Type::VectorValue:
            m.SetVector(p.name, VectorSlot(p.index));
            break;
        }
    }
}
