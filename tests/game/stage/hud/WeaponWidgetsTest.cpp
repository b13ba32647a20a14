#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/Engine.h"
#include "engine/world/GameObject.h"
#include "engine/world/Transform.h"
#include "game/stage/hud/GUIReloadCTA.h"
#include "game/stage/hud/GUIReloadIndicator.h"
#include "game/stage/hud/UIWeapon.h"

namespace drennvale {
namespace {

using engine::Color;
using engine::GameObject;

class WeaponWidgetsTest : public ::testing::Test {
protected:
    engine::Engine engine;
};

TEST_F(WeaponWidgetsTest, TheAmmunitionTextColoursAndMagazineSlots) {
    GameObject* root = GameObject::Create("Weapon");
    root->SetActive(false);
    auto* widget = root->AddComponent<UIWeapon>();
    widget->ammoText = GameObject::Create("Ammo", root->transform())->AddComponent<engine::Text>();
    widget->weaponIcon = GameObject::Create("Icon", root->transform())->AddComponent<engine::Image>();
    GameObject* mag = GameObject::Create("Mag", root->transform());
    for (int i = 0; i < 8; ++i) GameObject::Create("Slot", mag->transform())->AddComponent<engine::Image>();
    widget->bulletMag = mag;
    root->SetActive(true);

    widget->UpdateWeaponHUD("icon_pistol", 7, 7, 0, true);
    EXPECT_EQ(widget->ammoText->text(), "7/inf.");
    EXPECT_EQ(widget->weaponIcon->sprite().name, "icon_pistol");
    EXPECT_EQ(widget->weaponIcon->type(), engine::Image::Type::Filled);
    auto slot = [&](int i) { return mag->transform()->GetChild(i)->gameObject()->GetComponent<engine::Image>(); };
    EXPECT_EQ(slot(6)->color(), widget->bulletColor);
    EXPECT_EQ(slot(7)->color(), widget->nobulletColor);  // beyond this magazine

    widget->UpdateWeaponHUD("icon_pistol", 4, 12, 60, false);  // nearly empty
    EXPECT_EQ(widget->ammoText->text(), "4/60");
    EXPECT_EQ(widget->ammoText->color(), widget->bulletFewColor);
    EXPECT_EQ(slot(3)->color(), widget->bulletFewColor);
    EXPECT_EQ(slot(5)->color(), widget->bgFewColor);

    widget->UpdateWeaponHUD("", 1, 4, 3, false);  // a magazine of 4 never counts as few
    EXPECT_EQ(widget->ammoText->color(), widget->bulletColor);
    EXPECT_EQ(widget->weaponIcon->sprite().name, "icon_pistol");  // no sprite given: kept

    widget->Toggle(false);
    EXPECT_FALSE(root->activeSelf());
}

TEST_F(WeaponWidgetsTest, TheReloadIndicatorFillsOverItsDurationHidesThePromptAndThenItself) {
    auto* prompt = GameObject::Create("CTA")->AddComponent<GUIReloadCTA>();
    EXPECT_FALSE(prompt->IsShowing());
    prompt->gameObject()->SetActive(true);
    GameObject* object = GameObject::Create("Indicator");
    auto* indicator = object->AddComponent<GUIReloadIndicator>();
    indicator->filler = GameObject::Create("Fill")->AddComponent<engine::Image>();
    EXPECT_FALSE(indicator->IsShowing());

    indicator->Show(0.5f);
    EXPECT_TRUE(indicator->IsShowing());
    EXPECT_FALSE(prompt->IsShowing());
    EXPECT_FLOAT_EQ(indicator->filler->fillAmount(), 0.0f);
    engine.StepFrames(5, 0.05f);
    EXPECT_NEAR(indicator->filler->fillAmount(), 0.5f, 1e-4f);
    engine.StepFrames(5, 0.05f);
    EXPECT_FALSE(indicator->IsShowing());
}

}  // namespace
}  // namespace drennvale
