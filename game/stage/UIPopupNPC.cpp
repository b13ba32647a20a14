/*
 * Holds the hint messages by type and writes the requested one into the dialog. Awake has to fill
 * the map before SetNPCDialog is called, or each type counts as missing and gets a placeholder
 * text.
 */
#include "game/stage/UIPopupNPC.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "engine/ui/Text.h"
#include "engine/world/Time.h"
#include "game/stage/UIPopupManagerGame.h"

namespace drennvale {

void UIPopupNPC::Awake() {
    s_Instance = this;
    // A later asset of the same kind replaces an earlier one.
    for (auto& asset : engine::Resources::LoadAllAs<NPCData>("NPC"))
        npcData[asset.value.npcDialogType] = std::move(asset.value);
}

void UIPopupNPC::OnDestroy() {
    if (s_Instance.get() == this) s_Instance.reset();
}

void UIPopupNPC::OnEnable() { engine::Time::SetTimeScale(0); }

void UIPopupNPC::OnDisable() {
    const UIPopupManagerGame* popups = UIPopupManagerGame::Instance();
    // Time restarts only if no other popup needs it stopped: closing a hint while the pause popup
    // is open leaves the scale at 0.
    if (!popups || !popups->IsStoppingTime(PopupType::NPC)) engine::Time::SetTimeScale(1);
}

void UIPopupNPC::SetNPCDialog(NPCDialogType type) {
    std::string message;
    if (auto it = npcData.find(type); it != npcData.end()) {
        message = it->second.npcMsg;
    } else {
        engine::Log::Error("please add NPC Data for ", ToString(type));
        message = "missing data for " + ToString(type);
    }
    if (engine::Text* text = npcText.get()) text->SetText(std::move(message));
}

}  // namespace drennvale
