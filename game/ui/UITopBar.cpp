/*
 * Forwards refresh requests to the listed counters, which read the profile themselves; only the
 * animate choice is passed along.
 */
#include "game/ui/UITopBar.h"

#include "engine/core/Log.h"

namespace drennvale {

void UITopBar::OnRefreshButton(TopBarButtonType bType, bool animate) {
    for (const engine::Ref<UITopBarButton>& listed : topButtonsList) {
        if (UITopBarButton* button = listed.get(); button && button->btnType == bType) {
            button->UpdateButton(animate);
            return;
        }
    }
    // Reached only when no live entry has the type, which includes an empty list.
    engine::Log::Error("could not find buttonType ", ToString(bType));
}

void UITopBar::UpdateData(bool animate) {
    for (const engine::Ref<UITopBarButton>& listed : topButtonsList)
        if (UITopBarButton* button = listed.get()) button->UpdateButton(animate);
}

}  // namespace drennvale
