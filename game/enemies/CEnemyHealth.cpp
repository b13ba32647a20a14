/*
 * Keeps an enemy's hit points and carries it from hit to death and back to life. TakeDamage works
 * out the loss, shows it, and then either calls Kill or freezes and flinches the survivor; Kill
 * reports the death, heals the player, rolls the drops and starts the death animation or
 * explosion. The dead flag shuts out further hits and second deaths until Revive refills health
 * from the enemy definition. Thawing, the life bar's exit and the switch to a silhouette are
 * delayed calls by name, which the direct calls cancel. The headshot voice timer and the
 * weapon-dropped flag are shared by all enemies.
 */
#include "game/enemies/CEnemyHealth.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/math/Color.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/render/Outline.h"
#include "engine/world/Time.h"
#include "engine/world/Transform.h"
#include "game/combat/CPlayerHealth.h"
#include "game/combat/CombatFx.h"
#include "game/core/utilities/Utils.h"
#include "game/data/PlayerProfile.h"
#include "game/enemies/CEnemy.h"
#include "game/enemies/DamageShading.h"
#include "game/enemies/IEnemyShooting.h"
#include "game/stage/AbilitiesManager.h"
#include "game/stage/DropManager.h"
#include "game/stage/Game.h"
#include "game/stage/GameProgress.h"
#include "game/stage/StageManager.h"
#include "game/stage/hud/UIDamageTextPool.h"
#include "game/stage/hud/UIHazardObject.h"
#include "game/stage/hud/UILifeBar.h"
#include "game/stage/hud/UILifeBarPool.h"

