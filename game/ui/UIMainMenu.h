#pragma once
#include "game/core/singletons/SceneInstance.h"
#include "game/ui/PopupType.h"

namespace drennvale {

// Root of the menu canvas, shown and hidden by activating its object.
class UIMainMenu : public SceneInstance<UIMainMenu> {
public:
    void Show();
    void Hide();
    bool shown() const;

    // Shows the menu only for that popup: the menu root comes back hidden when the popup closes.
    void ShowPopupOnly(PopupType type);
};

}  // namespace drennvale
