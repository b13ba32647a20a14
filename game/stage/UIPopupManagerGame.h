#pragma once
#include <vector>

#include "engine/routine/Routine.h"
#include "game/core/singletons/SceneInstance.h"
#include "game/data/NPCData.h"
#include "game/ui/PopupType.h"

namespace drennvale {

// The stage's popup manager: opens the in-stage popups by type and schedules the one-time hints.
class UIPopupManagerGame : public SceneInstance<UIPopupManagerGame> {
public:
    // Opens the popup of that type.
    void ShowPopup(PopupType type);
    // Whether a popup of that type was opened and not hidden since.
    bool IsShowing(PopupType type) const;
    void HideAllPopups() { m_Showing.clear(); }

    // Schedules the hint after `delay` seconds of game time; false without a loaded profile, else whether
    // the player had already seen it.
    bool TryShowNPC(NPCDialogType type, float delay);

    // The hints asked for, in order (what the hint popup is fed with).
    const std::vector<NPCDialogType>& requestedHints() const { return m_Requested; }

private:
    engine::Routine ShowNPCDelayed(NPCDialogType type, float delay);

    std::vector<PopupType> m_Showing;
    std::vector<NPCDialogType> m_Requested;
};

}  // namespace drennvale
