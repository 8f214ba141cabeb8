#pragma once

// A text asset as an engine object: what the resource managers load, cache and
// release by path. Its bytes are the file's, unchanged. Table readers take the
// plain value (TextAsset, from ToTextAsset), which any thread may hold.

#include <memory>
#include <string>
#include <utility>

#include "platform/engine/Asset.h"
#include "platform/engine/Resources.h"

namespace Engine {

class TextAssetObject : public Asset {
public:
    TextAssetObject(std::string name_, std::string text_) : Asset(std::move(name_)), text(std::move(text_)) {}

    std::string text;

    TextAsset ToTextAsset() const { return TextAsset{name, text}; }

    std::unique_ptr<Asset> Clone() const override { return std::make_unique<TextAssetObject>(*this); }
};

} // namespace Engine
