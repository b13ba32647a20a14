/*
 * Builds two interface objects in code, an item button and a pointing-hand marker, and registers
 * one builder for each under its template name. Small helpers make the sized child rects, the
 * pictures and the hidden markers. The builders then store those parts in the public fields of the
 * component on the root, so the component reaches its parts through these fields and not by
 * searching for child names.
 */
#include "content/templates/EquipTemplates.h"

#include <string>

#include "engine/template/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/GameObject.h"
#include "game/ui/UIEquipGearButton.h"
#include "game/ui/UITutorialCTA.h"

namespace content {
namespace {

using engine::RectTransform;

RectTransform* Child(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                     engine::Vector2 position = {0, 0}) {
    RectTransform* rect = RectTransform::Create(name, parent);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

// Pictures let taps through by default, so icons and markers laid over a button do not swallow its
// clicks. A picture that should take taps has to switch its raycast target back on after this
// call.
engine::Image* Picture(RectTransform* rect, std::string sprite, engine::Color color = engine::Color::white) {
    auto* image = rect->gameObject()->AddComponent<engine::Image>();
    image->SetSprite({std::move(sprite)});
    image->SetColor(color);
    image->SetRaycastTarget(false);
    return image;
}

// Markers start hidden, and the returned object is what the owner switches on. The 56-unit side
// suits the corner offsets used below: 70 + 28 = 98, just within the 100 that is half the button's
// side.
engine::GameObject* Marker(const std::string& name, engine::Transform* parent, std::string sprite,
                           engine::Vector2 position) {
    RectTransform* rect = Child(name, parent, {56, 56}, position);
    Picture(rect, std::move(sprite));
    rect->gameObject()->SetActive(false);
    return rect->gameObject();
}

engine::GameObject* BuildGearButton() {
    RectTransform* root = RectTransform::Create(std::string(kGearButtonTemplate));
    root->SetSizeDelta({kGearButtonSize, kGearButtonSize});
    auto* button = root->gameObject()->AddComponent<drennvale::UIEquipGearButton>();
    // The background takes the taps and the rarity's colour; the glow keeps its half transparency.
    engine::Image* background = Picture(root, "bg_item");
    background->SetRaycastTarget(true);
    auto* click = root->gameObject()->AddComponent<engine::Button>();
    // The click handler holds a Ref and tests it at each tap, so it calls nothing once the Ref
    // yields null.
    engine::Ref<drennvale::UIEquipGearButton> ref = button;
    click->onClick.AddListener([ref] {
        if (drennvale::UIEquipGearButton* gear = ref.get()) gear->OnClickItem();
    });
    engine::Image* glow = Picture(Child("glow", root, {kGearButtonSize, kGearButtonSize}), "bg_item", {1, 1, 1, 0.5f});
    button->rarityPaint = {background, glow};
    button->itemIcon = Picture(Child("itemIcon", root, {150, 150}, {0, 10}), {});
    RectTransform* level = Child("itemLvlText", root, {kGearButtonSize, 50}, {0, -75});
    auto* text = level->gameObject()->AddComponent<engine::Text>();
    text->SetFontSize(34);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    text->SetRaycastTarget(false);
    button->itemLvlText = text;
    button->locked = Marker("locked", root, "lock", {0, 0});
    button->selected = Marker("selected", root, "check", {70, -70});
    button->alert = Marker("alert", root, "badge_new", {-70, 70});
    button->upgrade = Marker("upgrade", root, "arrow_upgrade", {70, 70});
    return root->gameObject();
}

engine::GameObject* BuildTutorialCTA() {
    RectTransform* root = RectTransform::Create(std::string(kTutorialCTATemplate));
    root->SetSizeDelta({100, 100});
    auto* cta = root->gameObject()->AddComponent<drennvale::UITutorialCTA>();
    RectTransform* hand = Child("container", root, {100, 100}, {40, -40});
    Picture(hand, "cta_hand");
    // Only the hand is switched off. The root stays active with its component, which can show the
    // hand through `container`.
    hand->gameObject()->SetActive(false);
    cta->container = hand->gameObject();
    return root->gameObject();
}

}  // namespace

void RegisterEquipTemplates() {
    engine::Templates::Register(std::string(kGearButtonTemplate), BuildGearButton);
    engine::Templates::Register(std::string(kTutorialCTATemplate), BuildTutorialCTA);
}

}  // namespace content
