/*
 * Checks how the player's health component takes damage, dies, revives and shields itself, inside
 * a small scene that a shared fixture builds on a live engine. The tests call the component
 * directly and step the engine only where time decides the outcome, then read hit points, the hit
 * counter, the popups and the shield. Two parameter tables cover the damage arithmetic: one for
 * armour and number limits, the other for the Protection skill and its order relative to armour.
 * The profile, god mode and killer are static state that outlives a test, so the fixtures put them
 * back around the tests that change them.
 */
#include "game/combat/CPlayerHealth.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/graphics/Renderer.h"
#include "engine/template/Templates.h"
#include "engine/world/Engine.h"
#include "engine/world/GameObject.h"
#include "game/core/utilities/Const.h"
#include "game/data/PlayerProfile.h"
#include "game/data/TitleData.h"
#include "game/stage/AbilitiesManager.h"
#include "game/stage/Game.h"
#include "game/stage/GameProgress.h"
#include "game/stage/UIPopupManagerGame.h"
#include "game/stage/hud/GUIHitIndicator.h"

namespace drennvale {
namespace {

using engine::GameObject;
// Fifty frames make one second, so frame counts convert directly: 98 frames are 1.96 s and 101 are
// 2.02 s. Timed checks stop a little before and a little after the expected moment, which keeps
// float rounding from deciding them.
constexpr float kDt = 0.02f;

// Scene shared by the tests here: a game, the popup and abilities managers, and a player whose
// child carries the shield. The player has no armour or skill unless a test adds it.
class PlayerHealthTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Statics first: whatever an earlier test left in the profile, god mode or the killer
        // would change the damage results or the death checks.
        PlayerProfile::Reset();
        Const::godMode = false;
        GameProgress::killer = EnemyType::None;
        game = GameObject::Create("Game")->AddComponent<Game>();
        game->data = std::make_shared<GameData>();
        popups = GameObject::Create("Popups")->AddComponent<UIPopupManagerGame>();
        abilities = GameObject::Create("Abilities")->AddComponent<AbilitiesManager>();
        GameObject* player = GameObject::Create("Player");
        GameObject* bubble = GameObject::Create("Shield", player->transform());
        auto* renderer = bubble->AddComponent<engine::MeshRenderer>();
        auto material = engine::Material::Make(nullptr, "Bubble");
        // A value other than 1 lets a test tell "twice its own brightness" (3.0) from a fixed
        // blink level.
        material->SetFloat("_Brightness", 1.5f);
        renderer->SetSharedMaterial(material);
        shield = bubble->AddComponent<CPlayerShield>();
        // Switched off only after the shield component is attached, so tests start with the bubble
        // hidden and can check that it appears.
        bubble->SetActive(false);
        health = player->AddComponent<CPlayerHealth>();
        health->shieldGO = shield;
        game->player = health;
    }
    // Runs after a failed assertion too, so a test that stops with god mode on cannot make later
    // tests immune to damage.
    void TearDown() override { Const::godMode = false; }

    // Reads the material the shield component holds, which is where a blink has to show.
    float Brightness() const { return shield->mat->GetFloat("_Brightness"); }

    // Declared first so that it exists before SetUp creates objects. The pointers below only refer
    // to scene objects; the fixture does not delete them.
    engine::Engine engine;
    Game* game = nullptr;
    UIPopupManagerGame* popups = nullptr;
    AbilitiesManager* abilities = nullptr;
    CPlayerShield* shield = nullptr;
    CPlayerHealth* health = nullptr;
};

// One hit and the points it should cost.
struct DamageCase {
    const char* name;
    float damage;
    bool explosion;
    ArmorItemData::ResistanceType armor;
    // Fraction of the damage absorbed: 0.3 of 100 leaves 70. The table also goes outside 0 to 1 on
    // purpose.
    float resistance;
    int lost;
};

