#pragma once
#include "engine/world/Object.h"
#include "game/core/Loader.h"
#include "game/core/singletons/SceneInstance.h"
#include "game/ui/PopupType.h"

namespace drennvale {

// Root of the menu canvas, shown and hidden by activating its object; while a stage runs it is hidden
// and everything under it stops.
class UIMainMenu : public SceneInstance<UIMainMenu> {
public:
    // Safe areas taller than this (height / width) make the canvas match the screen's width.
    static constexpr float kTallAspect = 1.7777777f;

    engine::Ref<Loader> loader;

    // Without the start-up scene's profile service nothing happens and Instance stays unset. Otherwise
    // it starts the stage scene's background load and fits the canvas to tall safe areas.
    void Awake() override;

    void Show();
    void Hide();
    bool shown() const;

    // Shows the menu canvas for that one popup, over a running stage: the top bar is hidden, and once the
    // popup goes away (closed, or hidden with the others) the top bar is back and the canvas hidden again.
    // A type without a popup is logged and changes nothing.
    void ShowPopupOnly(PopupType popupType);
};

}  // namespace drennvale
