/*
 * Plays the fusion reveal as two routines, one after the other. Setup puts the source items on
 * their start pivots, locks the exit and shakes the items for as long as the result is awaited.
 * ShowReward stops that and runs the ending: the items gather, a glow grows over the scene, the
 * result is swapped in at full glow, and the glow shrinks away. Setup must come first, because it
 * records the previous item shown beside the result. The motion uses unscaled time, so the game's
 * time scale does not affect it.
 */
#include "game/ui/popups/UIPopupFusionReward.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/math/Vector3.h"
#include "engine/world/Time.h"
#include "game/core/utilities/Utils.h"
#include "game/data/AssetManager.h"
#include "game/data/GameItemData.h"
#include "game/data/SkillType.h"

namespace drennvale {
namespace {

// Only the first three items shake and gather; startOffset is indexed up to the same bound.
constexpr std::size_t kMoving = 3;

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* shown = label.get()) shown->SetText(text);
}

template <class T>
bool Has(const std::vector<T>& values, int index) {
    // The sign is tested before the cast, because SetStats asks for rarity - 1, which is -1 at the
    // lowest rarity.
    return index >= 0 && static_cast<std::size_t>(index) < values.size();
}

}  // namespace

void UIPopupFusionReward::Setup(const std::vector<PlayerProfile::PlayerItem>& playerItems) {
    // Ends whatever routine an earlier use left running, so that two do not move the same items.
    StopAllRoutines();
    // The first source item is the one shown later as the previous item; an empty list gives a
    // default item.
    prevItem = playerItems.empty() ? PlayerProfile::PlayerItem{} : playerItems.front();
    SnapToPivots(startPivots);
    ToggleEndGO(false);
    // Stops at the shorter list; buttons beyond the given items keep their former content.
    for (std::size_t i = 0; i < items.size() && i < playerItems.size(); ++i) SetupItem(i, playerItems[i]);
    // Also makes CanClose false until EndAnimation enables the button again.
    if (engine::Button* button = exitBtn.get()) button->SetEnabled(false);
    if (engine::Graphic* flash = glow.get()) flash->gameObject()->SetActive(false);
    StartRoutine(Shake());
}

// Shake never ends by itself and has to be stopped here; EndAnimation goes on shaking the items
// while it gathers them.
void UIPopupFusionReward::ShowReward(const PlayerProfile::PlayerItem& finalItem) {
    StopAllRoutines();
    StartRoutine(EndAnimation(finalItem));
}

// The exit button's enabled flag doubles as the lock on closing. Without a button the answer is
// false.
bool UIPopupFusionReward::CanClose() {
    const engine::Button* button = exitBtn.get();
    return button && button->enabled();
}

void UIPopupFusionReward::SetupItem(std::size_t i, const PlayerProfile::PlayerItem& item) {
    // The bound check lets EndAnimation fill slots 0 to 2 without knowing how many buttons are
    // set.
    if (UIEquipGearButton* display = i < items.size() ? items[i].get() : nullptr) display->Setup(item, false);
}

void UIPopupFusionReward::SnapToPivots(const std::vector<engine::Ref<engine::Transform>>& pivots) {
    // Items and pivots pair up by index; a missing partner leaves the item where it is.
    for (std::size_t i = 0; i < pivots.size() && i < items.size(); ++i) {
        const engine::Transform* pivot = pivots[i].get();
        UIEquipGearButton* item = items[i].get();
        if (pivot && item) item->transform()->SetPositionAndRotation(pivot->position(), pivot->rotation());
    }
}

void UIPopupFusionReward::ToggleEndGO(bool active) {
    // Objects already in the wanted state are not set again.
    for (const engine::Ref<engine::GameObject>& listed : enableOnEnd)
        if (engine::GameObject* object = listed.get(); object && object->activeSelf() != active)
            object->SetActive(active);
}

