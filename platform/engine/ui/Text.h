#pragma once

#include <memory>
#include <string>

#include "platform/engine/Font.h"
#include "platform/engine/ui/MaskableGraphic.h"
#include "platform/engine/ui/TextGenerator.h"

namespace Engine {

class Text : public MaskableGraphic {
public:
    const std::string& text() const { return text_; }
    void SetText(std::string t) {
        if (t == text_)
            return;
        text_ = std::move(t);
        SetVerticesDirty();
    }
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    // The font the text is laid out in; none: no characters are measured (the mesh
    // is the plain quad of a graphic).
    std::shared_ptr<Font> font;
    bool supportRichText = true;

    // The layout of the last mesh rebuild (empty without a font).
    const TextGenerator& cachedTextGenerator() const { return generator_; }
    // The laid-out size of the text now (0 without a font).
    float preferredWidth() const;
    float preferredHeight() const;

protected:
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    std::string text_;
    TextGenerator generator_;
};

} // namespace Engine
