#pragma once

// Drives an image's colour and material values from the property block that animation
// clips write on the object's mesh renderer: after all updates, each enabled entry copies
// its named value ("Color" to the image colour; "Float" or "Range" and "Vector" to the
// image's own material copy).

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Material.h"
#include "platform/engine/MaterialPropertyBlock.h"

class ImageAnim : public Engine::Component {
public:
    struct Data {
        std::string name;
        std::string type;
        bool enable = true;
    };

    ImageAnim() = default;
    ImageAnim(const ImageAnim& other) : Component(other), Property(other.Property) {}

    std::vector<Data> Property;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    Engine::MaterialPropertyBlock block_;
};
