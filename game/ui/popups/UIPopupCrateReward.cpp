#include "game/ui/popups/UIPopupCrateReward.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/GameObject.h"
#include "engine/world/Transform.h"
#include "game/account/MyProfile.h"
#include "game/core/sound/SoundFxManager.h"
#include "game/data/AssetManager.h"
#include "game/data/GameItemData.h"
#include "game/data/TitleData.h"
#include "game/ui/UICrateAnimation.h"
#include "game/ui/UIEquipGearButton.h"
#include "game/ui/UIParticleSystem.h"

namespace drennvale {
namespace {

const SpritesData* Sprites() {
    AssetManager* assets = AssetManager::Instance();
    return assets && assets->sprites ? assets->sprites.get() : nullptr;
}

// The parent object of a label (its panel).
engine::GameObject* PanelOf(engine::Text* label) {
    engine::Transform* parent = label ? label->transform()->parent() : nullptr;
    return parent ? parent->gameObject() : nullptr;
}

std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

}  // namespace

void UIPopupCrateReward::OnEnable() { m_OpenCount = 0; }

bool UIPopupCrateReward::CanClose() {
    engine::Button* background = bgButton.get();
    return background && background->enabled();
}

void UIPopupCrateReward::Init(const std::string& crateType, bool usingkey) {
    m_CrateType = crateType;
    if (engine::Button* background = bgButton.get()) background->SetEnabled(false);
    if (engine::Button* buy = buyButton.get()) buy->gameObject()->SetActive(false);
    if (UIEquipGearButton* item = itemInfo.get()) item->gameObject()->SetActive(false);
    if (!usingkey) ++m_OpenCount;
    if (engine::Image* crate = crateImage.get(); crate && Sprites())
        crate->SetSprite({Silver() ? Sprites()->silverCrate : Sprites()->goldenCrate});
    if (UICrateAnimation* animation = crateAnimation.get()) animation->StartAnimation();
    if (engine::GameObject* panel = PanelOf(itemName.get())) panel->SetActive(false);
    if (engine::Text* description = itemDescription.get()) description->SetText("");
}

void UIPopupCrateReward::SetItem(const PlayerProfile::PlayerItem& playerItem) {
    UpdateBuyButton();
    StartRoutine(Animate(playerItem));
}

void UIPopupCrateReward::UpdateBuyButton() {
    const bool silver = Silver();
    const SpritesData* sprites = Sprites();
    engine::GameObject* oldPanel = PanelOf(cratePriceOld.get());
    const int keys = silver ? PlayerProfile::silverKey : PlayerProfile::goldenKey;
    if (keys > 0) {
        if (engine::Text* price = cratePrice.get()) price->SetText(std::to_string(keys) + "/1");
        if (engine::Image* icon = currencyIcon.get(); icon && sprites)
            icon->SetSprite({silver ? sprites->silverKeyIcon : sprites->goldenKeyIcon});
        if (oldPanel) oldPanel->SetActive(false);
        return;
    }
    const std::vector<int>& prices = silver ? TitleData::cratesData.silver.price : TitleData::cratesData.golden.price;
    if (prices.empty()) {
        engine::Log::Error("UIPopupCrateReward: the ", m_CrateType, " crate has no price table");
        if (engine::Text* price = cratePrice.get()) price->SetText("");
        if (oldPanel) oldPanel->SetActive(false);
        return;
    }
    m_OpenCount = std::clamp(m_OpenCount, 0, static_cast<int>(prices.size()) - 1);
    if (engine::Text* price = cratePrice.get())
        price->SetText(std::to_string(prices[static_cast<size_t>(m_OpenCount)]));
    if (engine::Image* icon = currencyIcon.get(); icon && sprites) icon->SetSprite({sprites->hcIcon});
    if (oldPanel) oldPanel->SetActive(m_OpenCount > 0);
    if (m_OpenCount > 0)
        if (engine::Text* old = cratePriceOld.get())
            old->SetText(std::to_string(prices[static_cast<size_t>(m_OpenCount - 1)]));
}

engine::Routine UIPopupCrateReward::Animate(PlayerProfile::PlayerItem playerItem) {
    if (UIEquipGearButton* item = itemInfo.get()) item->Setup(playerItem, false);
    UICrateAnimation* animation = crateAnimation.get();
    if (animation) {
        if (AssetManager* assets = AssetManager::Instance(); assets && assets->colors) {
            const auto& palette = assets->colors->rarityColors;
            if (playerItem.rarity >= 0 && static_cast<size_t>(playerItem.rarity) < palette.size()) {
                if (UIParticleSystem* sparkle = animation->particles.get())
                    sparkle->SetStartColor(palette[static_cast<size_t>(playerItem.rarity)]);
            } else {
                engine::Log::Error("UIPopupCrateReward: no rarity colour ", playerItem.rarity);
            }
        }
        animation->waitingBackend = false;
    }
    engine::Ref<UICrateAnimation> watched = animation;
    while (UICrateAnimation* a = watched.get()) {
        if (a->animationEnded) break;
        co_await engine::NextFrame();
    }
    if (engine::GameObject* panel = PanelOf(itemName.get())) panel->SetActive(true);
    std::string name, description;
    AssetManager* assets = AssetManager::Instance();
    if (auto definition = assets ? assets->GetItem<GameItemData>(playerItem.id) : nullptr) {
        name = Upper(definition->Name());
        description = definition->Description();
    } else {
        // Still revealed, and closable below: an unknown item must not keep the popup stuck.
        engine::Log::Error("UIPopupCrateReward: no definition of the won item \"", playerItem.id, "\"");
    }
    if (engine::Text* label = itemName.get()) label->SetText(name);
    if (engine::Text* label = itemDescription.get()) label->SetText(description);
    co_await engine::RealSeconds(kCloseDelay);
    if (engine::Button* background = bgButton.get()) background->SetEnabled(true);
    if (engine::Button* buy = buyButton.get()) buy->gameObject()->SetActive(true);
}

void UIPopupCrateReward::OnClickBuy() {
    if (SoundFxManager* sounds = SoundFxManager::Instance()) sounds->PlaySfx(Sfx::UIButtonGeneric);
    MyProfile::OpenCrate(m_CrateType, m_OpenCount, false);
}

}  // namespace drennvale
