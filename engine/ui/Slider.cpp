/*
 * Range, rounding and value changes all end in Set, which limits the value and raises
 * onValueChanged only when it differs.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

void Slider::SetMinValue(float value) {
    m_Min = value;
    Set(m_Value, true);
}

void Slider::SetMaxValue(float value) {
    m_Max = value;
    Set(m_Value, true);
}

void Slider::SetWholeNumbers(bool value) {
    m_WholeNumbers = value;
    Set(m_Value, true);
}

float Slider::normalizedValue() const { return m_Max == m_Min ? 0.0f : Mathf::InverseLerp(m_Min, m_Max, m_Value); }

void Slider::SetNormalizedValue(float value) { SetValue(Mathf::Lerp(m_Min, m_Max, value)); }

// NaN leaves the value alone. Reversed bounds are swapped for the clamp: with minimum 10 and
// maximum 0, 12 becomes 10.
void Slider::Set(float value, bool notify) {
    if (std::isnan(value)) return;
    float next = m_Min <= m_Max ? Mathf::Clamp(value, m_Min, m_Max) : Mathf::Clamp(value, m_Max, m_Min);
    if (m_WholeNumbers) next = std::round(next);
    if (next == m_Value) return;
    m_Value = next;
    if (notify) onValueChanged.Invoke(next);
}

}  // namespace engine
