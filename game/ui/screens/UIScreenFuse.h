#pragma once
#include <string>
#include <vector>

#include "engine/routine/Task.h"
#include "engine/template/Templates.h"
#include "engine/world/GameObject.h"
#include "engine/world/Object.h"
#include "engine/world/Transform.h"
#include "game/backend/AnswerRecords.h"
#include "game/data/PlayerProfile.h"
#include "game/ui/UIEquipGearButton.h"
#include "game/ui/UIScreen.h"
#include "game/ui/screens/UIFuseSlot.h"

namespace drennvale {

class UIPopupFusionReward;

// The fusion screen: three owned items of one id and one rarity go into the slots, and the fuse button
// asks the server to make one better item of them. The first slot fixes which items may join. Every time
// the screen is shown, and after every fusion, it starts with empty slots.
class UIScreenFuse : public UIScreen {
public:
    UIScreenFuse() { screenType = ScreenType::Fuse; }
    static UIScreenFuse* Instance() { return s_Instance.get(); }

    std::vector<engine::Ref<UIFuseSlot>> equipSlots;        // display order; the first fixes id and rarity
    std::vector<engine::Ref<UIEquipGearButton>> gearItems;  // grows, never shrinks
    engine::Ref<engine::Transform> gearTransform;
    engine::TemplateHandle gearPrefab;
    engine::Ref<engine::GameObject> fuseBtn;

    void Awake() override;
    void OnEnable() override;
    // Back to the equipment screen, silently.
    bool OnBackKey() override;

    void Reload();
    // A tap on a candidate or on a filled slot: puts its item in or takes it out.
    void OnEquipToggleItem(UIEquipGearButton* btn);
    void OnClickFuse();
    void OnClickBack();

    void LoadGear();
    void UpdateLocked();
    void UpdateAlerts();
    void RefreshLayout();

    // Applies a successful "fuseItems" answer that names its resulting item to the profile and the screen;
    // returns that item as owned now. `fusedType` is the kind of the items fused.
    PlayerProfile::PlayerItem ApplyFusion(const Json::ItemModifyResponse& answer, EquipType fusedType);

private:
    UIFuseSlot* Slot(std::size_t i) const { return i < equipSlots.size() ? equipSlots[i].get() : nullptr; }
    void ShowFuseButton(bool shown);
    static engine::Task<void> Fuse(engine::Ref<UIScreenFuse> screen, engine::Ref<UIPopupFusionReward> popup,
                                   std::vector<std::string> instanceIds, EquipType fusedType);

    static inline engine::Ref<UIScreenFuse> s_Instance;
};

}  // namespace drennvale
