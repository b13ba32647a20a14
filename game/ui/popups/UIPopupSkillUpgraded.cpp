/*
 * Copies the icon, name and level from the skills screen's selected cell and asks that screen for
 * the description and both values. It reads them once, on enabling, so the cell must be selected
 * and hold the new level before the popup opens.
 */
#include "game/ui/popups/UIPopupSkillUpgraded.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "game/ui/screens/UIScreenSkills.h"
#include "game/ui/screens/UISkillItem.h"

namespace drennvale {
namespace {

void Copy(const engine::Ref<engine::Text>& from, const engine::Ref<engine::Text>& to) {
    // A missing source empties the target, so that no former skill's text is left there.
    if (engine::Text* target = to.get()) target->SetText(from ? from->text() : std::string());
}

void Set(const engine::Ref<engine::Text>& label, std::string text) {
    if (engine::Text* target = label.get()) target->SetText(std::move(text));
}

}  // namespace

void UIPopupSkillUpgraded::OnEnable() {
    const UIScreenSkills* screen = UIScreenSkills::Instance();
    const UISkillItem* cell = screen ? screen->SelectedSkillItem.get() : nullptr;
    if (!cell) {
        engine::Log::Error("could not find selected skill");
        // Leaves before any label is touched, so they keep their earlier content.
        return;
    }
    const SkillType type = cell->itemType;
    const int level = cell->SkillLvl();
    if (engine::Image* icon = itemIcon.get())
        icon->SetSprite(cell->itemIcon ? cell->itemIcon->sprite() : engine::SpriteHandle{});
    Copy(cell->itemName, itemName);
    Copy(cell->itemLvl, itemLvl);
    Set(itemDesc, screen->SkillDesc(type, level));
    // A skill just unlocked had no value before: its level below 0 reads 0.
    Set(itemPrevValue, screen->SkillDecorator(type, level - 1));
    Set(itemNewValue, screen->SkillDecorator(type, level));
}

}  // namespace drennvale