// Joins the fixture's scene with the row parameter; the scene is rebuilt for every row.
class DoDamageTable : public PlayerHealthTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DoDamageTable, LosesTheRightPoints) {
    const DamageCase& c = GetParam();
    // Rows with None leave the armour untouched, so they also cover a player who wears none.
    if (c.armor != ArmorItemData::ResistanceType::None) {
        health->armorData = std::make_shared<ArmorItemData>();
        health->armorData->resistanceType = c.armor;
        health->armorData->resistanceAmount = c.resistance;
    }
    // The loss is measured from the current points, so most rows do not depend on the starting
    // total. The row past the int range does: it expects 600, the whole bar.
    const int start = health->hp();
    health->DoDamage(c.damage, nullptr, c.explosion, EnemyType::Soldier);
    EXPECT_EQ(start - health->hp(), c.lost);
    // The hit counts even when no points go, as in the belowOne row.
    EXPECT_EQ(game->hitsCount, 1);
}

using RT = ArmorItemData::ResistanceType;
INSTANTIATE_TEST_SUITE_P(
    Hits, DoDamageTable,
    ::testing::Values(DamageCase{"plain", 100, false, RT::None, 0, 100},
                      DamageCase{"truncated", 9.9f, false, RT::None, 0, 9},
                      DamageCase{"belowOne", 0.9f, false, RT::None, 0, 0},
                      DamageCase{"general", 100, false, RT::General, 0.3f, 70},
                      DamageCase{"generalOnBlast", 100, true, RT::General, 0.3f, 70},
                      DamageCase{"explosionArmorOnBullet", 100, false, RT::Exposion, 0.5f, 100},
                      DamageCase{"explosionArmorOnBlast", 100, true, RT::Exposion, 0.5f, 50},
                      DamageCase{"projectileArmorOnBullet", 100, false, RT::Projectile, 0.25f, 75},
                      DamageCase{"projectileArmorOnBlast", 100, true, RT::Projectile, 0.25f, 100},
                      DamageCase{"overfullResistanceNeverHeals", 100, false, RT::General, 1.5f, 0},
                      DamageCase{"negativeResistanceAddsNothing", 100, false, RT::General, -0.5f, 100},
                      // Enemy damage from remote data beyond the int range empties the bar without wrapping.
                      DamageCase{"pastTheIntRange", 3e9f, false, RT::None, 0, 600},
                      DamageCase{"negativePastTheIntRange", -3e9f, false, RT::None, 0, 0}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

// One hit against a player with the Protection skill, which subtracts a fixed amount where armour
// takes a fraction.
struct ProtectionCase {
    const char* name;
    int protectionLevel;  // -1: skill not owned
    float damage;
    bool explosion;
    bool exposionArmor;  // half of a blast absorbed, after the skill
    int lost;
};

class ProtectionTable : public PlayerHealthTest, public ::testing::WithParamInterface<ProtectionCase> {
protected:
    // This table fills the static profile and skill data, so both are emptied before the base
    // fixture finishes.
    void TearDown() override {
        PlayerProfile::Reset();
        TitleData::Reset();
        PlayerHealthTest::TearDown();
    }
};

TEST_P(ProtectionTable, TheSkillTakesItsValueOffABlastOnlyAndNeverBelowZero) {
    const ProtectionCase& c = GetParam();
    // A loaded profile whose Protection skill is worth 30, then 60, by level.
    PlayerProfile::loaded = true;
    // Both lists are indexed by the SkillType value, so they need an entry at every index up to
    // Protection. Skills left at -1 count as not owned.
    PlayerProfile::skills.assign(9, -1);
    PlayerProfile::skills[static_cast<int>(SkillType::Protection)] = c.protectionLevel;
    TitleData::skillsData.stats.assign(9, {});
    TitleData::skillsData.stats[static_cast<int>(SkillType::Protection)] = {30, 60};
    // Confirms the setup before the hit: level -1 gives 0, level 0 gives 30 and level 1 gives 60.
    // If this failed, the losses below would say nothing about damage.
    ASSERT_EQ(PlayerProfile::GetSkillValue(SkillType::Protection),
              c.protectionLevel < 0 ? 0 : (c.protectionLevel == 0 ? 30 : 60));
    if (c.exposionArmor) {
        health->armorData = std::make_shared<ArmorItemData>();
        health->armorData->resistanceType = ArmorItemData::ResistanceType::Exposion;
        health->armorData->resistanceAmount = 0.5f;
    }
    // Must exist before the hit, because the hit is what hands it the attacker's transform.
    auto* indicator = GameObject::Create("HitIndicator")->AddComponent<GUIHitIndicator>();
    GameObject* attacker = GameObject::Create("Attacker");
    const int start = health->hp();

    health->DoDamage(c.damage, attacker->transform(), c.explosion, EnemyType::Soldier);

    EXPECT_EQ(start - health->hp(), c.lost);
    EXPECT_EQ(game->hitsCount, 1);  // a hit that does nothing still counts and still shows
    EXPECT_EQ(indicator->source.get(), attacker->transform());
}

INSTANTIATE_TEST_SUITE_P(Hits, ProtectionTable,
                         ::testing::Values(ProtectionCase{"blastFullyAbsorbed", 1, 50, true, false, 0},
                                           ProtectionCase{"blastReduced", 0, 100, true, false, 70},
                                           ProtectionCase{"bulletIgnoresTheSkill", 1, 100, false, false, 100},
                                           ProtectionCase{"skillNotOwned", -1, 100, true, false, 100},
                                           ProtectionCase{"skillBeforeArmour", 0, 100, true, true, 35}),
                         [](const ::testing::TestParamInfo<ProtectionCase>& info) {
                             return std::string(info.param.name);
                         });

// Three separate reasons to ignore a hit. Unlike a hit absorbed by the skill, these do not reach
// the hit counter either.
TEST_F(PlayerHealthTest, ShieldNoEnemiesAndGodModeTakeNothing) {
    const int start = health->hp();
    health->EquipShield(1.0f);
    health->DoDamage(100, nullptr, true, EnemyType::Soldier);
    EXPECT_EQ(health->hp(), start);
    EXPECT_EQ(game->hitsCount, 0);
    EXPECT_FLOAT_EQ(Brightness(), 3.0f);  // blinks at twice its own brightness
    // Six frames are 0.12 s, just past the blink. The 50 that follow bring the total to 1.12 s,
    // past the one-second shield, so the next checks run without it.
    engine.StepFrames(6, kDt);
    EXPECT_FLOAT_EQ(Brightness(), 1.5f);  // back after 0.1 s
    engine.StepFrames(50, kDt);
    EXPECT_FALSE(health->shieldEnabled);

    game->EnemyCount = 0;
    health->DoDamage(100, nullptr, false, EnemyType::Soldier);
    // Enemies are put back so that god mode alone can explain why the next hit does nothing.
    game->EnemyCount = 3;
    Const::godMode = true;
    health->DoDamage(100, nullptr, false, EnemyType::Soldier);
    EXPECT_EQ(health->hp(), start);
    EXPECT_EQ(game->hitsCount, 0);
}

TEST_F(PlayerHealthTest, DeathAtZeroThenTheRevivePopupOrTheMatchOverAfterTwoSeconds) {
    // Both outcomes run in one scene, so each round has to clear the popups and the shield left by
    // the one before.
    for (int revives : {1, 0}) {
        PlayerProfile::gameSecurity.revives = revives;
        popups->HideAllPopups();
        health->DisableShield();  // the revive of the previous round left it up
        // Damage equal to the remaining points: landing exactly on zero must already count as
        // death.
        health->SetHp(50);
        health->DoDamage(50, nullptr, false, EnemyType::Sniper);
        ASSERT_TRUE(health->IsDead());
        EXPECT_EQ(GameProgress::killer, EnemyType::Sniper);
        health->DoDamage(30, nullptr, false, EnemyType::Tank);  // already dead: no second death
        EXPECT_EQ(health->hp(), 0);
        EXPECT_EQ(GameProgress::killer, EnemyType::Sniper);
        // 1.96 s after death neither popup may show; three more frames make 2.02 s and exactly one
        // of them must.
        engine.StepFrames(98, kDt);
        EXPECT_FALSE(popups->IsShowing(PopupType::Revive));
        EXPECT_FALSE(popups->IsShowing(PopupType::ReachedStage));
        engine.StepFrames(3, kDt);
        EXPECT_EQ(popups->IsShowing(PopupType::Revive), revives == 1);
        EXPECT_EQ(popups->IsShowing(PopupType::ReachedStage), revives == 0);
        health->Revive();
    }
    // The list gathers requests from both rounds, so a single entry means two deaths asked for the
    // revive hint once.
    EXPECT_EQ(popups->requestedHints(), std::vector<NPCDialogType>{NPCDialogType::FirstUIRevive});
}

TEST_F(PlayerHealthTest, MaximumPastTheIntRangeSaturates) {
    // Armour stats from remote data can put the base near the int limit; the ability factor must not wrap it.
    health->SetMaxHp(2000000000);
    // 2,000,000,000 * 1.5 is 3,000,000,000, above the largest int, so the result has to stop at
    // 2,147,483,647.
    abilities->stats.hpMax = 0.5f;
    EXPECT_EQ(health->maxHp(), 2147483647);
}

// The ability raises the maximum to 600 * 1.5 = 900, yet reviving gives back only the base 600, so
// the bar is not full afterwards.
TEST_F(PlayerHealthTest, ReviveRestoresTheBaseHitPointsBehindAFiveSecondShield) {
    abilities->stats.hpMax = 0.5f;
    health->SetHp(0);
    health->Die();
    health->Revive();
    EXPECT_EQ(health->maxHp(), 900);
    EXPECT_EQ(health->hp(), 600);
    EXPECT_FALSE(health->IsDead());
    EXPECT_TRUE(health->shieldEnabled);
    EXPECT_TRUE(shield->gameObject()->activeSelf());
    // 249 frames are 4.98 s and two more make 5.02 s, which brackets the five seconds.
    engine.StepFrames(249, kDt);
    EXPECT_TRUE(health->shieldEnabled);
    engine.StepFrames(2, kDt);
    EXPECT_FALSE(health->shieldEnabled);
    EXPECT_FALSE(shield->gameObject()->activeSelf());
}

TEST_F(PlayerHealthTest, InvincibilityRaisesTheShieldEveryTenPlusItsTime) {
    // The wait of 10 s starts again only after the 2 s shield, so it rises at 10 s and 22 s; the
    // next rise, at 34 s, lies outside the 25 s run.
    abilities->stats.invincibleTime = 2;
    std::vector<int> rises;
    bool was = false;
    for (int frame = 1; frame <= 1250; ++frame) {  // 25 s
        engine.Step(kDt);
        // Records only the change from down to up. Without the previous state every shielded frame
        // would be counted as a rise.
        if (health->shieldEnabled && !was) rises.push_back(frame);
        was = health->shieldEnabled;
    }
    ASSERT_EQ(rises.size(), 2u);
    EXPECT_NEAR(rises[0] * kDt, 10.0f, 0.05f);
    EXPECT_NEAR(rises[1] * kDt, 22.0f, 0.05f);
}

TEST_F(PlayerHealthTest, HealEffectIsMadeOnceThenRestarted) {
    // The factory stands behind the prefab: each instance made from it is a new object, so
    // comparing pointers shows whether a second one was created.
    engine::Templates::Register("Test/Heal", [] { return GameObject::Create("Heal"); });
    game->vfxHealPrefab = engine::Templates::Find("Test/Heal");
    health->ShowHealVfx();
    GameObject* first = health->vfxHealGO.get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->transform()->parent(), health->transform());
    // The player stands at the origin, so this world height is also the offset above the player.
    EXPECT_FLOAT_EQ(first->transform()->position().y, 0.5f);
    health->ShowHealVfx();
    EXPECT_EQ(health->vfxHealGO.get(), first);
    EXPECT_EQ(health->transform()->childCount(), 2);  // the shield and one heal effect
}

}  // namespace
}  // namespace drennvale
