#pragma once

// A thick outline behind a text, graded from TopColor at a glyph's top to BottomColor at
// its bottom: offset copies of the glyphs on concentric rings around them (m_firstSample
// copies on the first ring, m_sampleIncrement more on each further one), all drawn before
// the unmoved glyphs.

#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Object.h"
#include "platform/engine/ui/Text.h"
#include "ui/effects/ModifiedShadow.h"

class TextOutLine : public ModifiedShadow {
public:
    TextOutLine() = default;
    TextOutLine(const TextOutLine&) = default;

    int circleCount() const { return m_circleCount; }
    void SetCircleCount(int v);
    int firstSample() const { return m_firstSample; }
    void SetFirstSample(int v);
    int sampleIncrement() const { return m_sampleIncrement; }
    void SetSampleIncrement(int v);
    Engine::Color topColor() const { return TopColor; }
    void SetTopColor(Engine::Color c);
    Engine::Color bottomColor() const { return BottomColor; }
    void SetBottomColor(Engine::Color c);

    // The text whose characters (spaces left out) size the glyph blocks. Without it, or
    // without characters, the mesh is left as it is.
    Engine::Ref<Engine::Text> curText;

    void ModifyVertices(std::vector<Engine::UIVertex>& verts) override;

private:
    void Copy(std::vector<Engine::UIVertex>& verts, size_t start, size_t count, size_t block, float dx, float dy) const;

    int m_circleCount = 2;
    int m_firstSample = 4;
    int m_sampleIncrement = 2;
    Engine::Color TopColor{1.0f, 1.0f, 1.0f, 1.0f};
    Engine::Color BottomColor{1.0f, 1.0f, 1.0f, 1.0f};
};
