/*
 * Exercises a weapon from waking through loadout, reload and firing. MakeWeapon builds the object
 * and Load sets its ammunition, after which the tests call the weapon and read its public
 * counters. Reload indicator, abilities and sound manager are separate objects that a test creates
 * when it needs them. Misconfiguration and empty clicks are observed through the log.
 */
#include "game/combat/InteractiveWeapon.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/world/Engine.h"
#include "engine/world/GameObject.h"
#include "engine/world/Transform.h"
#include "game/core/sound/SoundFxManager.h"
#include "game/stage/AbilitiesManager.h"
#include "game/stage/hud/GUIReloadIndicator.h"

namespace drennvale {
namespace {

using engine::GameObject;

// Returns a weapon that has already woken and belongs to the scene. Leaving out the muzzle or
// passing NONE as the size provokes the reports made on waking.
InteractiveWeapon* MakeWeapon(bool withMuzzle = true,
                              InteractiveWeapon::WeaponSlotSize size = InteractiveWeapon::WeaponSlotSize::SHORT) {
    GameObject* root = GameObject::Create("weapon");
    GameObject::Create("model", root->transform());
    if (withMuzzle) GameObject::Create("muzzle", root->transform());
    // Added once the children exist, as a template does: it wakes at once in the active scene.
    root->SetActive(false);
    auto* weapon = root->AddComponent<InteractiveWeapon>();
    // The fields are set while the object is inactive, because waking already uses the label and
    // the slot size.
    weapon->label = "Rifle";
    weapon->size = size;
    weapon->weaponType = WeaponType::Ak47;
    weapon->noBulletSfx = Sfx::WeaponNoBullet;
    // The weapon wakes here, so a log capture has to be open before MakeWeapon is called.
    root->SetActive(true);
    return weapon;
}

WeaponItemData Definition(int magSize, int totalBullets) {
    WeaponItemData data;
    data.weaponType = WeaponType::Ak47;
    data.magSize = magSize;
    data.totalBullets = totalBullets;
    return data;
}

// Loaded with a capacity, a magazine content and a reserve.
void Load(InteractiveWeapon& weapon, int capacity, int inMag, int reserve, bool unlimited) {
    // The last argument is the equipped type. The definition is an Ak47, so passing Ak47 makes the
    // reserve unlimited and Pistol makes it limited. A bonus of 0 keeps the capacity as given.
    weapon.ApplyLoadout(Definition(capacity, reserve), 0.0f, unlimited ? WeaponType::Ak47 : WeaponType::Pistol);
    // Must follow ApplyLoadout, which fills the magazine and would overwrite this count.
    weapon.mag = inMag;
    weapon.totalBullets = reserve;
}

class InteractiveWeaponTest : public ::testing::Test {
protected:
    engine::Engine engine;
};

TEST_F(InteractiveWeaponTest, WakingNamesItMovesItToIgnoreRaycastAndAddsItsBodies) {
    InteractiveWeapon* weapon = MakeWeapon();
    EXPECT_EQ(weapon->gameObject()->name(), "Rifle");
    const int ignore = engine::LayerMask::NameToLayer("Ignore Raycast");
    EXPECT_EQ(weapon->gameObject()->layer(), ignore);
    EXPECT_EQ(weapon->transform()->GetChild(0)->gameObject()->layer(), ignore);
    ASSERT_TRUE(weapon->col);
    // The collider goes on the first child, the model, and not on the root.
    EXPECT_EQ(weapon->col->gameObject(), weapon->transform()->GetChild(0)->gameObject());
    EXPECT_TRUE(weapon->rbody);
}

TEST_F(InteractiveWeaponTest, AMissingSlotSizeOrMuzzleIsReported) {
    // Opened before the weapon is made, since both messages are written while it wakes.
    engine::LogCapture capture;
    InteractiveWeapon* weapon = MakeWeapon(false, InteractiveWeapon::WeaponSlotSize::NONE);
    // NONE is reported and then replaced by SHORT, so the weapon still fits a slot.
    EXPECT_EQ(weapon->size, InteractiveWeapon::WeaponSlotSize::SHORT);
    EXPECT_TRUE(capture.Contains("Set correct weapon slot ( 1 - small/ 2- big)"));
    EXPECT_TRUE(capture.ContainsError(
        "Rifle muzzle is not present. Create a game object named 'muzzle' as a child of this game object"));
}

TEST_F(InteractiveWeaponTest, MagazineAndReserveTakeTheBonusRoundedHalfToEven) {
    struct Case {
        int magSize, totalBullets;
        float bonus;
        int expectedMag, expectedReserve;
    };
    const Case cases[] = {
        {30, 90, 0.25f, 38, 112},  // 37.5 -> 38, 112.5 -> 112
        {10, 30, 0.25f, 12, 38},   // 12.5 -> 12, 37.5 -> 38
        {30, 90, 0.0f, 30, 90},    // no backpack
        {7, 21, 0.1f, 8, 23},
        // Remote item data past the int range once the bonus applies: saturates instead of wrapping.
        {2147483647, 2000000000, 0.25f, 2147483647, 2147483647},
    };
    // One weapon takes every loadout in turn, so each call must replace the earlier results
    // completely.
    InteractiveWeapon* weapon = MakeWeapon();
    for (const Case& c : cases) {
        weapon->ApplyLoadout(Definition(c.magSize, c.totalBullets), c.bonus, WeaponType::Pistol);
        EXPECT_EQ(weapon->finalMagSize, c.expectedMag) << c.magSize << " +" << c.bonus;
        // A new loadout starts with a full magazine, at the size that includes the bonus.
        EXPECT_EQ(weapon->mag, c.expectedMag);
        EXPECT_EQ(weapon->finalTotalBullets, c.expectedReserve);
        EXPECT_EQ(weapon->totalBullets, c.expectedReserve);
    }
}

TEST_F(InteractiveWeaponTest, OnlyTheEquippedWeaponTypeHasAnUnlimitedReserve) {
    InteractiveWeapon* weapon = MakeWeapon();
    weapon->ApplyLoadout(Definition(30, 90), 0.0f, WeaponType::Ak47);
    EXPECT_TRUE(weapon->infiniteBullets);
    // The second loadout has to clear the flag that the first one set.
    weapon->ApplyLoadout(Definition(30, 90), 0.0f, WeaponType::Pistol);
    EXPECT_FALSE(weapon->infiniteBullets);
}

// A limited reload moves the smaller of the free space and the reserve. With 5 of 30 loaded, 25
// are missing: a reserve of 10 gives 15 and 0, a reserve of 40 gives 30 and 15. An unlimited
// reserve fills the magazine and keeps its count.
TEST_F(InteractiveWeaponTest, ReloadTable) {
    struct Case {
        int inMag, reserve;
        bool unlimited;
        bool starts;
        int magAfter, reserveAfter;
    };
    const Case cases[] = {
        {5, 10, false, true, 15, 0},   {5, 40, false, true, 30, 15},
        {5, 40, true, true, 30, 40},   {0, 0, true, true, 30, 0},  // an unlimited reserve always fills the magazine
        {5, 3, true, true, 30, 3},     {30, 40, false, false, 30, 40},  // full magazine
        {30, 40, true, false, 30, 40}, {5, 0, false, false, 5, 0},      // empty limited reserve
    };
    InteractiveWeapon* weapon = MakeWeapon();
    for (const Case& c : cases) {
        Load(*weapon, 30, c.inMag, c.reserve, c.unlimited);
        // StartReload only decides whether a reload begins; the rounds are moved by EndReload.
        const bool started = weapon->StartReload();
        EXPECT_EQ(started, c.starts) << c.inMag << "/" << c.reserve << " unlimited " << c.unlimited;
        // A refused reload is not ended, and the checks below then show that both counts stayed as
        // they were.
        if (started) weapon->EndReload();
        EXPECT_EQ(weapon->mag, c.magAfter) << c.inMag << "/" << c.reserve;
        EXPECT_EQ(weapon->totalBullets, c.reserveAfter) << c.inMag << "/" << c.reserve;
    }
}

// The abilities bonus raises the reload speed to 2.0 * (1 + 0.25) = 2.5, so the indicator runs for
// 1 / 2.5 = 0.4 s.
TEST_F(InteractiveWeaponTest, AReloadFromAnEmptyMagazineShowsTheIndicatorForOneOverTheReloadSpeed) {
    GameObject::Create("ReloadIndicator")->AddComponent<GUIReloadIndicator>();
    GameObject::Create("Abilities")->AddComponent<AbilitiesManager>()->stats.attackSpeed = 0.25f;
    InteractiveWeapon* weapon = MakeWeapon();
    // An empty magazine, the case in which the indicator is expected.
    Load(*weapon, 30, 0, 40, false);
    // The reload speed is read from weaponData, which this test fills in directly.
    weapon->weaponData = std::make_shared<WeaponItemData>(Definition(30, 40));
    weapon->weaponData->reloadSpeed = 2.0f;
    ASSERT_TRUE(weapon->StartReload());
    GUIReloadIndicator* indicator = GUIReloadIndicator::Instance();
    EXPECT_TRUE(indicator->IsShowing());
    EXPECT_FLOAT_EQ(indicator->duration, 1.0f / 2.5f);
}

// Twelve rounds in the magazine with no reserve still count as out of bullets, while an empty
// magazine with one round in reserve does not.
TEST_F(InteractiveWeaponTest, OutOfBulletsLooksOnlyAtALimitedReserve) {
    InteractiveWeapon* weapon = MakeWeapon();
    Load(*weapon, 30, 12, 0, false);
    EXPECT_TRUE(weapon->IsOutOfBullets());
    Load(*weapon, 30, 0, 0, true);
    EXPECT_FALSE(weapon->IsOutOfBullets());
    Load(*weapon, 30, 0, 1, false);
    EXPECT_FALSE(weapon->IsOutOfBullets());
}

TEST_F(InteractiveWeaponTest, TheLastBulletFiresAndTheEmptyClickPlaysOnlyOnAFirstShot) {
    // A sound manager with no sounds reports each sound it is asked for.
    GameObject* soundObject = GameObject::Create("Sfx");
    soundObject->AddComponent<engine::AudioSource>();
    auto* sounds = soundObject->AddComponent<SoundFxManager>();
    // With the list empty, each requested sound logs an error, so the number of errors equals the
    // number of clicks.
    sounds->sounds.clear();
    InteractiveWeapon* weapon = MakeWeapon();
    Load(*weapon, 30, 1, 10, false);
    engine::LogCapture capture;
    // The round is spent and the shot still succeeds; the empty magazine matters from the next
    // call on.
    EXPECT_TRUE(weapon->Shoot(true));
    EXPECT_EQ(weapon->mag, 0);
    // Not a first shot, so holding the trigger on an empty magazine stays silent.
    EXPECT_FALSE(weapon->Shoot(false));
    EXPECT_FALSE(weapon->IsLoaded(false));
    EXPECT_TRUE(capture.Errors().empty());
    EXPECT_FALSE(weapon->Shoot(true));
    EXPECT_EQ(capture.Errors().size(), 1u);
    // Asking whether the weapon is loaded makes the click too when it is for a first shot, hence
    // the second error.
    EXPECT_FALSE(weapon->IsLoaded(true));
    EXPECT_EQ(capture.Errors().size(), 2u);
    EXPECT_TRUE(capture.ContainsError("please add sfx WeaponNoBullet"));
}

// Damage drops the fraction, so 37.9 gives 37. The attack speed of 0.5 scales both rates by 1.5:
// 4.0 becomes 6.0 and 0.8 becomes 1.2.
TEST_F(InteractiveWeaponTest, DerivedDamageFireRateAndReloadSpeed) {
    GameObject::Create("Abilities")->AddComponent<AbilitiesManager>()->stats.attackSpeed = 0.5f;
    InteractiveWeapon* weapon = MakeWeapon();
    weapon->bulletDamage = 37.9f;
    EXPECT_EQ(weapon->Damage(), 37);
    weapon->weaponData = std::make_shared<WeaponItemData>();
    weapon->weaponData->shotRateFactor = 4.0f;
    weapon->weaponData->reloadSpeed = 0.8f;
    weapon->weaponData->icon = {"icon_ak", "icon_ak_small"};
    EXPECT_FLOAT_EQ(weapon->FireRate(), 6.0f);
    EXPECT_FLOAT_EQ(weapon->ReloadSpeed(), 1.2f);
    // The first icon is used as the sprite.
    EXPECT_EQ(weapon->sprite(), "icon_ak");
}

// Zero and negative rates both come back as the minimum, so callers always get a positive rate
// from such data.
TEST_F(InteractiveWeaponTest, ANonPositiveFireRateFromDataUsesTheMinimumAndIsReportedOnce) {
    InteractiveWeapon* weapon = MakeWeapon();
    weapon->weaponData = std::make_shared<WeaponItemData>();
    weapon->weaponData->shotRateFactor = 0.0f;
    engine::LogCapture capture;
    EXPECT_FLOAT_EQ(weapon->FireRate(), InteractiveWeapon::kMinFireRate);
    weapon->weaponData->shotRateFactor = -3.0f;
    EXPECT_FLOAT_EQ(weapon->FireRate(), InteractiveWeapon::kMinFireRate);
    // Two bad values but one error, and its text names 0: the first is reported and the later -3
    // is silent, which keeps repeated calls from flooding the log.
    ASSERT_EQ(capture.Errors().size(), 1u);
    EXPECT_TRUE(capture.ContainsError("Rifle: fire rate 0 is not positive"));
}

}  // namespace
}  // namespace drennvale