void UIPopupFusionReward::ShakeItems() {
    const float t = engine::Time::unscaledTime();
    for (std::size_t i = 0; i < kMoving && i < items.size(); ++i) {
        UIEquipGearButton* item = items[i].get();
        if (!item) continue;
        engine::Vector3 euler = item->transform()->eulerAngles();
        // Only z is replaced. The angle depends on absolute time and the kept offsets, not on the
        // previous frame, so the swing runs on without a jump when EndAnimation takes over from
        // Shake.
        euler.z = kShakeAngle * std::sin(startOffset[i] + kShakeRate * t);
        item->transform()->SetEulerAngles(euler);
    }
}

engine::Routine UIPopupFusionReward::Shake() {
    // Each item gets its own phase, so they do not swing in step.
    for (float& offset : startOffset) offset = engine::Random::Range(-kShakeOffsetRange, kShakeOffsetRange);
    while (true) {
        ShakeItems();
        co_await engine::NextFrame();
    }
}

// The item is taken by value because the routine runs on for many frames after ShowReward has
// returned. The exit opens at once, so the popup may be closed before the animation is over.
engine::Routine UIPopupFusionReward::EndAnimation(PlayerProfile::PlayerItem finalItem) {
    if (engine::Button* button = exitBtn.get()) button->SetEnabled(true);
    const engine::Transform* gatherPivot = startPivots.empty() ? nullptr : startPivots.front().get();
    // Everything gathers at the first start pivot, so item 0 stays in place; without that pivot
    // the popup's own position is used.
    const engine::Vector3 gatherPoint = gatherPivot ? gatherPivot->position() : transform()->position();

    float progress = 0;
    while (true) {
        // The phase lasts about 1 / kGatherRate seconds: at a rate of 2, half a second.
        progress += kGatherRate * engine::Time::unscaledDeltaTime();
        ShakeItems();
        for (std::size_t i = 0; i < kMoving && i < items.size() && i < startPivots.size(); ++i) {
            const engine::Transform* pivot = startPivots[i].get();
            UIEquipGearButton* item = items[i].get();
            // Interpolates from the fixed pivot, not from the current position, which keeps the
            // speed even: at progress 0.5 an item is halfway.
            if (pivot && item)
                item->transform()->SetPosition(engine::Vector3::Lerp(pivot->position(), gatherPoint, progress));
        }
        // Tested after drawing, so the end pose is applied before the next phase starts in the
        // same frame.
        if (progress >= 1) break;
        co_await engine::NextFrame();
    }

    engine::Graphic* flash = glow.get();
    engine::Color color = flash ? flash->color() : engine::Color::white;
    if (flash) {
        // Shrunk before it is activated, so it does not appear at its old size.
        flash->transform()->SetLocalScale(engine::Vector3::zero);
        flash->gameObject()->SetActive(true);
        color = flash->color();
    }
    progress = 0;
    while (true) {
        progress += kGlowInRate * engine::Time::unscaledDeltaTime();
        // Looked up again each frame, since the object may go away between frames.
        if (engine::Graphic* shown = glow.get()) {
            shown->transform()->SetLocalScale(
                engine::Vector3::Lerp(engine::Vector3::zero, engine::Vector3::one, progress));
            // Keeps the glow's own red, green and blue; alpha follows progress and is clamped
            // because the last step can pass 1.
            shown->SetColor({color.r, color.g, color.b, engine::Mathf::Clamp01(progress)});
        }
        if (progress >= 1) break;
        co_await engine::NextFrame();
    }

    // The swap happens while the glow is at full size and opacity. Slots 0 and 1 both take the
    // result, slot 2 the previous item.
    SnapToPivots(endPivots);
    SetupItem(0, finalItem);
    SetupItem(1, finalItem);
    SetupItem(2, prevItem);
    SetStats(finalItem);
    ToggleEndGO(true);

    progress = 0;
    while (true) {
        progress += kGlowOutRate * engine::Time::unscaledDeltaTime();
        if (engine::Graphic* shown = glow.get()) {
            shown->transform()->SetLocalScale(
                engine::Vector3::Lerp(engine::Vector3::one, engine::Vector3::zero, progress));
            // The reverse of the growth: at progress 0.25 alpha is 0.75.
            shown->SetColor({color.r, color.g, color.b, engine::Mathf::Clamp01(1 - progress)});
        }
        if (progress >= 1) break;
        co_await engine::NextFrame();
    }
    if (engine::Graphic* shown = glow.get()) shown->gameObject()->SetActive(false);
}

