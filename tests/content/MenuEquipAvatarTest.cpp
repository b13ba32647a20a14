/*
 * Checks the soldier preview of the equip screen: how it turns under a finger, how it spins when
 * left alone, and which equipment models it wears. The rotation tests feed pointer events at the
 * centre of the avatar area and read the resulting angle, while drag and idle spin both act on
 * that one angle. A screen reload brings it back to zero, so most of these tests begin with one to
 * get a known start. The loadout test goes through the item popup instead and looks at which
 * models are active.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/scenes/MenuTaps.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventSystem.h"
#include "engine/world/GameObject.h"
#include "engine/world/Time.h"
#include "engine/world/Transform.h"
#include "game/combat/AvatarCustomizations.h"
#include "game/core/tweens/Rotator.h"
#include "game/data/PlayerProfile.h"
#include "game/ui/UIAvatar.h"
#include "game/ui/UIAvatarWeapon.h"
#include "tests/content/MenuEquipSupport.h"

namespace content {
namespace {

using drennvale::AvatarCustomizations;
using drennvale::EquipType;

class MenuEquipAvatarTest : public EquipFixture {
protected:
    void SetUp() override {
        EquipFixture::SetUp();
        OpenEquip();
        avatar = drennvale::UIAvatar::Instance();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use avatar
        // and spin without checking for null.
        ASSERT_NE(avatar, nullptr);
        spin = avatar->GetComponent<drennvale::Rotator>();
        ASSERT_NE(spin, nullptr);
        area = CentreOf(Find("Screens/Equip/AvatarArea"));
    }
    void TearDown() override {
        // The time scale is global and one test sets it to 0. It is restored here so that the
        // value does not carry over into later tests, even when that test stops early.
        engine::Time::SetTimeScale(1);
        EquipFixture::TearDown();
    }
    // The soldier's turn about its vertical axis, in degrees within (-180, 180].
    float Yaw() const {
        // Euler angles may come back as a full turn: -3 degrees can read as 357, which the first
        // loop brings back to -3. Without this the comparisons near zero would fail.
        float yaw = avatar->transform()->localEulerAngles().y;
        while (yaw > 180) yaw -= 360;
        while (yaw <= -180) yaw += 360;
        return yaw;
    }
    // The model of that template shown on the soldier for the slot kind.
    bool Shows(EquipType kind, const std::string& model) const {
        auto& models = avatar->customizations->items[kind];
        const auto found = models.find(AvatarCustomizations::TemplateKey(model));
        // A template without a model counts as not shown, so the negative checks hold whether the
        // model was hidden or never created.
        return found != models.end() && found->second && found->second->activeSelf();
    }

    drennvale::UIAvatar* avatar = nullptr;
    drennvale::Rotator* spin = nullptr;
    engine::Vector2 area;
};

TEST_F(MenuEquipAvatarTest, ADragTurnsTheSoldierATenthOfADegreePerPixelTheOtherWay) {
    // Each move at least the drag threshold (10 pixels), so that the whole movement counts.
    struct Case {
        float pixels;
        int moves;
        float degrees;
    };
    // Both rows move exactly 10 pixels at a time. Dragging 50 pixels left gives -50 times -0.1, so
    // +5 degrees, and 30 pixels right gives -3.
    const Case cases[] = {{-50, 5, 5}, {30, 3, -3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pixels);
        // Each row needs a start at zero, since the previous drag leaves its angle behind. No time
        // is stepped before the check either, because the idle spin would add to the result.
        screen->Reload();
        ASSERT_NEAR(Yaw(), 0, 1e-3f);
        engine::EventSystem::current().Drag(area, area + engine::Vector2{c.pixels, 0}, c.moves);
        EXPECT_NEAR(Yaw(), c.degrees, 1e-3f);
        EXPECT_TRUE(spin->enabled()) << "the spin resumes at the release";
    }
}

TEST_F(MenuEquipAvatarTest, ADragWithoutMovementKeepsTheAngle) {
    screen->Reload();
    engine::EventSystem& events = engine::EventSystem::current();
    events.PointerDown(0, area);
    // 40 pixels to the right turn the soldier by -4 degrees, and going back to the start has to
    // undo exactly that.
    events.PointerMove(0, area + engine::Vector2{40, 0});
    EXPECT_FALSE(spin->enabled());
    events.PointerMove(0, area);
    events.PointerUp(0, area);
    EXPECT_NEAR(Yaw(), 0, 1e-3f);
    EXPECT_TRUE(spin->enabled());
}

TEST_F(MenuEquipAvatarTest, TheIdleSpinPausesWhileTheFingerIsDownAndRunsOnUnscaledTime) {
    screen->Reload();
    const float perSecond = spin->speed;
    ASSERT_GT(perSecond, 0);
    Seconds(0.5f);
    EXPECT_NEAR(Yaw(), perSecond * 0.5f, 0.05f);

    engine::EventSystem& events = engine::EventSystem::current();
    events.PointerDown(0, area);
    events.PointerMove(0, area + engine::Vector2{20, 0});
    // Read after the move, which has already turned the soldier by about -2 degrees. Both later
    // checks measure from this angle, so the spin must go on from where the finger left it.
    const float held = Yaw();
    Seconds(0.5f);
    EXPECT_NEAR(Yaw(), held, 1e-3f) << "no spin while the finger is down";
    events.PointerUp(0, area + engine::Vector2{20, 0});

    engine::Time::SetTimeScale(0);  // a paused game still spins the preview
    Seconds(0.5f);
    EXPECT_NEAR(Yaw(), held + perSecond * 0.5f, 0.05f);
}

TEST_F(MenuEquipAvatarTest, AReloadOfTheScreenTurnsTheSoldierBack) {
    // 200 pixels to the left are worth 20 degrees, far more than the 1 degree demanded below, so
    // the reset has a clear angle to remove.
    engine::EventSystem::current().Drag(area, area + engine::Vector2{-200, 0}, 5);
    Seconds(0.25f);
    ASSERT_GT(std::fabs(Yaw()), 1);
    ASSERT_TRUE(Tap("Screens/Equip/btnSort"));  // the sort reloads the screen
    EXPECT_NEAR(Yaw(), 0, 1e-3f);
}

TEST_F(MenuEquipAvatarTest, TheSoldierWearsTheEquippedWeaponAndFollowsTheLoadout) {
    engine::GameObject* hand = avatar->customizations->rightHand->gameObject();
    EXPECT_NE(hand->GetComponent<drennvale::UIAvatarWeapon>(), nullptr);
    EXPECT_TRUE(Shows(EquipType::Weapon, "model_weapon_ak47"));
    EXPECT_TRUE(Shows(EquipType::Armor, "model_armor_plate"));
    EXPECT_TRUE(Shows(EquipType::Helmet, "model_helmet_combat"));

    // The rest changes the loadout through the same popup button twice: first it puts on another
    // weapon, then it takes off a helmet already worn.
    ASSERT_TRUE(TapItem("inst-w2"));
    Frames(1);
    ASSERT_TRUE(Tap("Popups/EquipItemDetails/panel/btnEquip"));
    Frames(1);
    EXPECT_TRUE(Shows(EquipType::Weapon, "model_weapon_pistol"));
    EXPECT_FALSE(Shows(EquipType::Weapon, "model_weapon_ak47")) << "one weapon at a time";

    ASSERT_TRUE(TapItem("inst-h1"));
    Frames(1);
    ASSERT_TRUE(Tap("Popups/EquipItemDetails/panel/btnEquip"));  // the helmet comes off
    Frames(1);
    EXPECT_FALSE(Shows(EquipType::Helmet, "model_helmet_combat"));
}

}  // namespace
}  // namespace content