namespace drennvale {
namespace {

using engine::Vector3;

constexpr engine::Color kHealTextColor{1.0f, 0.92f, 0.016f, 1.0f};
constexpr std::string_view kHurt = "Hurt";
constexpr std::string_view kFire = "Fire";
constexpr std::string_view kDie = "Die";

// Without a running game the default tuning is used; it is static, so the returned reference stays
// valid.
const GameData& Tuning() {
    static const GameData kDefaults;
    Game* game = Game::Current();
    return game ? game->Data() : kDefaults;
}

AbilityStats Stats() {
    const AbilitiesManager* abilities = AbilitiesManager::Instance();
    return abilities ? abilities->stats : AbilityStats{};
}

// "N0": group separators, no decimals, halves away from zero.
std::string FormatN0(float value) {
    // This is the largest float below 2^31. The int32 maximum itself would round up to 2^31 as a
    // float and overflow the cast.
    constexpr float kLimit = 2147483520.0f;
    return Utils::Utils::GetFormattedNumber(static_cast<std::int32_t>(std::lround(std::clamp(value, -kLimit, kLimit))));
}

void ShowText(const Vector3& position, const std::string& text, const engine::Color& color) {
    if (UIDamageTextPool* texts = UIDamageTextPool::Instance()) texts->ShowDamageText(position, text, color);
}

bool IsSoldierType(EnemyType type) {
    switch (type) {
        case EnemyType::Soldier:
        case EnemyType::Rocketeer:
        case EnemyType::Sniper:
        case EnemyType::Grenader:
        case EnemyType::Gunner:
        case EnemyType::ShotGun:
        case EnemyType::Flammer: return true;
        default: return false;
    }
}

}  // namespace

// Both values are static and outlive any single enemy, so they have to be cleared here rather than
// in Revive.
void CEnemyHealth::ResetStatics() {
    weaponDropped = false;
    headshotTimer = 0;
}

// Ties the names used with Invoke and CancelInvoke to their methods; a new delayed call needs an
// entry here too.
const engine::MethodTable<CEnemyHealth>& CEnemyHealth::Methods() {
    static const engine::MethodTable<CEnemyHealth> table{
        {kDetachLifeBar, &CEnemyHealth::DetachLifeBar},
        {kShowSilhouette, &CEnemyHealth::ShowSilhouette},
        {kUnfreeze, &CEnemyHealth::Unfreeze},
    };
    return table;
}

// The container, when set, stands for the enemy's place: the freeze effect, the XP drop and the
// explosion use it, while the other drops use the enemy's own transform.
engine::Transform* CEnemyHealth::_transform() const {
    if (engine::Transform* stand = container.get()) return stand;
    return transform();
}

bool CEnemyHealth::IsOneOf(const engine::Collider* part, const std::vector<engine::Ref<engine::Collider>>& parts) {
    // Without this check a hit with no body part would match any empty reference in the list and
    // count as a shield or weak point.
    if (!part) return false;
    return std::any_of(parts.begin(), parts.end(), [part](const auto& p) { return p.get() == part; });
}

void CEnemyHealth::Awake() {
    _animator = GetComponent<engine::Animator>();
    _collider = GetComponentInChildren<engine::Collider>();
    damageShading = GetComponent<DamageShading>();
    outline = GetComponent<engine::Outline>();
    uiHazardObj = GetComponent<UIHazardObject>();
    enemy = GetComponent<CEnemy>();
    enemyShooting = GetComponent<IEnemyShooting>();
    if (deathPrefab) {
        // The death effect is made ahead of time with no parent and kept inactive, so Explode only
        // has to place it and switch it on, and it stays visible when the enemy is deactivated.
        deathVfx = engine::Instantiate(deathPrefab);
        if (engine::GameObject* vfx = deathVfx.get()) vfx->SetActive(false);
    }
}

void CEnemyHealth::OnEnable() {
    engine::Outline* mesh = outline.get();
    if (!mesh) return;
    mesh->SetOutlineMode(engine::Outline::Mode::OutlineAll);
    mesh->SetEnabled(true);
    if (Game* game = Game::Current()) {
        mesh->SetOutlineColor(game->outlineColor);
        mesh->SetOutlineWidth(game->outlineWidth);
    }
    // Drops a timer left from an earlier enable, so the full outline gets its whole delay before
    // ShowSilhouette replaces it.
    CancelInvoke(kShowSilhouette);
    Invoke(kShowSilhouette, kSilhouetteDelay);
}

void CEnemyHealth::OnDisable() { DetachLifeBar(); }

void CEnemyHealth::TakeDamage(const Vector3& location, const Vector3& /*direction*/, float damage,
                              engine::Collider* bodyPart, engine::Object* /*origin*/, bool fromEnviroment) {
    // A shield hit ends here, before any damage, text, effect or freeze.
    if (dead || IsOneOf(bodyPart, shieldCollider)) return;
    // A NaN would turn health into NaN, which never compares as <= 0, and the enemy could no
    // longer be killed.
    if (!std::isfinite(damage)) {
        engine::Log::Error("CEnemyHealth> '", name(), "' ignores a hit of ", damage, " damage");
        return;
    }
    const bool headshot = headCollider && bodyPart == headCollider.get();
    if (headshot) {
        const float now = engine::Time::time();
        // The timer is shared, so headshots on different enemies within one interval give a single
        // voice line.
        if (now > headshotTimer + kHeadshotVoiceInterval) {
            CombatFx::PlayFlat(Sfx::VO_Headshot);
            headshotTimer = now;
        }
    }

    float dealt = 0;
    bool critical = false;
    if (fromEnviroment) {
        // Environment damage is a percentage of full health: 25 on an enemy with 200 takes 50,
        // whatever the abilities or critical chance.
        dealt = totalHealth * damage / 100.0f;
    } else {
        const GameData& tuning = Tuning();
        const AbilityStats stats = Stats();
        const AbilitiesManager* abilities = AbilitiesManager::Instance();
        const float chance =
            (IsOneOf(bodyPart, weakPointCollider) ? tuning.weakPointCriticalChance : tuning.criticalChance) +
            stats.critChance;
        float m = abilities ? abilities->GetDamageBonus() : 1.0f;
        const float v = engine::Random::value();
        // A draw of exactly 1 still counts as critical for a certain chance.
        critical = v < chance || chance >= 1.0f;
        // Bonuses add to the multiplier, and a headshot takes the place of a critical instead of
        // stacking with it. With a damage bonus of 1, tuning 0.5 and ability 0.25, the multiplier
        // is 1.75 and a hit of 40 deals 70.
        if (headshot)
            m += tuning.headshotDamage + stats.headshotDamage;
        else if (critical)
            m += tuning.criticalDamage + stats.criticalDamage;
        dealt = damage * m;
    }
    health -= dealt;

    if (DamageShading* shading = damageShading.get()) shading->OnShowDamage();
    if (headshot)
        ShowText(location, "Headshot!", engine::Color::red);
    else if (critical)
        ShowText(location, "Critical", engine::Color::red);
    else
        ShowText(location, FormatN0(-dealt), engine::Color::white);
    CombatFx::ShowVfx(VfxType::Hit, location, engine::Quaternion::identity);
    UpdateLifeBar();

    // A lethal hit returns before the freeze and the hurt trigger, so neither can hold up the
    // death animation.
    if (health <= 0) {
        Kill();
        return;
    }
    if (const float freezeTime = Stats().freezeTime; freezeTime > 0) Freeze(freezeTime);
    if (!disableHurtAnimation)
        if (engine::Animator* animator = _animator.get()) animator->SetTrigger(kHurt);
}

void CEnemyHealth::Freeze(float freezeTime) {
    Game* game = Game::Current();
    if (!freezeVfx && game && game->vfxFreezePrefab) {
        freezeVfx = engine::Instantiate(game->vfxFreezePrefab, _transform());
        if (engine::GameObject* vfx = freezeVfx.get()) vfx->transform()->SetLocalPosition(Vector3::zero);
    }
    freezed = true;
    // The speed is saved only while the animator is moving. A second hit during a freeze finds 0
    // and leaves the saved value alone; storing that 0 would leave the enemy stuck after the thaw.
    if (engine::Animator* animator = _animator.get(); animator && animator->speed() > 0) {
        origAnimSpeed = animator->speed();
        animator->SetSpeed(0);
    }
    if (engine::GameObject* vfx = freezeVfx.get()) vfx->SetActive(true);
    CombatFx::PlayFlat(Sfx::Electroshock);
    // Each hit restarts the countdown: with a freeze time of 2, hits at 0 and 1 thaw the enemy at
    // 3, not at 2.
    CancelInvoke(kUnfreeze);
    Invoke(kUnfreeze, freezeTime);
}

void CEnemyHealth::Unfreeze() {
    CancelInvoke(kUnfreeze);
    // Kill and Revive call this whether or not the enemy is frozen; without the check they would
    // overwrite the animator's speed with an old saved one.
    if (!freezed) return;
    if (engine::GameObject* vfx = freezeVfx.get()) vfx->SetActive(false);
    freezed = false;
    if (engine::Animator* animator = _animator.get()) animator->SetSpeed(origAnimSpeed);
}

void CEnemyHealth::Kill() {
    if (dead) return;  // counted and dropped once
    Game* game = Game::Current();
    if (!_isAMissile && game) game->EnemyDeath(this);
    if (UIHazardObject* hazard = uiHazardObj.get()) hazard->DetachUIHazard();
    // Has to come before the die trigger below, as an animator at speed 0 would not play the
    // death.
    Unfreeze();
    if (const float hpRestoreKill = Stats().hpRestoreKill; hpRestoreKill > 0) KillHeal(hpRestoreKill);
    SpawnDrops();
    if (dieSfx != Sfx::None) CombatFx::Play3D(dieSfx, transform()->position());

    // Set before Explode, which reports the death itself when the flag is still clear and would
    // make it count twice.
    dead = true;
    for (IEnemyShooting* weapon : GetComponents<IEnemyShooting>()) {
        weapon->OnHideWeaponTell();
        weapon->HidePreFeedback();
    }
    if (explode) Explode();
    if (engine::Animator* animator = _animator.get()) {
        // Hurt and fire triggers still waiting are cleared so that they cannot play after the
        // death has begun.
        animator->ResetTrigger(kHurt);
        animator->ResetTrigger(kFire);
        animator->SetTrigger(kDie);
    }
    if (engine::Collider* collider = _collider.get()) collider->SetEnabled(false);
    Invoke(kDetachLifeBar, kLifeBarLeaveDelay);
    StopOutline();
    GameProgress::kills += 1;
}

void CEnemyHealth::KillHeal(float hpRestoreKill) {
    const CEnemy* identity = enemy.get();
    const EnemyData* data = identity ? identity->enemyData.get() : nullptr;
    Game* game = Game::Current();
    CPlayerHealth* player = game ? game->player.get() : CPlayerHealth::Instance();
    if (!data || !player) return;
    const float raw = hpRestoreKill * static_cast<float>(data->hp);
    // The share is taken from the definition's base hp, not the stage-scaled total, and cut to a
    // whole number: 0.25 of 50 is 12.5 and heals 12. A result that is not finite heals 0.
    const int heal = std::isfinite(raw) ? static_cast<int>(std::clamp(raw, -2147483520.0f, 2147483520.0f)) : 0;
    player->SetHp(player->hp() + heal);
    ShowText(player->transform()->position() + Vector3::up * 0.8f, "+" + FormatN0(static_cast<float>(heal)),
             kHealTextColor);
    player->ShowHealVfx();
}

void CEnemyHealth::SpawnDrops() {
    DropManager* drops = DropManager::Instance();
    if (!drops) return;
    const GameData& tuning = Tuning();
    const Vector3 lift = Vector3::up * kDropHeight;
    const Game* game = Game::Current();
    drops->OnStartSpawnXP(game ? game->XpPerEnemy() : 0.0f, _transform()->position() + lift, kDropDelay);

    const Vector3 own = transform()->position() + lift;
    // Blueprint, weapon and heart are rolled separately, so one enemy can drop several of them or
    // none.
    if (engine::Random::value() < tuning.dropBlueprintChance) drops->OnSpawnBlueprint(own, kDropDelay);

    float chance = tuning.dropWeaponChance;
    if (PlayerProfile::loaded && PlayerProfile::items.empty() && GameProgress::collectedItems.empty() &&
        !weaponDropped) {
        // A new player's first item comes sooner the further the run goes.
        const StageManager* stages = StageManager::Instance();
        const int stage = std::clamp(stages ? stages->currentStage : 0, 0, 62);
        // The chance doubles with each stage, starting at twice the base: 0.01 becomes 0.02 on
        // stage 0 and 0.16 on stage 3. The first weapon dropped by any enemy ends the boost.
        chance *= std::ldexp(1.0f, stage + 1);
    }
    if (chance > engine::Random::value()) {
        drops->OnSpawnWeapon(own, kDropDelay);
        weaponDropped = true;
    }
    if (engine::Random::value() < tuning.dropHeartChance) drops->OnSpawnHeart(own, kDropDelay, false);
}

void CEnemyHealth::Revive() {
    const CEnemy* identity = enemy ? enemy.get() : GetComponent<CEnemy>();
    const EnemyData* data = identity ? identity->enemyData.get() : nullptr;
    // Leaves before anything is changed, so an enemy without a definition keeps its old health and
    // its dead flag.
    if (!data) {
        engine::Log::Error("CEnemyHealth> '", name(), "' has no enemy definition; not revived");
        return;
    }
    const StageManager* stages = StageManager::Instance();
    const float hp = static_cast<float>(data->GetHP(stages ? stages->currentStage : 0, Tuning()));
    health = hp;
    totalHealth = hp;
    Unfreeze();
    // AttachLifeBar does nothing while a bar is held, so the old one goes back first; the new one
    // is attached after health is set. Both calls also cancel the delayed exit that Kill
    // scheduled.
    DetachLifeBar();
    AttachLifeBar();
    dead = false;
    if (engine::Collider* collider = _collider.get()) collider->SetEnabled(true);
}

void CEnemyHealth::Explode() {
    // Reached with the flag clear only when the explosion did not come through Kill, which has
    // already reported the death.
    if (!_isAMissile && !dead)
        if (Game* game = Game::Current()) game->EnemyDeath(this);
    // A blow-up on its own is a death too: counted once, and seen dead by its spawner.
    dead = true;
    engine::Transform* stand = _transform();
    CombatFx::ShowVfx(VfxType::GenericExplosion, stand->position(), stand->rotation());
    gameObject()->SetActive(false);
    if (engine::GameObject* vfx = deathVfx.get()) {
        vfx->transform()->SetPosition(transform()->position());
        vfx->transform()->SetRotation(transform()->rotation());
        vfx->SetActive(true);
    }
}

void CEnemyHealth::Toggle(bool active) {
    SetEnabled(active);
    if (active) {
        AttachLifeBar();
    } else {
        StopOutline();
        DetachLifeBar();
    }
}

void CEnemyHealth::SetCollider(bool enabled) {
    // Keeps a dead enemy's collider off and lets its life bar stay for the delay Kill gave it;
    // only Revive turns the collider back on.
    if (dead) return;
    if (enabled)
        AttachLifeBar();
    else
        DetachLifeBar();
    if (engine::Collider* collider = _collider.get()) collider->SetEnabled(enabled);
}

void CEnemyHealth::ToggleOutline(bool show) {
    engine::Outline* mesh = outline.get();
    // Acts only between ShowSilhouette and StopOutline, so the opening full outline and a stopped
    // one are left as they are.
    if (showingOutline && mesh && mesh->enabled() != show) mesh->SetEnabled(show);
}

void CEnemyHealth::AttachLifeBar() {
    // A detach still pending from an earlier death would otherwise take away the bar just
    // attached.
    CancelInvoke(kDetachLifeBar);
    UILifeBarPool* pool = UILifeBarPool::Instance();
    if (pool && !lifebar) lifebar = pool->AttachLifeBar(this);
}

void CEnemyHealth::DetachLifeBar() {
    CancelInvoke(kDetachLifeBar);
    if (UILifeBar* bar = lifebar.get()) {
        if (UILifeBarPool* pool = UILifeBarPool::Instance())
            pool->DetachLifeBar(bar);
        else
            engine::Log::Error("oops, no UILifeBarPool Instance");
    }
    // The reference is cleared even when there is no pool, so repeated calls are harmless and a
    // later attach can get a new bar.
    lifebar.reset();
}

void CEnemyHealth::UpdateLifeBar() {
    if (UILifeBar* bar = lifebar.get()) bar->SetHp(health);
}

void CEnemyHealth::ShowSilhouette() {
    CancelInvoke(kShowSilhouette);
    engine::Outline* mesh = outline.get();
    const CEnemy* identity = enemy.get();
    // Other enemy types keep the full outline from OnEnable, and since showingOutline stays false,
    // ToggleOutline does not affect them.
    if (!mesh || !identity || !IsSoldierType(identity->eType)) return;
    mesh->SetOutlineMode(engine::Outline::Mode::SilhouetteOnly);
    if (Game* game = Game::Current()) mesh->SetOutlineColor(game->silhouetteColor);
    showingOutline = true;
}

void CEnemyHealth::StopOutline() {
    // A silhouette call still waiting would set showingOutline again and let ToggleOutline bring
    // the outline back.
    CancelInvoke(kShowSilhouette);
    if (engine::Outline* mesh = outline.get()) mesh->SetEnabled(false);
    showingOutline = false;
}

}  // namespace drennvale
