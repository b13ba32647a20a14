#pragma once
#include <map>

#include "engine/world/Object.h"
#include "game/data/NPCData.h"
#include "game/ui/UIPopup.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace drennvale {

// The hint dialog: a short message from the character, shown the first time the player meets something.
// Game time stops while it is open.
class UIPopupNPC : public UIPopup {
public:
    engine::Ref<engine::Text> npcText;
    engine::Ref<engine::Image> npcImage;

    static UIPopupNPC* Instance() { return s_Instance.get(); }

    UIPopupNPC() { popupType = PopupType::NPC; }
    // Loads every hint asset of the resource folder "NPC".
    void Awake() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;

    void SetNPCDialog(NPCDialogType type);

private:
    std::map<NPCDialogType, NPCData> npcData;
    static inline engine::Ref<UIPopupNPC> s_Instance;
};

}  // namespace drennvale
