#include "game/ui/UIPopupMini.h"

#include "engine/world/GameObject.h"

namespace drennvale {

void UIPopupMini::Show(const Request& request) {
    last = request;
    gameObject()->SetActive(true);
}

}  // namespace drennvale
