// The player as the game ships it: its reload played by its own animation controller, its shield bubble,
// the avatar dressed from the profile, and the shipped weapons' and projectiles' damage.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <limits>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "content/scenarios/CombatScenario.h"
#include "content/scenes/CombatArena.h"
#include "content/templates/CombatTemplates.h"
#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/graphics/Renderer.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/template/Templates.h"
#include "engine/world/Engine.h"
#include "engine/world/GameObject.h"
#include "engine/world/Time.h"
#include "engine/world/Transform.h"
#include "game/combat/AvatarCustomizationPart.h"
#include "game/combat/AvatarCustomizations.h"
#include "game/combat/BallisticManager.h"
#include "game/combat/Bullet.h"
#include "game/combat/CPlayer.h"
#include "game/combat/CPlayerController.h"
#include "game/combat/CPlayerHealth.h"
#include "game/combat/CPlayerShield.h"
#include "game/combat/InteractiveWeapon.h"
#include "game/combat/ShootBehaviour.h"
#include "game/core/pools/PoolItem.h"
#include "game/core/utilities/Const.h"
#include "game/data/AssetManager.h"
#include "game/data/PlayerProfile.h"
#include "game/enemies/CEnemyHealth.h"
#include "game/stage/AbilitiesManager.h"
#include "game/stage/EnemiesManager.h"
#include "game/stage/Game.h"
#include "game/stage/hud/GUIFireBtn.h"
#include "game/stage/hud/GUIReloadIndicator.h"

namespace content {
namespace {

using drennvale::CPlayerController;
using drennvale::EquipType;
using drennvale::InteractiveWeapon;
using drennvale::ShootBehaviour;
using drennvale::WeaponType;
using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

// A power of two, so clip times add up exactly.
constexpr float kDt = 1.0f / 64.0f;

// The combat stage with the shipped player ducked at the front cover, armed with a weapon of the brief's
// type taken from the stage.
class PlayerTemplateTest : public ::testing::Test {
protected:
    // The profile is reset and the random generator seeded before the stage is built, so whatever
    // the build draws or reads starts from the same state in each test. The raw pointers are then
    // taken from the finished stage, which is why this order cannot change, and one frame is
    // stepped before the test body runs.
    void SetUp() override {
        drennvale::PlayerProfile::Reset();
        engine::Random::InitState(11);
        BuildCombatStage();
        game = drennvale::Game::Current();
        player = drennvale::CPlayer::Instance();
        controller = player->controller.get();
        shooter = player->shootBehaviour.get();
        health = game->player.get();
        animator = shooter->GetComponent<engine::Animator>();
        engine.Step(kDt);
    }

    // Puts a weapon of that type among the stage's weapons, runs to cover and arms the player with it.
    InteractiveWeapon* ArmInCover(WeaponType type) {
        // If several weapons of the type are on the stage, the last one in the list wins; null
        // entries are skipped. When there is none, one is instantiated from its template and added
        // to the stage's list, so it is found there like the others.
        InteractiveWeapon* weapon = nullptr;
        for (const auto& w : game->weapons)
            if (w && w->weaponType == type) weapon = w.get();
        if (!weapon) {
            weapon = engine::Instantiate<InteractiveWeapon>(engine::Templates::Find(WeaponTemplatePath(type)),
                                                            Vector3(8, 0.2f, -3), Quaternion::identity);
            game->weapons.emplace_back(weapon);
        }
        // The run to cover is capped at 400 frames, 6.25 seconds. Running out does not fail here,
        // so a test that depends on being ducked has to check the state itself, as several do with
        // InState.
        controller->SetPosition(arena::kStartFront, Quaternion::identity);
        shooter->SetDefaultWeapon(type);
        for (int i = 0; i < 400 && controller->state() != CPlayerController::PlayerState::Covering; ++i)
            engine.Step(kDt);
        // The pick-up's weapon change plays out before the test starts.
        engine.StepFrames(64, kDt);
        return weapon;
    }

    // Reads the animator's flag, not the weapon, so it tells when the animation side considers the
    // reload open. The tests compare it with the magazine to see that both end together.
    bool Reloading() const { return animator->GetBool(ShootBehaviour::reloadBool); }
    bool InState(std::string_view state) const { return animator->GetCurrentAnimatorStateInfo(0).IsName(state); }

