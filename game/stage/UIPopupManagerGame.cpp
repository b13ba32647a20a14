/*
 * Keeps track of which popups are open in a stage, including types that have no popup object, and
 * runs the delayed hints. ShowPopup passes listed types to the base manager and notes the others
 * in m_Showing, and both IsShowing overloads consult the two sources together. Each hint is a
 * routine whose handle stays in m_Hints, so HideAllPopups can cancel it.
 */
#include "game/stage/UIPopupManagerGame.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/routine/Routine.h"
#include "engine/world/GameObject.h"
#include "engine/world/Transform.h"
#include "game/account/MyProfile.h"
#include "game/core/utilities/Utils.h"
#include "game/data/PlayerProfile.h"
#include "game/stage/UIPopupNPC.h"
#include "game/stage/hud/UIHUD.h"

namespace drennvale {

void UIPopupManagerGame::Awake() {
    s_Instance = this;
    UIPopupManager::Awake();
    HideAllPopups();
}

void UIPopupManagerGame::OnDestroy() {
    // Clears the reference only if it still points here, so a manager destroyed late cannot wipe
    // out its successor.
    if (s_Instance.get() == this) s_Instance.reset();
}

void UIPopupManagerGame::Update() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
    if (!IsShowing()) {
        if (!Utils::InGame() || IsShowing(PopupType::Paused)) return;
        if (UIHUD* hud = UIHUD::Instance()) hud->OnClickPause();
        return;
    }
    UIPopup* top = nullptr;
    for (const engine::Ref<UIPopup>& listed : popupsList) {
        UIPopup* popup = listed.get();
        if (!popup || !popup->gameObject()->activeSelf() || !popup->CanClose()) continue;
        // The highest sibling index counts as the top. With the pause popup at 2 and the
        // confirmation at 5, the confirmation closes first. Popups that refuse to close are passed
        // over.
        if (!top || popup->transform()->GetSiblingIndex() > top->transform()->GetSiblingIndex()) top = popup;
    }
    if (top) top->OnClickClose();
}

UIPopup* UIPopupManagerGame::ShowPopup(PopupType type) {
    engine::Log::Info("UIPopupManagerGame> ShowPopup ", static_cast<int>(type));
    m_Shown.push_back(type);
    const bool listed = std::any_of(popupsList.begin(), popupsList.end(),
                                    [type](const engine::Ref<UIPopup>& p) { return p && p->popupType == type; });
    if (listed) return UIPopupManager::ShowPopup(type);
    // Entered once however often it is opened, whereas m_Shown records each call.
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
    const bool done = PlayerProfile::loaded && MyProfile::FTUEIsDone(ToString(type));
    // A hint once seen stays seen: asked again (each hit asks its first-hit hint) it starts nothing.
    if (!done && gameObject()->activeInHierarchy()) {
        // Finished handles are dropped before a new one is added, so the list holds little more
        // than the hints still pending.
        std::erase_if(m_Hints, [](const engine::RoutineHandle& h) { return !h.running(); });
        m_Hints.push_back(StartRoutine(ShowNPCDelayed(type, delay)));
    }
    return done;
}

// Types merely remembered as shown count too. The caller excludes itself through `except`, as it
// may still be listed as showing while it closes.
bool UIPopupManagerGame::IsStoppingTime(PopupType except) const {
    for (PopupType type :
         {PopupType::Levelup, PopupType::Paused, PopupType::AreaProgress, PopupType::ReachedStage, PopupType::NPC})
        if (type != except && IsShowing(type)) return true;
    return false;
}

engine::Routine UIPopupManagerGame::ShowNPCDelayed(NPCDialogType type, float delay) {
    co_await engine::Seconds(delay);
    const std::string key = ToString(type);
    // One hint at a time: a second one due meanwhile shows when the first is closed.
    while (PlayerProfile::loaded && !MyProfile::FTUEIsDone(key) && IsShowing(PopupType::NPC))
        co_await engine::NextFrame();
    // Checked again after the waits: the same hint may have been scheduled twice, and the first
    // routine to show it sets the key that ends the second.
    if (!PlayerProfile::loaded || MyProfile::FTUEIsDone(key)) co_return;
    UIPopup* popup = ShowPopup(PopupType::NPC);
    // ShowPopup has just put the type into m_Showing. Left there, it would keep later hints
    // waiting and make IsStoppingTime report true until all popups are hidden.
    if (!popup) {
        // Remembered as shown for the flow without a hint popup; the key stays unset.
        m_Showing.erase(std::remove(m_Showing.begin(), m_Showing.end(), PopupType::NPC), m_Showing.end());
        co_return;
    }
    if (auto* npc = dynamic_cast<UIPopupNPC*>(popup)) npc->SetNPCDialog(type);
    MyProfile::FTUESetDone(key);
}

}  // namespace drennvale
