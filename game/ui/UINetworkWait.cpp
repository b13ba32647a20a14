/*
 * Touches the overlay's object only when the requested state differs from its current one.
 */
#include "game/ui/UINetworkWait.h"

namespace drennvale {

void UINetworkWait::Toggle(bool active) {
    if (gameObject()->activeSelf() != active) gameObject()->SetActive(active);
}

}  // namespace drennvale
