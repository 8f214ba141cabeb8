#pragma once

// A shader as an asset: headless nothing is compiled, so it is its name, which
// materials name it by (Material::shader).

#include <memory>
#include <string>
#include <utility>

#include "platform/engine/Asset.h"

namespace Engine {

class Shader : public Asset {
public:
    explicit Shader(std::string name_) : Asset(std::move(name_)) {}

    std::unique_ptr<Asset> Clone() const override { return std::make_unique<Shader>(*this); }
};

} // namespace Engine