    // Each test gets a fresh fixture and so its own engine. The pointers below are not owned; they
    // are filled in SetUp and point into the stage running on this engine.
    engine::Engine engine;
    drennvale::Game* game = nullptr;
    drennvale::CPlayer* player = nullptr;
    CPlayerController* controller = nullptr;
    ShootBehaviour* shooter = nullptr;
    drennvale::CPlayerHealth* health = nullptr;
    engine::Animator* animator = nullptr;
};

// --- The reload, played by the player's own controller ----------------------------------------------------

struct ReloadCase {
    // Becomes the end of the test's name, so it must be unique within the suite and made of
    // letters, digits or underscores only.
    const char* name;
    WeaponType type;
    int spent;          // shots taken from the full magazine; -1 empties it
    float attackSpeed;  // the run's ability stat, which speeds reloads up
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of its
// raw bytes.
void PrintTo(const ReloadCase& c, std::ostream* os) { *os << c.name; }

class PlayerReloadTest : public PlayerTemplateTest, public ::testing::WithParamInterface<ReloadCase> {};

// Fires some rounds, lets the reload start by itself in cover, then watches the magazine frame by
// frame. It must stay as it was until the clip ends and then fill in one go, with the same number
// of rounds leaving the reserve.
TEST_P(PlayerReloadTest, DuckedTheReloadAnimationFillsTheMagazineAfterOneOverReloadSpeedSeconds) {
    const ReloadCase& c = GetParam();
    // Set before the weapon is armed, so the arming and the reload both run with the raised stat.
    // Zero leaves the stat as the stage set it.
    if (c.attackSpeed != 0) drennvale::AbilitiesManager::Instance()->stats.attackSpeed = c.attackSpeed;
    InteractiveWeapon* weapon = ArmInCover(c.type);
    // A negative activeWeapon would turn into a huge index here and make at() throw, so being
    // unarmed also fails the test.
    ASSERT_EQ(shooter->weapons.at(static_cast<size_t>(shooter->activeWeapon)).get(), weapon);
    ASSERT_FALSE(Reloading());
    ASSERT_EQ(weapon->mag, weapon->finalMagSize);
    const int full = weapon->finalMagSize;
    // A spent count of -1 stands for the full magazine, whatever its size. Each shot must succeed,
    // or the later sums would be off.
    const int spent = c.spent < 0 ? full : c.spent;
    for (int i = 0; i < spent; ++i) ASSERT_TRUE(weapon->Shoot(false));
    // Read after the shots, so that only the reload can change it from here on. With 7 rounds
    // spent, the reserve must end 7 lower and the magazine 7 higher.
    const int reserve = weapon->totalBullets;

    // The next frame ducked in cover starts the reload and the animator enters the reload clip.
    engine.Step(kDt);
    ASSERT_TRUE(Reloading());
    EXPECT_TRUE(InState(kPlayerReloadState));
    EXPECT_FLOAT_EQ(animator->GetFloat(ShootBehaviour::reloadSpeedFloat), weapon->ReloadSpeed());
    // The on-screen indicator is expected only in the cases that empty the magazine; a partly
    // spent one reloads without it.
    EXPECT_EQ(drennvale::GUIReloadIndicator::Instance()->IsShowing(), c.spent < 0);
    const float started = engine::Time::time();

    // The cap of 1000 frames, over 15 seconds, turns a reload that never ends into a failure below
    // and not an endless loop.
    int frames = 0;
    while (Reloading() && frames < 1000) {
        EXPECT_EQ(weapon->mag, full - spent) << frames;  // nothing moves before the clip ends
        engine.Step(kDt);
        ++frames;
    }
    ASSERT_FALSE(Reloading());
    // The clip's playing time shrinks with the speed: at a speed of 2 it would take half its
    // length. One frame of slack is allowed, since the end is only noticed on a frame boundary.
    const float expected = kPlayerReloadClipLength / weapon->ReloadSpeed();
    EXPECT_NEAR(engine::Time::time() - started, expected, kDt);
    EXPECT_NEAR(static_cast<float>(frames), expected / kDt, 1.0f);  // the clip's time adds up in floats
    EXPECT_EQ(weapon->mag, full);
    EXPECT_EQ(weapon->totalBullets, reserve - spent);
    EXPECT_TRUE(InState(kPlayerCoverState));

    // Full again: ducked on, no second reload.
    engine.StepFrames(30, kDt);
    EXPECT_FALSE(Reloading());
    EXPECT_EQ(weapon->mag, full);
}

// Covers partly spent and emptied magazines on different weapons. The last case repeats the rifle
// with a raised attack speed, and as the expected time is worked out from ReloadSpeed(), it needs
// no figure of its own.
INSTANTIATE_TEST_SUITE_P(Cases, PlayerReloadTest,
                         ::testing::Values(ReloadCase{"RiflePartlySpent", WeaponType::Ak47, 7, 0.0f},
                                           ReloadCase{"RifleEmpty", WeaponType::Ak47, -1, 0.0f},
                                           ReloadCase{"ShotgunPartlySpent", WeaponType::Shotgun, 2, 0.0f},
                                           ReloadCase{"SniperEmpty", WeaponType::M40, -1, 0.0f},
                                           ReloadCase{"FasterWithAttackSpeed", WeaponType::Ak47, 5, 0.25f}),
                         [](const ::testing::TestParamInfo<ReloadCase>& info) { return std::string(info.param.name); });

// Presses and releases the fire button at random for 40 simulated seconds and sorts each reload by
// how it ended: filled, or cut short by aiming. A reload that outlives its clip by more than a
// frame fails at once.
TEST_F(PlayerTemplateTest, WhateverTheFireButtonDoesAStartedReloadEndsOnTimeOrIsCancelledByAiming) {
    InteractiveWeapon* weapon = ArmInCover(WeaponType::Ak47);
    drennvale::GUIFireBtn* fire = drennvale::GUIFireBtn::Instance();
    const float clip = kPlayerReloadClipLength / weapon->ReloadSpeed();
    // The seed is fixed, so a failure repeats. The standard leaves the distribution's algorithm
    // open, so another standard library may give other hold times; the totals at the end are
    // therefore only bounded from below.
    std::mt19937 presses(2024);
    int holdLeft = 0, reloadFrames = 0, filled = 0, cancelled = 0;
    for (int frame = 0; frame < 64 * 40; ++frame) {
        // Starting from zero, the first frame already flips the button. A drawn hold of 2 keeps it
        // for exactly two frames and 100 for about 1.56 seconds, which gives both short taps and
        // holds long enough to fire.
        if (--holdLeft <= 0) {
            fire->pressed = !fire->pressed;
            holdLeft = std::uniform_int_distribution<int>(2, 100)(presses);
        }
        // The magazine and the flag are sampled before the step, because the way a reload ended
        // can only be told by comparing both sides of it.
        const int before = weapon->mag;
        const bool wasReloading = Reloading();
        engine.Step(kDt);
        if (Reloading()) {
            ASSERT_TRUE(InState(kPlayerReloadState)) << frame;
            ++reloadFrames;
            // Counts the frames of the current reload only; the count goes back to zero when the
            // reload ends, whichever way it ended.
            ASSERT_LE(static_cast<float>(reloadFrames) * kDt, clip + kDt) << frame;  // never left hanging
        } else if (wasReloading) {
            if (weapon->mag > before) {
                ++filled;
            } else {
                // Only aiming with something left to shoot cuts a reload short, and the magazine keeps
                // what it had.
                EXPECT_TRUE(controller->IsAiming()) << frame;
                EXPECT_GT(weapon->mag, 0) << frame;
                EXPECT_EQ(weapon->mag, before) << frame;
                ++cancelled;
            }
            reloadFrames = 0;
        }
    }
    // Without these the test could pass with no reload ever filled or cancelled, as the checks in
    // the loop would never be reached.
    EXPECT_GT(filled, 3);
    EXPECT_GT(cancelled, 0);
}

// Dies half a second into a reload, waits two seconds dead, then revives. The interrupted time
// must not count: the reload after the revive has to take the whole clip again.
TEST_F(PlayerTemplateTest, DeathCutsTheReloadShortAndAReviveStartsItAgainFromTheStart) {
    InteractiveWeapon* weapon = ArmInCover(WeaponType::Ak47);
    for (int i = 0; i < 4; ++i) weapon->Shoot(false);
    engine.Step(kDt);
    ASSERT_TRUE(InState(kPlayerReloadState));
    engine.StepFrames(32, kDt);
    health->Die();
    engine.Step(kDt);
    EXPECT_TRUE(InState(kPlayerDeathState));
    engine.StepFrames(128, kDt);
    EXPECT_EQ(weapon->mag, weapon->finalMagSize - 4);  // dead: the reload never ended

    health->Revive();
    // Counts frames until the magazine is full. The expected count leaves ReloadSpeed() out, so it
    // holds only while the rifle reloads at speed 1; a faster rifle would need the division used
    // in the tests above.
    int frames = 0;
    while (weapon->mag != weapon->finalMagSize && frames < 400) {
        engine.Step(kDt);
        ++frames;
    }
    // Back in cover on the next frame, then a whole clip.
    EXPECT_EQ(frames, 1 + static_cast<int>(kPlayerReloadClipLength / kDt));
    EXPECT_FALSE(Reloading());
}

// Picks up another weapon in the middle of a reload. The change is requested through the
// animator's trigger, which must stay pending until the reload clip is over and then play exactly
// once.
TEST_F(PlayerTemplateTest, AWeaponChangeDuringAReloadPlaysOnceTheReloadHasEnded) {
    InteractiveWeapon* rifle = ArmInCover(WeaponType::Ak47);
    ASSERT_TRUE(InState(kPlayerCoverState));
    for (int i = 0; i < 3; ++i) rifle->Shoot(false);
    engine.Step(kDt);
    ASSERT_TRUE(InState(kPlayerReloadState));
    // The stage is expected to hold the pistol first in its list, which the assertion confirms
    // before it is picked up.
    InteractiveWeapon* pistol = game->weapons.at(0).get();
    ASSERT_EQ(pistol->weaponType, WeaponType::Pistol);
    pistol->PickUpWeapon();
    // The frame in which the flag drops is counted as well, because the loop's increment runs
    // before the condition is read again. The total is thus the number of steps the clip took
    // after the one that started it.
    int frames = 0;
    for (; frames < 200 && Reloading(); ++frames) {
        engine.Step(kDt);
        if (Reloading()) {
            ASSERT_TRUE(InState(kPlayerReloadState)) << frames;  // the change waits
        }
    }
    EXPECT_EQ(frames, static_cast<int>(kPlayerReloadClipLength / rifle->ReloadSpeed() / kDt));
    engine.Step(kDt);  // one transition a step: back to cover, then the change
    engine.Step(kDt);
    EXPECT_TRUE(InState(kPlayerChangeWeaponState));
    // A trigger is cleared when a transition uses it. If it were still set here, the change would
    // play again on returning to cover.
    EXPECT_FALSE(animator->GetBool(ShootBehaviour::changeWeaponTrigger));
    engine.StepFrames(40, kDt);
    EXPECT_TRUE(InState(kPlayerCoverState));
}

TEST_F(PlayerTemplateTest, TheControllerCarriesEveryParameterThePlayersComponentsDrive) {
    const engine::AnimatorController* c = animator->runtimeAnimatorController();
    ASSERT_NE(c, nullptr);
    // The lookup goes by the hash of the name, so spelling and case must match exactly; an index
    // below zero means not found. Renaming a parameter in the controller means changing the
    // component that drives it and this list.
    for (const char* name : {"Cover", "Aim", "Crouch", "Speed", "Death", "Weapon", "ChangeWeapon", "Shooting",
                             "BlockedAim", "Reload", "ReloadSpeed", "DualHandWeapon"})
        EXPECT_GE(c->FindParameter(engine::Animator::StringToHash(name)), 0) << name;
    for (std::string_view state : {kPlayerLocomotionState, kPlayerCoverState, kPlayerAimState, kPlayerAimBlockedState,
                                   kPlayerShootState, kPlayerReloadState, kPlayerChangeWeaponState, kPlayerDeathState})
        EXPECT_GE(c->FindState(engine::Animator::StringToHash(state)), 0) << state;

    // Running, ducked, aiming and shooting, as the controller and the shooter drive them.
    engine::LogCapture capture;
    // The log capture above is already open, so warnings raised on the run to cover and during the
    // weapon change count too.
    InteractiveWeapon* weapon = ArmInCover(WeaponType::Ak47);
    EXPECT_TRUE(InState(kPlayerCoverState));
    drennvale::GUIFireBtn* fire = drennvale::GUIFireBtn::Instance();
    fire->pressed = true;
    // The shot does not come on the frame of the press, as the player has to leave cover first. A
    // magazine below full is the sign that it was fired, and up to 20 frames are allowed for it.
    for (int i = 0; i < 20 && weapon->mag == weapon->finalMagSize; ++i) engine.Step(kDt);
    ASSERT_LT(weapon->mag, weapon->finalMagSize);
    EXPECT_TRUE(InState(kPlayerShootState));
    fire->pressed = false;
    engine.StepFrames(2, kDt);
    // Both states are accepted after two frames, since the round just spent lets a reload start as
    // soon as the player is ducked again.
    EXPECT_TRUE(InState(kPlayerCoverState) || InState(kPlayerReloadState));
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 0);
    EXPECT_TRUE(capture.Errors().empty());
}

// --- The shield bubble --------------------------------------------------------------------------------

TEST_F(PlayerTemplateTest, TheReviveShieldShowsTheBubbleForFiveSecondsAndAnAbsorbedHitMakesItBlink) {
    // The shield is a child of the player and stays inactive until needed, so it is reached
    // through the health component's reference.
    drennvale::CPlayerShield* shield = health->shieldGO.get();
    ASSERT_NE(shield, nullptr);
    EXPECT_EQ(shield->transform()->parent(), player->transform());
    EXPECT_FALSE(shield->gameObject()->activeInHierarchy());  // hidden until a shield comes up

    ArmInCover(WeaponType::Ak47);
    // The player has not died here; the call is used for the shield it raises. The time is taken
    // straight after, with no step in between, so the shield's length is measured from its start.
    health->Revive();
    const float from = engine::Time::time();
    ASSERT_TRUE(shield->gameObject()->activeInHierarchy());
    ASSERT_NE(shield->mat, nullptr);
    EXPECT_FLOAT_EQ(shield->defaultBrightness, kShieldBrightness);  // read from the bubble's own material
    // Passing true includes inactive children. With one material shared by all the renderers, a
    // single brightness change makes the whole bubble blink.
    for (engine::Renderer* renderer : shield->GetComponentsInChildren<engine::Renderer>(true))
        EXPECT_EQ(renderer->sharedMaterial(), shield->mat);

    // An absorbed hit: twice as bright for 0.1 s, nothing else.
    const int hp = health->hp();
    engine.StepFrames(8, kDt);
    health->DoDamage(80, nullptr, false, drennvale::EnemyType::Soldier);
    EXPECT_EQ(health->hp(), hp);
    EXPECT_FLOAT_EQ(shield->mat->GetFloat("_Brightness"), 2 * kShieldBrightness);
    // The division is truncated, so one frame is added to get past the end: 0.1 s is 6.4 frames,
    // cut to 6, and 7 frames are stepped.
    engine.StepFrames(static_cast<int>(drennvale::CPlayerHealth::kBlinkTime / kDt) + 1, kDt);
    EXPECT_FLOAT_EQ(shield->mat->GetFloat("_Brightness"), kShieldBrightness);

    while (health->shieldEnabled && engine::Time::time() - from < 10) engine.Step(kDt);
    EXPECT_NEAR(engine::Time::time() - from, drennvale::CPlayerHealth::kReviveShieldTime, kDt);
    EXPECT_FALSE(shield->gameObject()->activeInHierarchy());
    // The same hit as before, now taking its full 80. This shows that the earlier one was absorbed
    // by the shield and not ignored for another reason.
    health->DoDamage(80, nullptr, false, drennvale::EnemyType::Soldier);
    EXPECT_EQ(health->hp(), hp - 80);
}

TEST_F(PlayerTemplateTest, TheInvincibilityAbilityShowsTheBubbleInEachPeriod) {
    drennvale::CPlayerShield* shield = health->shieldGO.get();
    ASSERT_NE(shield, nullptr);
    ArmInCover(WeaponType::Ak47);
    drennvale::AbilitiesManager::Instance()->stats.invincibleTime = 2.0f;
    const float from = engine::Time::time();
    // Only the frames in which the bubble appears or disappears are recorded, which leaves a short
    // list of times to compare.
    std::vector<std::pair<float, bool>> changes;  // (time since the ability, bubble shown)
    bool shown = shield->gameObject()->activeInHierarchy();
    while (engine::Time::time() - from < 25) {
        engine.Step(kDt);
        const bool now = shield->gameObject()->activeInHierarchy();
        if (now != shown) {
            changes.emplace_back(engine::Time::time() - from, now);
            if (now) {  // a hit on the ability's shield is absorbed and blinks the bubble
                const int hp = health->hp();
                health->DoDamage(40, nullptr, true, drennvale::EnemyType::Soldier);
                EXPECT_EQ(health->hp(), hp);
                EXPECT_FLOAT_EQ(shield->mat->GetFloat("_Brightness"), 2 * kShieldBrightness);
            }
        }
        shown = now;
    }
    EXPECT_FLOAT_EQ(shield->mat->GetFloat("_Brightness"), kShieldBrightness);
    // Must stop the test on a mismatch, as the loop below indexes a table of four entries.
    ASSERT_EQ(changes.size(), 4u);
    // The bubble stays hidden for 10 seconds and then shows for the 2 seconds set above, so a
    // round takes 12: on at 10, off at 12, on at 22, off at 24. The next would come at 34, after
    // the 25-second window. Even entries are therefore appearances and odd ones disappearances.
    const float expected[] = {10, 12, 22, 24};
    for (size_t i = 0; i < changes.size(); ++i) {
        EXPECT_NEAR(changes[i].first, expected[i], 2 * kDt) << i;
        EXPECT_EQ(changes[i].second, i % 2 == 0) << i;
    }
}

// --- The dressed avatar -------------------------------------------------------------------------------

TEST_F(PlayerTemplateTest, EveryModelTheItemsNameIsAShippedTemplateWithItsRenderers) {
    // A set, because several items may name the same model and each needs building only once.
    std::set<std::string> named;
    for (const auto& [id, item] : drennvale::AssetManager::Instance()->items)
        for (const std::string& model : item->models) named.insert(model);
    ASSERT_FALSE(named.empty());
    const std::vector<std::string>& shipped = ItemModelTemplates();
    for (const std::string& model : named) {
        SCOPED_TRACE(model);
        EXPECT_NE(std::find(shipped.begin(), shipped.end(), model), shipped.end());
        // Asserted before the template is instantiated, so a missing one is reported by its
        // model's name from the trace.
        ASSERT_TRUE(engine::Templates::Exists(model));
        GameObject* built = engine::Instantiate(model);
        ASSERT_NE(built, nullptr);
        const auto renderers = built->GetComponentsInChildren<engine::Renderer>(true);
        ASSERT_FALSE(renderers.empty());
        for (engine::Renderer* renderer : renderers) {
            EXPECT_NE(renderer->sharedMaterial(), nullptr);
            auto* filter = renderer->GetComponent<engine::MeshFilter>();
            ASSERT_NE(filter, nullptr);
            EXPECT_EQ(filter->sharedMesh().name, model);
        }
        // Searching backwards from position 0 can only match at the very start, so this tests for
        // a prefix. Models with it must carry the weapon component and its two marker children;
        // the others must carry the part that holds their pose on the avatar.
        const bool weapon = model.rfind("model_weapon_", 0) == 0;
        EXPECT_EQ(built->GetComponent<InteractiveWeapon>() != nullptr, weapon);
        if (weapon) {
            EXPECT_NE(built->transform()->Find("muzzle"), nullptr);
            EXPECT_NE(built->transform()->Find("bulletcase"), nullptr);
        } else {
            EXPECT_NE(built->GetComponent<drennvale::AvatarCustomizationPart>(), nullptr);
        }
        // Removed at once, not at the end of a frame, since no frame is stepped in this loop and
        // the built models would pile up on the stage.
        engine::Object::DestroyImmediate(built);
    }
}

// Dresses the avatar from a sample profile, checks where each piece hangs and how it is set up,
// then changes the profile and loads again to see pieces hide and return without being rebuilt.
TEST_F(PlayerTemplateTest, TheProfilesEquippedItemsDressThePlayerOnTheirPivots) {
    GiveSampleLoadout();
    auto* avatar = player->GetComponent<drennvale::AvatarCustomizations>();
    ASSERT_NE(avatar, nullptr);
    engine::LogCapture capture;
    avatar->LoadEquipped();
    EXPECT_TRUE(capture.Errors().empty());

    struct Worn {
        EquipType kind;
        const char* model;  // the object's name once built
        const char* pivot;
        const char* bone;  // the bone the pivot hangs on
    };
    const Worn worn[] = {{EquipType::Weapon, "Ak47", "RightHand", "RightLowerArm"},
                         {EquipType::Armor, "model_armor_vest", "Spine1Pivot", "Spine"},
                         {EquipType::Helmet, "model_helmet_combat", "HeadPivot", "Head"},
                         {EquipType::BackPack, "model_backpack_tactical", "Spine2Pivot", "Chest"}};
    for (const Worn& w : worn) {
        SCOPED_TRACE(w.model);
        // The avatar keeps its built models per kind of equipment. Exactly one is expected for
        // each worn kind, so the first entry is the one to inspect.
        const auto& models = avatar->items.at(w.kind);
        ASSERT_EQ(models.size(), 1u);
        GameObject* model = models.begin()->second.get();
        ASSERT_NE(model, nullptr);
        EXPECT_TRUE(model->activeInHierarchy());
        EXPECT_EQ(model->name(), w.model);
        ASSERT_NE(model->transform()->parent(), nullptr);
        EXPECT_EQ(model->transform()->parent()->name(), w.pivot);
        EXPECT_EQ(model->transform()->parent()->parent()->name(), w.bone);
        // The layer has to reach the inactive children too, so the whole hierarchy below the model
        // is checked, not just its root.
        for (engine::Transform* t : model->GetComponentsInChildren<engine::Transform>(true))
            EXPECT_EQ(t->gameObject()->layer(), drennvale::Const::LAYER_PLAYER) << t->name();
        EXPECT_FALSE(model->GetComponentsInChildren<engine::Renderer>(true).empty());
    }
    // The kind must still have an entry, even with no model in it, as at() throws on a missing
    // key.
    EXPECT_TRUE(avatar->items.at(EquipType::Tech).empty());  // the blade module shows nothing

    // The weapon model is only a model, posed like the carried gun; the gear takes its own pose and draws
    // after the body.
    GameObject* rifle = avatar->items.at(EquipType::Weapon).begin()->second.get();
    EXPECT_EQ(rifle->GetComponent<InteractiveWeapon>(), nullptr);
    EXPECT_EQ(rifle->GetComponent<engine::Rigidbody>(), nullptr);
    EXPECT_TRUE(rifle->GetComponentsInChildren<engine::Collider>(true).empty());
    EXPECT_NE(rifle->transform()->Find("muzzle"), nullptr);
    // A second rifle is built from the weapon template only to read the hand position it ships
    // with. The avatar's copy cannot give it, having no weapon component.
    auto* stageRifle = engine::Instantiate<InteractiveWeapon>(WeaponTemplatePath(WeaponType::Ak47));
    EXPECT_EQ(rifle->transform()->localPosition(), stageRifle->rightHandPosition);
    EXPECT_TRUE(animator->GetBool("DualHandWeapon"));
    GameObject* helmet = avatar->items.at(EquipType::Helmet).begin()->second.get();
    auto* pose = helmet->GetComponent<drennvale::AvatarCustomizationPart>();
    ASSERT_NE(pose, nullptr);
    EXPECT_EQ(helmet->transform()->localPosition(), pose->localPosition);
    for (engine::Renderer* renderer : helmet->GetComponentsInChildren<engine::Renderer>(true))
        for (const engine::MaterialPtr& material : renderer->sharedMaterials())
            EXPECT_EQ(material->renderQueue(), 2200);

    // Off and on again: the same helmet object, only hidden and shown.
    drennvale::PlayerProfile::equippedItems[2].clear();
    avatar->LoadEquipped();
    EXPECT_FALSE(helmet->activeSelf());
    GiveSampleLoadout();
    avatar->LoadEquipped();
    EXPECT_TRUE(helmet->activeSelf());
    // A count still at one shows that putting the helmet on again reused the hidden object and
    // built no second one.
    EXPECT_EQ(avatar->items.at(EquipType::Helmet).size(), 1u);
    // Unarmed: every weapon model hides.
    drennvale::PlayerProfile::equippedItems[0].clear();
    avatar->LoadEquipped();
    EXPECT_FALSE(rifle->activeSelf());
    EXPECT_FALSE(animator->GetBool("DualHandWeapon"));
}

// --- Damage of the shipped weapons and missiles -----------------------------------------------------------

struct DamageCase {
    const char* name;
    // Stored in the weapon as a float, while damage is dealt in whole numbers; the next field is
    // the result expected from that conversion.
    float bulletDamage;
    int damage;
};

void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

class WeaponDamageTest : public PlayerTemplateTest, public ::testing::WithParamInterface<DamageCase> {};

// Checks the conversion twice, once on the weapon and once through a missile linked to it, so the
// two cannot drift apart. Before the link the missile falls back to 50 of its own.
TEST_P(WeaponDamageTest, DamageIsTruncatedAndSaturatesAndTheMissileCarriesIt) {
    const DamageCase& c = GetParam();
    InteractiveWeapon* rpg = ArmInCover(WeaponType::Rpg);
    rpg->bulletDamage = c.bulletDamage;
    EXPECT_EQ(rpg->Damage(), c.damage);
    drennvale::PoolItem* item = drennvale::BallisticManager::Instance()->OnShowPoolItem(
        drennvale::BulletType::PlayerMissile, Vector3(0, 5, 0), Quaternion::identity);
    ASSERT_NE(item, nullptr);
    auto* missile = item->GetComponent<drennvale::Bullet>();
    EXPECT_EQ(missile->GetDamage(), 50);  // no weapon linked
    missile->SetLinkedWeapon(rpg);
    EXPECT_EQ(missile->GetDamage(), c.damage);
}

// Fractions are cut towards zero, so -3.7 gives -3 and not -4. Two to the 31st is one more than
// INT_MAX, and a float can hold it exactly, which makes it the first value that must saturate.
// Converting an out-of-range or not-a-number float to int is undefined in C++, so these cases need
// explicit handling before the cast.
INSTANTIATE_TEST_SUITE_P(Cases, WeaponDamageTest,
                         ::testing::Values(DamageCase{"Truncated", 24.9f, 24},
                                           DamageCase{"NegativeTowardsZero", -3.7f, -3},
                                           DamageCase{"AboveTheIntRange", 3.0e9f, INT_MAX},
                                           DamageCase{"TwoToThe31", 2147483648.0f, INT_MAX},
                                           DamageCase{"BelowTheIntRange", -3.0e9f, INT_MIN},
                                           DamageCase{"Infinite", std::numeric_limits<float>::infinity(), INT_MAX},
                                           DamageCase{"NotANumber", std::numeric_limits<float>::quiet_NaN(), 0}),
                         [](const ::testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

// --- A blast that kills the last enemy of a list
// ------------------------------------------------------------

// An enemy that dies of any hit and, as enemies do, leaves its spawner's alive list at once.
class FragileEnemy : public drennvale::CEnemyHealth {
public:
    // Counted before the check for being dead, so a second hit on an enemy that has already died
    // still shows up in the test.
    int hits = 0;
    // Has to be set before the first hit, as it picks the spawner whose list the enemy removes
    // itself from.
    size_t spawnerIndex = 0;

    void TakeDamage(const Vector3&, const Vector3&, float, engine::Collider*, engine::Object*, bool) override {
        ++hits;
        if (dead) return;
        dead = true;
        auto& alive = drennvale::EnemiesManager::Instance()->spawner.at(spawnerIndex).alive;
        // The list shrinks while the blast is still dealing damage. Code that walks it directly
        // would skip the enemy that moves up into the gap, or run past the end when the last one
        // leaves.
        alive.erase(std::remove(alive.begin(), alive.end(), engine::Ref<drennvale::CEnemyHealth>(this)), alive.end());
    }
};

struct BlastCase {
    const char* name;
    // Zero is allowed and leaves that spawner's list empty: {2, 0, 3} gives three spawners and
    // five enemies.
    std::vector<int> perSpawner;  // enemies in reach, per spawner
};

void PrintTo(const BlastCase& c, std::ostream* os) { *os << c.name; }

class BlastKillsTest : public PlayerTemplateTest, public ::testing::WithParamInterface<BlastCase> {};

// Sets up the enemies in a row, detonates one missile beside them and steps a single frame. Each
// enemy must have been hit exactly once, though the lists empty during the blast.
TEST_P(BlastKillsTest, APlayerMissileHitsEveryEnemyInReachOnceWhileTheyLeaveTheirLists) {
    const BlastCase& c = GetParam();
    drennvale::EnemiesManager* enemies = drennvale::EnemiesManager::Instance();
    ASSERT_NE(enemies, nullptr);
    const Vector3 blastAt(0, 0.5f, 30);
    std::vector<FragileEnemy*> all;
    // The list is cut or extended to the number of spawners in the case before enemies are added,
    // so the index given to each enemy is valid.
    enemies->spawner.resize(c.perSpawner.size());
    for (size_t s = 0; s < c.perSpawner.size(); ++s)
        for (int i = 0; i < c.perSpawner[s]; ++i) {
            GameObject* body = GameObject::Create("Enemy" + std::to_string(all.size()));
            // Enemies stand 0.3 apart, numbered across the spawners. In the largest case, five
            // enemies, the last is 1.2 from the blast point, which must still lie within reach.
            body->transform()->SetPosition(blastAt + Vector3(0.3f * static_cast<float>(all.size()), 0, 0));
            auto* enemy = body->AddComponent<FragileEnemy>();
            enemy->spawnerIndex = s;
            enemies->spawner[s].alive.emplace_back(enemy);
            // Kept apart from the spawners' lists, because the enemies leave those on dying and
            // would be out of reach for the checks.
            all.push_back(enemy);
        }

    drennvale::PoolItem* item = drennvale::BallisticManager::Instance()->OnShowPoolItem(
        drennvale::BulletType::PlayerMissile, blastAt + Vector3(0, 0, -0.5f), Quaternion::identity);
    ASSERT_NE(item, nullptr);
    item->GetComponent<drennvale::Bullet>()->SetExplode(true);
    // One frame has to be enough for the missile to go off, deal its damage and be switched off.
    engine.Step(kDt);

    EXPECT_FALSE(item->gameObject()->activeSelf());
    for (FragileEnemy* enemy : all) {
        EXPECT_EQ(enemy->hits, 1) << enemy->name();
        EXPECT_TRUE(enemy->dead);
    }
    for (const auto& spawner : enemies->spawner) EXPECT_TRUE(spawner.alive.empty());
}

// The cases differ in where a list runs empty: at its only enemy, after several, in two lists one
// after the other, and with an empty list between two filled ones.
INSTANTIATE_TEST_SUITE_P(Cases, BlastKillsTest,
                         ::testing::Values(BlastCase{"TheOnlyEnemy", {1}}, BlastCase{"AWholeList", {3}},
                                           BlastCase{"TheLastOfTwoLists", {1, 1}}, BlastCase{"UnevenLists", {2, 0, 3}}),
                         [](const ::testing::TestParamInfo<BlastCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace content
