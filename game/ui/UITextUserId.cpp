/*
 * Rebuilds the id label on each enable; an unset label is skipped.
 */
#include "game/ui/UITextUserId.h"

#include "game/data/PlayerProfile.h"

namespace drennvale {

void UITextUserId::OnEnable() {
    if (engine::Text* text = userId.get()) text->SetText("User ID: " + PlayerProfile::id);
}

}  // namespace drennvale