// Compares rarity r with r - 1 for the same definition and level. The previous column is computed
// this way and not read from prevItem.
void UIPopupFusionReward::SetStats(const PlayerProfile::PlayerItem& item) {
    const int r = item.rarity;
    const int L = item.level;
    const AssetManager* assets = AssetManager::Instance();
    // GetItem logs an unknown id itself.
    const std::shared_ptr<GameItemData> definition = assets ? assets->GetItem<GameItemData>(item.id) : nullptr;

    std::string suffix;
    switch (item.type) {
        case EquipType::Weapon: SetText(statName, "Attack"); break;
        case EquipType::Armor:
        case EquipType::Helmet: SetText(statName, "Max HP"); break;
        case EquipType::BackPack:
            SetText(statName, "Magazine capacity");
            suffix = "%";
            break;
        case EquipType::Tech: SetText(statName, "Damage to X units"); break;
        default: break;
    }

    const float B = static_cast<float>(PlayerProfile::GetSkillValue(SkillType::Berserker));
    // "-" where the tables hold no value: below the lowest rarity, or a definition that lacks the rarity.
    auto stat = [&](int k) -> std::string {
        if (!definition || !Has(definition->stat_base, k) || !Has(definition->stat_per_level, k)) return "-";
        const auto at = static_cast<std::size_t>(k);
        // With base 80, 10 per level, L = 3 and B = 15, value is 110, the bonus 16.5 is rounded
        // down to 16, and the text is built from 126.
        const float value = definition->stat_base[at] + definition->stat_per_level[at] * static_cast<float>(L);
        const float total = value + std::floor(value * B * 0.01f);
        return "+" + Utils::Utils::GetFormattedNumber(static_cast<std::int32_t>(std::lround(total))) + suffix;
    };
    auto maxLevel = [&](int k) -> std::string {
        if (!definition || !Has(definition->max_level, k)) return "-";
        return std::to_string(definition->max_level[static_cast<std::size_t>(k)]);
    };
    // Only the new rarity is reported; a missing r - 1 is normal at the lowest rarity and just
    // shows "-".
    if (definition && (!Has(definition->stat_base, r) || !Has(definition->max_level, r)))
        engine::Log::Error("UIPopupFusionReward> item '", item.id, "' has no stats for rarity ", r);
    SetText(statPrevValue, stat(r - 1));
    SetText(statNewValue, stat(r));
    SetText(maxLevelPrevValue, maxLevel(r - 1));
    SetText(maxLevelNewValue, maxLevel(r));
    SetText(itemRarity, Utils::Utils::RarityString(r));
    SetText(itemName, definition ? definition->Name() : std::string());

    const bool hasColor = assets && assets->colors && Has(assets->colors->rarityColors, r);
    if (!hasColor) engine::Log::Error("UIPopupFusionReward> no colour for rarity ", r);
    // White stands in for a missing colour, so the parts do not keep the colour of an earlier
    // reward.
    const engine::Color color =
        hasColor ? assets->colors->rarityColors[static_cast<std::size_t>(r)] : engine::Color::white;
    for (const engine::Ref<engine::Graphic>& paint : rarityPaint)
        if (engine::Graphic* graphic = paint.get()) graphic->SetColor(color);
}

}  // namespace drennvale
