#include "game/ui/UIMainMenu.h"

#include "engine/world/GameObject.h"
#include "game/ui/UIPopupManagerMain.h"

namespace drennvale {

void UIMainMenu::Show() { gameObject()->SetActive(true); }
void UIMainMenu::Hide() { gameObject()->SetActive(false); }
bool UIMainMenu::shown() const { return gameObject()->activeSelf(); }

void UIMainMenu::ShowPopupOnly(PopupType type) {
    Show();
    // The top bar comes with the menu screens; until then only the popup and the root are handled.
    UIPopupManagerMain* popups = UIPopupManagerMain::Instance();
    UIPopup* popup = popups ? popups->ShowPopup(type) : nullptr;
    if (!popup) return;
    engine::Ref<UIMainMenu> self = this;
    popup->OnCloseCallback = [self] {
        if (UIMainMenu* menu = self.get()) menu->Hide();
    };
}

}  // namespace drennvale
