/*
 * Fills a gear button from one owned item and routes its clicks. Setup stores the item and
 * `m_FromEquip`, and OnClickItem later reads them: a picture ignores the click, a fusion button
 * hands itself to the fusion screen, and an equipment button is selected, opens the details popup
 * and loses its new marker. Setup can run again on the same button, so it rewrites the four
 * markers and the tint each time.
 */
#include "game/ui/UIEquipGearButton.h"

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "game/core/sound/SoundFxManager.h"
#include "game/data/AssetManager.h"
#include "game/data/GameItemData.h"
#include "game/ui/PopupType.h"
#include "game/ui/UIPopupManagerMain.h"
#include "game/ui/popups/UIPopupEquipItemDetails.h"
#include "game/ui/screens/UIScreenEquip.h"
#include "game/ui/screens/UIScreenFuse.h"

namespace drennvale {

namespace {

// A marker that is not assigned is skipped, and one already in the wanted state is left alone.
void SetMarker(const engine::Ref<engine::GameObject>& marker, bool active) {
    if (engine::GameObject* object = marker.get(); object && object->activeSelf() != active) object->SetActive(active);
}

}  // namespace

void UIEquipGearButton::Setup(const PlayerProfile::PlayerItem& shown, bool fromEquip) {
    item = shown;
    itemType = shown.type;
    m_FromEquip = fromEquip;

    // The icon and colour of the item's rarity; anything missing shows the question mark, untinted, so a
    // broken entry never leaves the screen half-built.
    const AssetManager* assets = AssetManager::Instance();
    // An unknown id gives an empty definition, without an icon.
    const std::shared_ptr<GameItemData> definition = assets ? assets->GetItem(shown.id) : nullptr;
    // A negative rarity becomes a huge index here, so `rarityKnown` is tested before the index is
    // used. Rarity 2 needs at least three icons and three colours.
    const auto rarity = static_cast<std::size_t>(shown.rarity);
    const bool rarityKnown = shown.rarity >= 0;
    const bool hasIcon = definition && rarityKnown && rarity < definition->icon.size();
    const bool hasColor = assets && assets->colors && rarityKnown && rarity < assets->colors->rarityColors.size();
    engine::Color tint = engine::Color::white;
    engine::SpriteHandle sprite;
    if (hasIcon && hasColor) {
        sprite = {definition->icon[rarity]};
        tint = assets->colors->rarityColors[rarity];
    } else {
        // Every reload sets the button up again: the same broken entry is reported once.
        const std::string broken = shown.id + "@" + std::to_string(shown.rarity);
        // Just the latest broken entry is remembered: the same one stays silent at the next Setup,
        // while another id or rarity is logged.
        if (broken != m_Reported) {
            m_Reported = broken;
            engine::Log::Error("UIEquipGearButton> item '", shown.id, "' has no definition, icon or colour for rarity ",
                               shown.rarity, "; showing the question mark");
        }
        if (assets && assets->sprites) sprite = {assets->sprites->questionMark};
    }
    if (engine::Image* icon = itemIcon.get()) icon->SetSprite(sprite);

    // Levels are stored from 0 and shown from 1: level 0 reads "Lv.1".
    if (engine::Text* level = itemLvlText.get()) level->SetText("Lv." + std::to_string(shown.level + 1));

    for (const engine::Ref<engine::Graphic>& paint : rarityPaint) {
        engine::Graphic* graphic = paint.get();
        if (!graphic) continue;
        // The tint replaces red, green and blue but keeps each graphic's own alpha.
        graphic->SetColor({tint.r, tint.g, tint.b, graphic->color().a});
    }

    UpdateLocked(false);
    UpdateSelected(false);
    UpdateUpgrade(fromEquip && shown.Equipped() && shown.CanUpgrade());
    UpdateAlert(fromEquip && shown.isNew);
    // Activated last, once the contents are in place.
    if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
}

void UIEquipGearButton::UpdateLocked(bool isLocked) { SetMarker(locked, isLocked); }
void UIEquipGearButton::UpdateSelected(bool isSelected) { SetMarker(selected, isSelected); }
void UIEquipGearButton::UpdateUpgrade(bool canUpgrade) { SetMarker(upgrade, canUpgrade); }
void UIEquipGearButton::UpdateAlert(bool isAlerted) { SetMarker(alert, isAlerted); }

void UIEquipGearButton::OnClickItem() {
    // A won item shown in a reward popup is only a picture: it neither opens the details nor gets equipped.
    if (IsPicture()) return;
    if (SoundFxManager* sounds = SoundFxManager::Instance()) sounds->PlaySfx(Sfx::UIButtonGeneric);
    if (fusing) {
        if (UIScreenFuse* fuse = UIScreenFuse::Instance()) fuse->OnEquipToggleItem(this);
        return;
    }
    UIScreenEquip* screen = UIScreenEquip::Instance();
    UIPopupManagerMain* popups = UIPopupManagerMain::Instance();
    if (!screen || !popups) {
        engine::Log::Error("UIEquipGearButton> no equipment screen or menu popups to show '", item.id, "' in");
        return;
    }
    screen->SelectedEquipItem(this);
    if (auto* details = popups->ShowPopup<UIPopupEquipItemDetails>(PopupType::EquipItemDetails)) details->Setup(item);
    // The new flag is cleared in the profile and in this button's copy, since `item` is separate
    // from the stored one.
    PlayerProfile::ResetNewItem(item.instanceId);
    item.isNew = false;
    UpdateAlert(false);
}

}  // namespace drennvale
