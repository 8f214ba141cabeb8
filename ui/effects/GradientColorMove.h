#pragma once

// Colours a UI graphic with a two-colour gradient: per glyph quad (Local), or over the
// text's area or the whole rectangle; the horizontal global gradient scrolls at `speed`
// units a second, repeating every `period`.

#include "platform/engine/Color.h"
#include "platform/engine/ui/BaseMeshEffect.h"
#include "platform/engine/ui/VertexHelper.h"

class GradientColorMove : public Engine::BaseMeshEffect {
public:
    enum class GradientMode { Local = 0, GlobalTextArea = 1, GlobalFullRect = 2 };
    enum class GradientDirection { Vertical = 0, Horizontal = 1 };
    enum class ColorMode { Override = 0, Additive = 1, Multiply = 2 };

    GradientColorMove() = default;
    GradientColorMove(const GradientColorMove&) = default;

    GradientMode gradientMode() const { return m_GradientMode; }
    void SetGradientMode(GradientMode m) { Set(m_GradientMode, m); }
    GradientDirection gradientDirection() const { return m_GradientDirection; }
    void SetGradientDirection(GradientDirection d) { Set(m_GradientDirection, d); }
    ColorMode colorMode() const { return m_ColorMode; }
    void SetColorMode(ColorMode m) { Set(m_ColorMode, m); }
    Engine::Color firstColor() const { return m_FirstColor; }
    void SetFirstColor(Engine::Color c) { Set(m_FirstColor, c); }
    Engine::Color secondColor() const { return m_SecondColor; }
    void SetSecondColor(Engine::Color c) { Set(m_SecondColor, c); }
    bool useGraphicAlpha() const { return m_UseGraphicAlpha; }
    void SetUseGraphicAlpha(bool on) { Set(m_UseGraphicAlpha, on); }

    // Period of the scrolling pattern, in units of the gradient's width.
    float period = 1.0f;
    // Seconds accumulated.
    float time = 0.0f;
    // Units a second.
    float speed = 300.0f;

    void ModifyMesh(Engine::VertexHelper& vh) override;

protected:
    void Update() override;

private:
    template <class T>
    void Set(T& field, T value) {
        field = value;
        Dirty();
    }
    Engine::Color Gradient(float x, float y, float minX, float maxX, float minY, float maxY) const;

    GradientMode m_GradientMode = GradientMode::Local;
    GradientDirection m_GradientDirection = GradientDirection::Vertical;
    ColorMode m_ColorMode = ColorMode::Override;
    Engine::Color m_FirstColor{1.0f, 1.0f, 1.0f, 1.0f};
    Engine::Color m_SecondColor{0.0f, 0.0f, 0.0f, 1.0f};
    bool m_UseGraphicAlpha = true;
};
