#pragma once
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/routine/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/Object.h"
#include "game/data/SkillType.h"
#include "game/ui/UIScreen.h"
#include "game/ui/screens/UISkillItem.h"

namespace drennvale {

// The skills screen: the n-th skill upgrade has a level requirement and a price from the remote
// configuration, the server picks the skill, and a marker hops between the cells while the request runs
// and then lands on the server's choice. All its waits are real time.
class UIScreenSkills : public UIScreen {
public:
    std::vector<engine::Ref<UISkillItem>> skillsList;
    // Per skill kind: the effect with {0} for the value, and the value alone with its unit.
    std::vector<std::string> skillsDesc;
    std::vector<std::string> skillsDescDecorators;
    engine::Ref<engine::Text> skillUpgradeCost;
    engine::Ref<engine::Text> skillUpgradeCount;
    engine::Ref<engine::Text> reachLevelText;
    engine::Ref<engine::Image> skillUpgradeMarker;
    engine::Ref<engine::Button> skillUpgradeButton;
    float randomizeSkillTime = 0.08f;
    int randomizeCountLimit = 20;
    // The skill kind the server improved in the current purchase; -1 until the answer names one.
    int selectedSkillBackend = -1;
    // The cell the last roll landed on.
    engine::Ref<UISkillItem> SelectedSkillItem;

    static constexpr int kLandingWaits = 5;

    UIScreenSkills() { screenType = ScreenType::Skills; }
    static UIScreenSkills* Instance() { return s_Instance.get(); }

    void Awake() override;
    void OnEnable() override;

    void UpdateUpgradesCountAndCost();
    // Starts a purchase without waiting for it; also the retry of the insufficient-currency popup.
    void OnClickBuyUpgrade();
    engine::Routine DoRandomSequence();
    // The roll alone, without a purchase.
    void OnStartRandomUpgrade();
    void StopRandomUpgradeSequence();

    // The effect text and the decorated value of a kind at a level; empty (logged) for a kind without text.
    std::string SkillDesc(SkillType type, int level) const;
    std::string SkillDecorator(SkillType type, int level) const;

private:
    engine::Task<void> BuyUpgrade();
    // The purchase number n has an entry in both tables.
    static bool HasPurchase(int n);
    void EndRoll();
    void PlaceMarker(UISkillItem* cell);

    static inline engine::Ref<UIScreenSkills> s_Instance;
};

}  // namespace drennvale
