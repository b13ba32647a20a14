/*
 * Runs a dialog of one or two steps, with selectedOption telling which question the buttons
 * answer. Enabling it starts at the load question. Yes may lead to a removal question before the
 * social login is forced; No steps back from there, or closes the overlay and logs out.
 */
#include "game/services/UIAccountExistPopup.h"

#include <string>

#include "engine/ui/Text.h"
#include "game/account/MyProfile.h"
#include "game/data/PlayerProfile.h"
#include "game/services/ConnectionStatus.h"
#include "game/services/GameServicesMgr.h"

namespace drennvale {

void UIAccountExistPopup::OnEnable() { ShowMain(); }

void UIAccountExistPopup::ShowMain() {
    selectedOption = CurrentScreen::main;
    if (engine::Text* label = message.get()) {
        // Levels are stored from zero and shown from one, so a stored 4 reads as 5. A missing name
        // shows as empty.
        label->SetText("Do you want to load the following data on this device?\nNickname: <color=#FFFF00>" +
                       newAccountInfo.name.value_or("") + "</color>\nLevel: <color=#00FF00>" +
                       std::to_string(newAccountInfo.level + 1) +
                       "</color>\nWARNING: You will delete the data on this device by loading.");
    }
}

void UIAccountExistPopup::OnClickYesAnotherAccount() {
    MyProfile* profile = MyProfile::Instance();
    const bool linked = profile && profile->SocialLinked();
    // A linked account skips the removal question. Without a profile the account counts as
    // unlinked, so the question is still asked.
    if (selectedOption == CurrentScreen::main && !linked) {
        if (engine::Text* label = message.get()) {
            label->SetText("Are you sure to REMOVE the following account?\nNickname: <color=#FFFF00>" +
                           PlayerProfile::name + "</color>, <color=#00FF00>LVL." +
                           std::to_string(PlayerProfile::level() + 1) + "</color>");
        }
        selectedOption = CurrentScreen::removeCurrent;
        return;
    }
    if (profile) profile->ForceSocialLogin();
    if (ConnectionStatus* monitor = ConnectionStatus::Instance()) monitor->HideAll(true);
}

void UIAccountExistPopup::OnClickNoAnotherAccount() {
    // Declining the removal only returns to the first question; the platform sign-in stays until
    // No is pressed there.
    if (selectedOption == CurrentScreen::removeCurrent) {
        ShowMain();
        return;
    }
    if (ConnectionStatus* monitor = ConnectionStatus::Instance()) {
        monitor->freeze = false;
        monitor->HideAll(true);
    }
    if (GameServicesMgr* services = GameServicesMgr::Instance()) services->Logout();
}

}  // namespace drennvale
