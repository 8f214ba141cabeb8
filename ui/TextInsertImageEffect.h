#pragma once

// A text that shows images at inline tags "<quad name=NAME size=SIZE/>": the image
// is the child object NAME (with an image), sized SIZE × SIZE and placed at the
// tag's placeholder glyph, whose quad is collapsed so it draws nothing.

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

class TextInsertImageEffect : public Engine::Text {
public:
    int imgSize = 60;
    std::vector<Engine::Ref<Engine::Image>> imageList;
    std::vector<int> m_ImagesVertexIndex;

    struct QuadTag {
        size_t position = 0; // in code points
        size_t length = 0;   // in code points
        std::string name, size;
    };
    // The tags of a text in order, as the pattern
    // "<quad name=(.+?) size=(\d*\.?\d+%?)/>" (single-line mode) finds them.
    static std::vector<QuadTag> FindTags(std::string_view text);

protected:
    void OnPopulateMesh(Engine::VertexHelper& vh) override;

private:
    void UpdateQuadImage();
    // The image of each tag, beside m_ImagesVertexIndex (a name may be used twice).
    std::vector<Engine::Ref<Engine::Image>> tagImages_;
};
