#pragma once
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/world/Object.h"
#include "game/data/NPCData.h"
#include "game/ui/PopupType.h"
#include "game/ui/UIPopupManager.h"

namespace drennvale {

// The stage's popup manager: opens the in-stage popups by type and schedules the one-time hints. A type
// without a listed popup is remembered as shown until the popups are hidden, so the run's flow can be
// followed before every in-stage popup exists.
class UIPopupManagerGame : public UIPopupManager {
public:
    static UIPopupManagerGame* Instance() { return s_Instance.get(); }

    using UIPopupManager::ShowPopup;

    void Awake() override;
    void OnDestroy() override;
    // The back key in a stage: closes the top popup that may close, or pauses the game when none is open.
    void Update() override;

    // Opens the popup of that type; none when it is only remembered.
    UIPopup* ShowPopup(PopupType type) override;
    bool IsShowing() const override;
    // Whether a popup of that type was opened and not hidden since.
    bool IsShowing(PopupType type) const override;
    void HideAllPopups() override;

    // Schedules the hint after `delay` seconds of game time; false without a loaded profile, else whether
    // the player had already seen it. Hints due while one is shown wait for it to close.
    bool TryShowNPC(NPCDialogType type, float delay);

    // Whether a popup that stops game time, other than `except`, is open: closing one of them restores
    // the time scale only when this is false.
    bool IsStoppingTime(PopupType except) const;

    // The hints asked for, in order (what the hint popup is fed with).
    const std::vector<NPCDialogType>& requestedHints() const { return m_Requested; }
    // Every popup opened, listed or not, in order.
    const std::vector<PopupType>& shownTypes() const { return m_Shown; }

private:
    engine::Routine ShowNPCDelayed(NPCDialogType type, float delay);

    std::vector<PopupType> m_Showing;  // opened without a listed popup
    std::vector<PopupType> m_Shown;
    std::vector<NPCDialogType> m_Requested;
    std::vector<engine::RoutineHandle> m_Hints;
    static inline engine::Ref<UIPopupManagerGame> s_Instance;
};

}  // namespace drennvale
