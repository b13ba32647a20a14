#pragma once
#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/Component.h"
#include "engine/world/Object.h"
#include "game/data/SkillType.h"

namespace drennvale {

// One cell of the skills screen: the skill's icon, name and level, or its lock; a tap explains the skill
// in the menu's tooltip bubble.
class UISkillItem : public engine::Kestrane {
public:
    static constexpr float kTooltipDrop = 70;  // the bubble's anchor below the cell, in world units
    static constexpr float kTooltipTime = 3;
    static constexpr float kLeftEdge = 0.3f;  // of the screen width: a cell left of it opens the bubble rightward
    static constexpr float kRightEdge = 0.7f;

    SkillType itemType = SkillType::None;
    engine::Ref<engine::Image> itemIcon;
    engine::Ref<engine::Text> itemName;
    engine::Ref<engine::Text> itemLvl;
    engine::Ref<engine::GameObject> locked;

    int SkillLvl() const { return m_SkillLvl; }
    void SetSkillLvl(int level);

    void OnEnable() override;

    // Level and name from the profile.
    void Setup();
    // The tooltip with the skill's effect at its level.
    void OnClickButton();

    // "INITIAL POWERUP": the kind's name in upper case, "_" read as a space.
    static std::string SkillName(SkillType type);

private:
    int m_SkillLvl = -1;
};

}  // namespace drennvale
