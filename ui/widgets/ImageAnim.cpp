/*
 * Copies animated values from the mesh renderer's property block to the image on each late update,
 * as the Property entries direct. Awake must have given the image its own material first, or the
 * writes would show on other images sharing it.
 */
#include "ui/widgets/ImageAnim.h"

#include "platform/engine/Renderer.h"
#include "platform/engine/ui/Image.h"

void ImageAnim::Awake() {
    // The image draws with a copy of its material of its own.
    if (auto* image = GetComponent<Engine::Image>())
        image->material = image->material ? std::make_shared<Engine::Material>(*image->material)
                                          : std::make_shared<Engine::Material>("ImageAnim");
}

void ImageAnim::LateUpdate() {
    auto* renderer = GetComponent<Engine::MeshRenderer>();
    auto* image = GetComponent<Engine::Image>();
    // Without a block the image keeps its current look.
    if (!renderer || !image || !renderer->HasPropertyBlock())
        return;
    renderer->GetPropertyBlock(block_);
    for (const Data& d : Property) {
        if (!d.enable)
            continue;
        // Types are matched by exact text and other types are ignored. A name the block lacks
        // leaves the old value in place.
        if (d.type == "Color") {
            if (auto c = block_.GetColor(d.name))
                image->SetColor(*c);
        } else if (d.type == "Float" || d.type == "Range") {
            if (auto f = block_.GetFloat(d.name); f && image->material)
                image->material->SetFloat(d.name, *f);
        } else if (d.type == "Vector") {
            if (auto v = block_.GetVector(d.name); v && image->material)
                image->material->SetVector(d.name, *v);
        }
    }
}
