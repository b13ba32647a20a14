/*
 * Rewinds the cycle and restores the scale, but only once Start has captured one.
 */
#include "game/core/tweens/SimpleScale.h"

namespace drennvale::Utils {

void SimpleScale::OnDisable() {
    m_T = 0;
    if (m_HasOrigin) transform()->SetLocalScale(m_Origin);
}

}  // namespace drennvale::Utils
