#include "ui/SetMatGlowInfo.h"

#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"

void SetMatGlowInfo::Start() {
    auto* image = GetComponent<Engine::Image>();
    if (!image || !image->material)
        return;
    Engine::Material& m = *image->material;
    const auto* rectTransform = GetComponent<Engine::RectTransform>();
    const Engine::Rect rect = rectTransform ? rectTransform->rect() : Engine::Rect{};
    const Engine::Sprite* sprite = image->spriteAsset.Get();
    const Engine::Texture2D* atlas = sprite ? sprite->texture.Get() : nullptr;
    // A sprite whose texture is gone has no atlas to place it in: it reads as none.
    if (!atlas)
        sprite = nullptr;
    const auto f = [](int v) { return static_cast<float>(v); };
    if (m.shader == GLOW_WITH_MASK) {
        if (sprite) {
            m.SetVector("_BorderData",
                        {f(sprite->rect.x), f(sprite->rect.y), f(sprite->rect.width), f(sprite->rect.height)});
            m.SetFloat("_AtlasWidth", f(atlas->width()));
            m.SetFloat("_AtlasHeight", f(atlas->height()));
        } else {
            // Without a sprite the rectangle is the whole picture (no atlas size of 0 for the
            // shader to divide by).
            m.SetVector("_BorderData", {0.0f, 0.0f, rect.width, rect.height});
            m.SetFloat("_AtlasWidth", rect.width);
            m.SetFloat("_AtlasHeight", rect.height);
        }
    } else if (m.shader == TILED_PANNER_WITH_MASK) {
        const float x = sprite ? f(sprite->rect.x) : 0.0f;
        const float y = sprite ? f(sprite->rect.y) : 0.0f;
        m.SetVector("_BorderData", {x, y, rect.width, rect.height});
        m.SetFloat("_AtlasWidth", rect.width);
        m.SetFloat("_AtlasHeight", rect.height);
    }
}
