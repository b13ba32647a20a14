/*
 * Fills one skill cell from the player's stored level and answers a tap with a tooltip. Enabling
 * the cell runs Setup, which hands the profile's level to SetSkillLvl; the level kept there then
 * decides what the cell shows and whether a tap does anything. Levels count from zero, and a
 * negative level means the skill is locked.
 */
#include "game/ui/screens/UISkillItem.h"

#include <algorithm>
#include <cctype>

#include "engine/app/Screen.h"
#include "engine/core/Log.h"
#include "engine/math/Vector3.h"
#include "engine/world/GameObject.h"
#include "engine/world/Transform.h"
#include "game/core/sound/SoundFxManager.h"
#include "game/data/PlayerProfile.h"
#include "game/data/TitleData.h"
#include "game/ui/UIPopupManagerMain.h"
#include "game/ui/UIPopupMini.h"
#include "game/ui/screens/UIScreenSkills.h"

namespace drennvale {
namespace {

const char* KindName(SkillType type) {
    switch (type) {
        case SkillType::None: return "None";
        case SkillType::Vitality: return "Vitality";
        case SkillType::Lethal: return "Lethal";
        case SkillType::Healer: return "Healer";
        case SkillType::Protection: return "Protection";
        case SkillType::Athletic: return "Athletic";
        case SkillType::Regenerate: return "Regenerate";
        case SkillType::Berserker: return "Berserker";
        case SkillType::Benefits: return "Benefits";
        case SkillType::Initial_Powerup: return "Initial_Powerup";
    }
    return "None";
}

}  // namespace

std::string UISkillItem::SkillName(SkillType type) {
    std::string name = KindName(type);
    // toupper is undefined for negative values, so each char passes through unsigned char first.
    for (char& c : name) c = c == '_' ? ' ' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

void UISkillItem::OnEnable() { Setup(); }

void UISkillItem::Setup() {
    // The level must be stored before the next line, which reads m_SkillLvl to choose the name.
    SetSkillLvl(PlayerProfile::GetSkillLevel(itemType));
    if (engine::Text* name = itemName.get()) name->SetText(m_SkillLvl < 0 ? "Locked" : SkillName(itemType));
}

void UISkillItem::SetSkillLvl(int level) {
    m_SkillLvl = level;
    const bool isLocked = level < 0;
    if (engine::GameObject* lock = locked.get()) {
        lock->SetActive(isLocked);
        // The icon follows the lock state only when a lock object is assigned; without one it
        // keeps its current state.
        if (engine::Image* icon = itemIcon.get()) icon->SetEnabled(!isLocked);
    }
    if (engine::Text* name = itemName.get()) name->gameObject()->SetActive(!isLocked);
    if (engine::Text* label = itemLvl.get()) {
        label->gameObject()->SetActive(!isLocked);
        // The shown number is one above the stored level: with a maximum of 4, level 0 reads
        // "Lv.1", level 3 reads "Lv.4" and level 4 reads "MAX Lv.".
        label->SetText(level < TitleData::skillsData.GetSkillMaxLevel(itemType) ? "Lv." + std::to_string(level + 1)
                                                                                : "MAX Lv.");
    }
}

void UISkillItem::OnClickButton() {
    // A cell with no skill, or a locked one, ends here: no sound and no tooltip.
    if (itemType == SkillType::None || m_SkillLvl < 0) {
        engine::Log::Info(gameObject()->name(), " SkillType cannot be 'None'");
        return;
    }
    if (SoundFxManager* sounds = SoundFxManager::Instance()) sounds->PlaySfx(Sfx::UIButtonGeneric);
    const engine::Vector3 position = transform()->position();
    const float width = static_cast<float>(engine::Screen::width());
    Pivot pivot = Pivot::center;
    // On a screen 1000 wide, a cell at x 800 takes the right pivot, one at 200 the left, and one
    // at 500 stays centred.
    if (position.x > width * kRightEdge)
        pivot = Pivot::right;
    else if (position.x < width * kLeftEdge)
        pivot = Pivot::left;

    UIPopupManagerMain* popups = UIPopupManagerMain::Instance();
    if (!popups) return;
    const UIScreenSkills* screen = UIScreenSkills::Instance();
    PopupMiniRequest request;
    // Without the skills screen the bubble still opens, with its title but no description.
    request.text = "\n" + (screen ? screen->SkillDesc(itemType, m_SkillLvl) : std::string());
    request.center = position + engine::Vector3::down * kTooltipDrop;
    request.time = kTooltipTime;
    request.x = pivot;
    request.y = Pivot::up;
    request.fadeout = true;
    request.titleStr = SkillName(itemType);
    request.border = true;
    popups->ShowPopupMini(request);
}

}  // namespace drennvale
