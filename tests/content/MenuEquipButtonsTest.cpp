/*
 * Checks the item buttons and blueprint counters of the equip screen: their marks, colours, texts
 * and reaction to clicks. The same gear button is tested in two roles, as a live entry on the
 * screen and as a mere picture inside a reward popup. Tests that need a special profile sign in,
 * load the menu and show the screen as separate steps, changing the data before the screen
 * appears. Later changes to the profile become visible through a reload.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/templates/EquipTemplates.h"
#include "engine/template/Templates.h"
#include "engine/ui/Image.h"
#include "engine/world/GameObject.h"
#include "game/data/PlayerProfile.h"
#include "game/ui/AlertManager.h"
#include "game/ui/PopupType.h"
#include "game/ui/UIEquipBlueprintButton.h"
#include "game/ui/UIEquipGearButton.h"
#include "game/ui/UIEquipItem.h"
#include "game/ui/UIPopupManagerMain.h"
#include "game/ui/screens/UIEquipSlot.h"
#include "tests/content/MenuEquipSupport.h"

namespace content {
namespace {

using drennvale::PlayerProfile;
using drennvale::PopupType;
using drennvale::UIEquipGearButton;

class MenuEquipButtonsTest : public EquipFixture {
protected:
    // A button made from the shipped template as a reward popup makes it: a picture of a won item.
    UIEquipGearButton* Picture(const PlayerProfile::PlayerItem& item) {
        // Placed under the reward popup's panel, outside the equip screen, so a button that
        // wrongly acted as a live one would show up in the screen's selection or the profile. The
        // false given to Setup is what makes it a picture.
        engine::GameObject* object =
            engine::Instantiate(kGearButtonTemplate, Find("Popups/GenericReward/panel")->transform());
        auto* button = object->GetComponent<UIEquipGearButton>();
        button->Setup(item, false);
        return button;
    }
    // Returns the profile's own entry, so setting isNew on it changes what the screen will show.
    // An unknown id fails the test but still has to return something, so the list must not be
    // empty.
    static PlayerProfile::PlayerItem& Owned(const std::string& instanceId) {
        for (auto& item : PlayerProfile::items)
            if (item.instanceId == instanceId) return item;
        ADD_FAILURE() << "not owned: " << instanceId;
        return PlayerProfile::items.front();
    }
};

TEST_F(MenuEquipButtonsTest, ANewEquippedUpgradableItemShowsBothMarksOnTheScreenAndNoneAsAPicture) {
    SignedIn();
    LoadMenu();
    Owned("inst-w1").isNew = true;  // won in this session; the equipped AK-47 has 9 blueprints, its next level costs 5
    ShowEquip();
    UIEquipGearButton* onScreen = Button("inst-w1");
    ASSERT_NE(onScreen, nullptr);
    EXPECT_TRUE(onScreen->alert->activeSelf());
    EXPECT_TRUE(onScreen->upgrade->activeSelf());
    EXPECT_FALSE(onScreen->locked->activeSelf());
    EXPECT_FALSE(onScreen->selected->activeSelf());
    EXPECT_FALSE(Button("inst-w2")->upgrade->activeSelf()) << "an item in the inventory is not marked upgradable";
    EXPECT_EQ(onScreen->itemLvlText->text(), "Lv.5");

    // Built from the very same item, still new and equipped, so the missing marks can only come
    // from its being a picture.
    UIEquipGearButton* picture = Picture(Owned("inst-w1"));
    Frames(1);
    EXPECT_FALSE(picture->alert->activeSelf());
    EXPECT_FALSE(picture->upgrade->activeSelf());
    EXPECT_TRUE(picture->IsPicture());
    EXPECT_EQ(picture->itemIcon->sprite().name, "icon_weapon_ak47");
}

TEST_F(MenuEquipButtonsTest, APictureTakesNoTaps) {
    SignedIn();
    // With the slot empty, a tap that equipped the weapon by mistake would fill it and be noticed
    // below.
    PlayerProfile::equippedItems[0].clear();
    LoadMenu();
    ShowEquip();
    auto* popups = drennvale::UIPopupManagerMain::Instance();
    popups->ShowPopup(PopupType::GenericReward);
    UIEquipGearButton* picture = Picture(Owned("inst-w1"));
    Frames(1);
    // Sound plays add up over the test, so the count before the tap is what the later one is
    // compared with.
    const int clicks = Played("UIButtonGeneric");
    // The tap does land on the picture. What follows shows that it has no effect, not that it
    // missed.
    EXPECT_TRUE(TapObject(picture->gameObject()));
    Frames(1);
    EXPECT_FALSE(popups->IsShowing(PopupType::EquipItemDetails));
    EXPECT_EQ(Played("UIButtonGeneric"), clicks);
    EXPECT_EQ(picture->transform()->parent(), Find("Popups/GenericReward/panel")->transform());
    EXPECT_EQ(screen->SelectedEquipItem(), nullptr);
    EXPECT_TRUE(PlayerProfile::equippedItems[0].empty());
    EXPECT_FALSE(screen->equippedUpdated);
}

TEST_F(MenuEquipButtonsTest, TheRarityPaintTakesTheColourAndKeepsItsAlpha) {
    OpenEquip();
    UIEquipGearButton* button = Button("inst-h1");  // rarity 1
    const engine::Color rarity = drennvale::AssetManager::Instance()->colors->rarityColors[1];
    ASSERT_EQ(button->rarityPaint.size(), 2u);
    // Only red, green and blue come from the rarity. Alpha belongs to each paint and is checked
    // separately, since copying the whole colour would make the glow opaque.
    for (const auto& paint : button->rarityPaint) {
        EXPECT_FLOAT_EQ(paint->color().r, rarity.r);
        EXPECT_FLOAT_EQ(paint->color().g, rarity.g);
        EXPECT_FLOAT_EQ(paint->color().b, rarity.b);
    }
    EXPECT_FLOAT_EQ(button->rarityPaint[0]->color().a, 1.0f);
    EXPECT_FLOAT_EQ(button->rarityPaint[1]->color().a, 0.5f) << "the half-transparent glow stays half transparent";
}

TEST_F(MenuEquipButtonsTest, AClickClearsTheNewMarkAtOnceAndOpensTheDetails) {
    SignedIn();
    LoadMenu();
    Owned("inst-a2").isNew = true;
    ShowEquip();
    UIEquipGearButton* button = Button("inst-a2");
    ASSERT_TRUE(button->alert->activeSelf());
    // Raised and confirmed by hand first; otherwise the check after the click would also pass if
    // the alert had never been set.
    drennvale::AlertManager::Instance()->Publish(drennvale::AlertType::hasNewItem);
    ASSERT_TRUE(drennvale::AlertManager::Instance()->GetAlert(drennvale::AlertType::hasNewItem));
    const int clicks = Played("UIButtonGeneric");
    ASSERT_TRUE(TapItem("inst-a2"));
    // In the same frame, before anything is done with the popup.
    EXPECT_FALSE(button->alert->activeSelf());
    EXPECT_FALSE(Owned("inst-a2").isNew);
    EXPECT_FALSE(drennvale::AlertManager::Instance()->GetAlert(drennvale::AlertType::hasNewItem));
    EXPECT_EQ(Played("UIButtonGeneric"), clicks + 1);
    EXPECT_TRUE(drennvale::UIPopupManagerMain::Instance()->IsShowing(PopupType::EquipItemDetails));
    EXPECT_EQ(screen->SelectedEquipItem(), button);
}

TEST_F(MenuEquipButtonsTest, TheBlueprintCountersShowTheCountsWithSeparators) {
    OpenEquip();
    struct Case {
        const char* counter;
        const char* text;
        const char* icon;
    };
    // The tech count is beyond the range of a 32-bit integer, so it fails if the amount is
    // narrowed anywhere on its way to the label. The backpack row shows that a count of zero is
    // written as "x0" and not left blank.
    const Case cases[] = {{"weapon", "x9", "icon_bp_weapon"},
                          {"armor", "x14", "icon_bp_armor"},
                          {"helmet", "x3", "icon_bp_helmet"},
                          {"backpack", "x0", "icon_bp_backpack"},
                          {"tech", "x6,000,000,000", "icon_bp_tech"}};
    for (const Case& c : cases) {
        const std::string path = std::string("Screens/Equip/Blueprints/") + c.counter;
        auto* counter = Get<drennvale::UIEquipBlueprintButton>(path);
        ASSERT_NE(counter, nullptr);
        EXPECT_EQ(counter->itemAmount->text(), c.text) << c.counter;
        EXPECT_EQ(counter->itemIcon->sprite().name, c.icon) << c.counter;
    }
    // The counter is read only after a reload. Four digits are the shortest number that needs a
    // separator.
    PlayerProfile::blueprints.armor = 4321;
    screen->Reload();
    EXPECT_EQ(Get<drennvale::UIEquipBlueprintButton>("Screens/Equip/Blueprints/armor")->itemAmount->text(), "x4,321");
}

TEST_F(MenuEquipButtonsTest, ABaseClickWithoutATypeReportsTheWidget) {
    OpenEquip();
    // The object's name matters, as the logged message has to begin with it to tell which widget
    // is set up wrongly.
    engine::GameObject* object = engine::GameObject::Create("Loose", Find("Screens/Equip")->transform());
    auto* item = object->AddComponent<drennvale::UIEquipItem>();
    item->OnClickButton();
    EXPECT_TRUE(log.Contains("Loose EquipType cannot be 'None'"));
    // Emptied so that the last check covers only the second click, which has a type and must log
    // nothing.
    log.Clear();
    item->itemType = drennvale::EquipType::Armor;
    item->OnClickButton();
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(MenuEquipButtonsTest, AnItemWithoutDefinitionOrIconShowsTheQuestionMarkAndTheRestIsBuilt) {
    SignedIn();
    // One item for each kind of failed lookup, added before the menu loads. Both must end up with
    // the question mark and a plain white rarity paint, and neither may stop the other buttons
    // from being built.
    PlayerProfile::items.push_back({drennvale::EquipType::Helmet, 5, 0, "helmet_unknown", "inst-x1", false});
    PlayerProfile::items.push_back({drennvale::EquipType::Armor, 7, 0, "armor_plate", "inst-x2", false});
    LoadMenu();
    ShowEquip();
    UIEquipGearButton* unknown = Button("inst-x1");
    UIEquipGearButton* noIcon = Button("inst-x2");
    ASSERT_TRUE(unknown && noIcon);
    for (UIEquipGearButton* button : {unknown, noIcon}) {
        EXPECT_EQ(button->itemIcon->sprite().name, "icon_question_mark");
        for (const auto& paint : button->rarityPaint) {
            EXPECT_FLOAT_EQ(paint->color().r, 1.0f);
            EXPECT_FLOAT_EQ(paint->color().g, 1.0f);
            EXPECT_FLOAT_EQ(paint->color().b, 1.0f);
        }
        EXPECT_TRUE(button->gameObject()->activeSelf());
    }
    // Exactly one error for each of the two items. The count is compared again after the reload to
    // show that the report is not repeated.
    EXPECT_EQ(log.Errors().size(), 2u) << ::testing::PrintToString(log.Errors());
    EXPECT_TRUE(log.ContainsError("helmet_unknown"));
    EXPECT_TRUE(log.ContainsError("armor_plate"));
    screen->Reload();
    EXPECT_EQ(log.Errors().size(), 2u) << "reported once, not at every reload";
    // The size is read from the profile, so the two items added above are part of the expected
    // number.
    EXPECT_EQ(InventoryOrder().size(), PlayerProfile::items.size() - 6) << "every other button is built";
    EXPECT_EQ(Held(0), "inst-w1");
}

}  // namespace
}  // namespace content
