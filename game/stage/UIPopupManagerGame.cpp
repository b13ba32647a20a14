#include "game/stage/UIPopupManagerGame.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/routine/Routine.h"
#include "engine/world/GameObject.h"
#include "game/data/PlayerProfile.h"

namespace drennvale {

void UIPopupManagerGame::Awake() {
    s_Instance = this;
    UIPopupManager::Awake();
}

void UIPopupManagerGame::OnDestroy() {
    if (s_Instance.get() == this) s_Instance.reset();
}

UIPopup* UIPopupManagerGame::ShowPopup(PopupType type) {
    engine::Log::Info("UIPopupManagerGame> ShowPopup ", static_cast<int>(type));
    m_Shown.push_back(type);
    const bool listed = std::any_of(popupsList.begin(), popupsList.end(),
                                    [type](const engine::Ref<UIPopup>& p) { return p && p->popupType == type; });
    if (listed) return UIPopupManager::ShowPopup(type);
    if (std::find(m_Showing.begin(), m_Showing.end(), type) == m_Showing.end()) m_Showing.push_back(type);
    return nullptr;
}

bool UIPopupManagerGame::IsShowing() const { return !m_Showing.empty() || UIPopupManager::IsShowing(); }

bool UIPopupManagerGame::IsShowing(PopupType type) const {
    return std::find(m_Showing.begin(), m_Showing.end(), type) != m_Showing.end() || UIPopupManager::IsShowing(type);
}

void UIPopupManagerGame::HideAllPopups() {
    UIPopupManager::HideAllPopups();
    m_Showing.clear();
    // A hint scheduled in the run being left must not open over the next one.
    for (engine::RoutineHandle& hint : m_Hints) StopRoutine(hint);
    m_Hints.clear();
}

bool UIPopupManagerGame::TryShowNPC(NPCDialogType type, float delay) {
    m_Requested.push_back(type);
    if (gameObject()->activeInHierarchy()) {
        std::erase_if(m_Hints, [](const engine::RoutineHandle& h) { return !h.running(); });
        m_Hints.push_back(StartRoutine(ShowNPCDelayed(type, delay)));
    }
    if (!PlayerProfile::loaded) return false;
    auto it = PlayerProfile::ftueCheck.find(ToString(type));
    return it != PlayerProfile::ftueCheck.end() && it->second;
}

engine::Routine UIPopupManagerGame::ShowNPCDelayed(NPCDialogType type, float delay) {
    co_await engine::Seconds(delay);
    if (!PlayerProfile::loaded) co_return;
    bool& seen = PlayerProfile::ftueCheck[ToString(type)];
    if (seen) co_return;
    ShowPopup(PopupType::NPC);
    // Marked locally; saving the flag to the server belongs to the account's first-time actions.
    seen = true;
}

}  // namespace drennvale
