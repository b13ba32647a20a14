/*
 * Confirming quits the whole application, while cancelling takes the popup's ordinary close path.
 */
#include "game/ui/popups/UIPopupQuitConfirmation.h"

#include "engine/app/Application.h"

namespace drennvale {

void UIPopupQuitConfirmation::OnClickConfirm() { engine::Application::Quit(); }

void UIPopupQuitConfirmation::OnClickCancel() { OnClickClose(); }

}  // namespace drennvale
