#include "engine/ui/Image.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

void Image::SetFillAmount(float value) {
    if (std::isnan(value)) return;
    m_FillAmount = Mathf::Clamp01(value);
}

}  // namespace engine
