#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// A value between a minimum and a maximum.
class Slider : public Selectable {
public:
    UIEvent<float> onValueChanged;

    float minValue() const { return m_Min; }
    void SetMinValue(float value);
    float maxValue() const { return m_Max; }
    void SetMaxValue(float value);
    bool wholeNumbers() const { return m_WholeNumbers; }
    void SetWholeNumbers(bool value);
    // Clamped to the range (and rounded with whole numbers); runs onValueChanged when it changes.
    float value() const { return m_Value; }
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    // The value as a fraction of the range (0 when the range is empty).
    float normalizedValue() const;
    void SetNormalizedValue(float value);

private:
    void Set(float value, bool notify);

    float m_Min = 0;
    float m_Max = 1;
    bool m_WholeNumbers = false;
    float m_Value = 0;
};

}  // namespace engine
