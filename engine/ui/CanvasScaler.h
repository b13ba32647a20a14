#pragma once
#include "engine/math/Vector2.h"
#include "engine/world/Component.h"

namespace engine {

// Chooses the scale factor of the canvas on its object from the screen size.
class CanvasScaler : public Behaviour {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize, ConstantPhysicalSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode uiScaleMode() const { return m_ScaleMode; }
    void SetUiScaleMode(ScaleMode mode) { m_ScaleMode = mode; }
    // Used with ConstantPixelSize.
    float scaleFactor() const { return m_ScaleFactor; }
    void SetScaleFactor(float value) { m_ScaleFactor = value; }
    Vector2 referenceResolution() const { return m_ReferenceResolution; }
    void SetReferenceResolution(const Vector2& value) { m_ReferenceResolution = value; }
    ScreenMatchMode screenMatchMode() const { return m_MatchMode; }
    void SetScreenMatchMode(ScreenMatchMode mode) { m_MatchMode = mode; }
    // 0 matches the width, 1 the height, in between blends them logarithmically.
    float matchWidthOrHeight() const { return m_Match; }
    void SetMatchWidthOrHeight(float value);
    // Used with ConstantPhysicalSize: the canvas unit is one point (1/72 inch) at this dpi fallback.
    float fallbackScreenDPI() const { return m_FallbackDpi; }
    void SetFallbackScreenDPI(float value) { m_FallbackDpi = value; }

    // The scale for the current screen (a disabled scaler leaves 1).
    float ComputeScaleFactor() const;

private:
    ScaleMode m_ScaleMode = ScaleMode::ConstantPixelSize;
    float m_ScaleFactor = 1.0f;
    Vector2 m_ReferenceResolution{800, 600};
    ScreenMatchMode m_MatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float m_Match = 0.0f;
    float m_FallbackDpi = 96.0f;
};

}  // namespace engine
