/*
 * Turns the screen size or dpi into a canvas scale according to the chosen mode.
 * Canvas::scaleFactor() asks for it at each call, so a changed setting or screen shows up at the
 * next query.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Screen.h"
#include "engine/math/Mathf.h"

namespace engine {

void CanvasScaler::SetMatchWidthOrHeight(float value) { m_Match = Mathf::Clamp01(value); }

float CanvasScaler::ComputeScaleFactor() const {
    if (!enabled()) return 1.0f;
    const float width = static_cast<float>(Screen::width());
    const float height = static_cast<float>(Screen::height());
    switch (m_ScaleMode) {
        // A factor of zero or less would collapse or flip the canvas, so 1 stands in.
        case ScaleMode::ConstantPixelSize: return m_ScaleFactor > 0 ? m_ScaleFactor : 1.0f;
        case ScaleMode::ConstantPhysicalSize: {
            // The fallback applies when the screen reports no positive dpi; 96 dpi gives 96 / 72 =
            // 1.33.
            const float dpi = Screen::dpi() > 0 ? Screen::dpi() : m_FallbackDpi;
            return dpi / 72.0f;
        }
        case ScaleMode::ScaleWithScreenSize: break;
    }
    // Keeps the divisions and logarithms below away from zero and negative sizes.
    if (m_ReferenceResolution.x <= 0 || m_ReferenceResolution.y <= 0 || width <= 0 || height <= 0) return 1.0f;
    const float ratioX = width / m_ReferenceResolution.x;
    const float ratioY = height / m_ReferenceResolution.y;
    // For a 1600x600 screen and an 800x600 reference the ratios are 2 and 1: Expand gives 1,
    // Shrink 2, and a match of 0.5 gives 2^0.5 = 1.41.
    switch (m_MatchMode) {
        case ScreenMatchMode::Expand: return std::min(ratioX, ratioY);
        case ScreenMatchMode::Shrink: return std::max(ratioX, ratioY);
        case ScreenMatchMode::MatchWidthOrHeight: break;
    }
    // Blending in log space keeps a half-way match symmetric between growing and shrinking screens.
    const float logX = std::log2(ratioX);
    const float logY = std::log2(ratioY);
    return std::pow(2.0f, logX + (logY - logX) * m_Match);
}

}  // namespace engine
