/*
 * Switches the menu canvas on and off through its object, and can bring it up for a single popup
 * while a stage is running. For that, the popup is looked up first, so that a failed lookup leaves
 * the canvas and the top bar untouched. A one-shot step stored on the popup later brings the top
 * bar back and hides the canvas.
 */
#include "game/ui/UIMainMenu.h"

#include "engine/ui/CanvasScaler.h"
#include "engine/world/GameObject.h"
#include "game/account/MyProfile.h"
#include "game/core/SafeAreaContainer.h"
#include "game/ui/UIPopupManagerMain.h"
#include "game/ui/UITopBar.h"

namespace drennvale {

void UIMainMenu::Awake() {
    if (!MyProfile::Instance()) return;
    SceneInstance::Awake();
    if (Loader* stageLoader = loader.get(); stageLoader && !stageLoader->gameObject()->activeSelf())
        stageLoader->gameObject()->SetActive(true);
    const engine::Rect area = SafeAreaContainer::GetSafeArea();
    // The width is tested first, so an empty area cannot cause a division by zero. An area of 1080
    // x 2400 gives 2.22 and switches to matching the width; 1536 x 2048 gives 1.33 and keeps the
    // scaler's own setting.
    if (area.width > 0 && area.height / area.width > kTallAspect)
        if (auto* scaler = GetComponent<engine::CanvasScaler>()) scaler->SetMatchWidthOrHeight(0);
}

void UIMainMenu::Show() { gameObject()->SetActive(true); }
void UIMainMenu::Hide() { gameObject()->SetActive(false); }
bool UIMainMenu::shown() const { return gameObject()->activeSelf(); }

void UIMainMenu::ShowPopupOnly(PopupType popupType) {
    UIPopupManagerMain* popups = UIPopupManagerMain::Instance();
    UIPopup* popup = popups ? popups->GetPopup(popupType) : nullptr;
    if (!popup) {
        engine::Log::Error("UIMainMenu: no ", ToString(popupType), " popup to show over the stage");
        return;
    }
    Show();
    UITopBar* topBar = UITopBar::Instance();
    if (topBar) topBar->gameObject()->SetActive(false);
    popups->ShowPopup(popupType);
    // A close callback left from an earlier showing would otherwise run when this one closes.
    popup->OnCloseCallback = nullptr;
    // The step may run much later, so it holds references and tests both objects again. Without a
    // top bar it just hides the menu.
    engine::Ref<UIMainMenu> self = this;
    engine::Ref<UITopBar> bar = topBar;
    popup->SetOnGone([self, bar] {
        if (UITopBar* top = bar.get()) top->gameObject()->SetActive(true);
        if (UIMainMenu* menu = self.get()) menu->Hide();
    });
}

}  // namespace drennvale
