/*
 * Turns incoming hits into lost health and carries the player through death and revival. DoDamage
 * filters and reduces a hit, SetHp stores the result and redraws the display, and a fatal hit goes
 * on to Die, which schedules one of two popups. Revive restores health and ends by raising a
 * shield. Revive and the countdown in Update share EquipShield, and while shieldEnabled is set
 * DoDamage takes no health.
 */
#include "game/combat/CPlayerHealth.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/graphics/Camera.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/template/Templates.h"
#include "engine/ui/Text.h"
#include "engine/world/Time.h"
#include "game/combat/CPlayerController.h"
#include "game/combat/CameraManager.h"
#include "game/combat/CameraShakeApply.h"
#include "game/combat/CombatFx.h"
#include "game/core/sound/MusicManager.h"
#include "game/core/utilities/Const.h"
#include "game/data/PlayerProfile.h"
#include "game/stage/AbilitiesManager.h"
#include "game/stage/Game.h"
#include "game/stage/GameProgress.h"
#include "game/stage/UIPopupManagerGame.h"
#include "game/stage/hud/GUIHitIndicator.h"
#include "game/stage/hud/UILifeBar.h"

namespace drennvale {

namespace {

float ArmorResistance(const ArmorItemData& armor) {
    // Data could say more than all or less than nothing; a hit must never heal.
    return engine::Mathf::Clamp01(armor.resistanceAmount);
}

// An armor type not listed here covers nothing, so the hit keeps its full damage.
bool ArmorCovers(ArmorItemData::ResistanceType type, bool explosion) {
    switch (type) {
        case ArmorItemData::ResistanceType::General: return true;
        case ArmorItemData::ResistanceType::Projectile: return !explosion;
        case ArmorItemData::ResistanceType::Exposion: return explosion;
        default: return false;
    }
}

}  // namespace

CPlayerHealth::CPlayerHealth() : invincibleWaitTime(Const::ABILITY_INVINCIBLE_WAITTIME) {}

const engine::MethodTable<CPlayerHealth>& CPlayerHealth::Methods() {
    // The strings given to Invoke and CancelInvoke in this class are the keys here; renaming a
    // method means changing both.
    static const engine::MethodTable<CPlayerHealth> table{
        {"ShowRevivePopup", &CPlayerHealth::ShowRevivePopup},
        {"ShowReachedStagePopup", &CPlayerHealth::ShowReachedStagePopup},
        {"DisableShield", &CPlayerHealth::DisableShield},
        {"ResetShieldColor", &CPlayerHealth::ResetShieldColor},
    };
    return table;
}

int CPlayerHealth::maxHp() const {
    const AbilitiesManager* abilities = AbilitiesManager::Instance();
    const float factor = abilities ? abilities->stats.hpMax : 0.0f;
    // The fraction is cut off: a base of 75 with a factor of 0.5 gives 112, not 112.5. Without an
    // abilities manager the factor is 0 and the base stands.
    return engine::Mathf::TruncToInt((factor + 1.0f) * static_cast<float>(_maxHp));
}

void CPlayerHealth::SetHp(int value) {
    const int top = maxHp();
    _hp = value < 0 ? 0 : (value > top ? top : value);
    UpdateHealthUI();
}

void CPlayerHealth::Awake() {
    s_Instance = this;
    _maxHp = PlayerProfile::GetPlayerHP();
    SetHp(_maxHp);
}

void CPlayerHealth::Update() {
    ReadDebugKeys();
    const AbilitiesManager* abilities = AbilitiesManager::Instance();
    const float invincibleTime = abilities ? abilities->stats.invincibleTime : 0.0f;
    if (invincibleTime > 0) {
        invincibleWaitTime -= engine::Time::deltaTime();
        if (invincibleWaitTime < 0) {
            // The shield's own duration is added to the wait, so the full wait passes between the
            // end of one shield and the start of the next. The countdown stands still while the
            // ability gives no time.
            invincibleWaitTime = Const::ABILITY_INVINCIBLE_WAITTIME + invincibleTime;
            EquipShield(invincibleTime);
        }
    }
}

// The D key calls Die directly, so it kills even in god mode or behind a shield.
void CPlayerHealth::ReadDebugKeys() {
#if defined(DRENN_DEVELOPER_BUILD) && DRENN_DEVELOPER_BUILD
    if (engine::Input::GetKeyDown(engine::KeyCode::G)) {
        Const::godMode = !Const::godMode;
        engine::Log::Info("godmode ", Const::godMode ? "True" : "False");
    }
    if (engine::Input::GetKeyDown(engine::KeyCode::D)) Die();
#endif
}

void CPlayerHealth::DoDamage(float aDamage, engine::Transform* dTransform, bool explosion, EnemyType enemyType) {
    Game* game = Game::Current();
    // Once no enemies are left, late hits no longer count; without a current game only god mode
    // blocks them.
    if (Const::godMode || (game && game->EnemyCount <= 0)) return;
    if (shieldEnabled) {
        if (CPlayerShield* shield = shieldGO.get()) shield->ToggleColor(true);
        // A reset still pending from an earlier hit would end this blink too soon, so each
        // absorbed hit restarts the blink time.
        CancelInvoke("ResetShieldColor");
        Invoke("ResetShieldColor", kBlinkTime);
        return;
    }
    float damage = aDamage;
    if (explosion) {
        // The flat reduction comes before the armor's share. An explosion of 50 with a protection
        // of 10 leaves 40, and covering armor with a resistance of 0.25 leaves 30. The floor at 0
        // keeps a strong protection from turning the blast into healing.
        damage -= static_cast<float>(PlayerProfile::GetSkillValue(SkillType::Protection));
        if (damage < 0) damage = 0;
    }
    if (armorData && ArmorCovers(armorData->resistanceType, explosion)) damage -= damage * ArmorResistance(*armorData);
    if (game) ++game->hitsCount;
    // Damage comes from data and may lie outside the int range: subtract wide, SetHp clamps to the bar.
    const std::int64_t left = std::int64_t{_hp} - engine::Mathf::TruncToInt(damage);
    SetHp(static_cast<int>(
        std::clamp<std::int64_t>(left, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())));
    if (GUIHitIndicator* indicator = GUIHitIndicator::Instance()) indicator->Show(dTransform);
    // The _isDead test lets hits that land after death only shake the camera; otherwise each would
    // run Die again and schedule another popup.
    if (_isDead || _hp > 0) {
        DoCameraShake();
    } else {
        Die();
        GameProgress::killer = enemyType;
    }
}

void CPlayerHealth::Die() {
    // Set before the listeners are raised, so one that asks IsDead already gets true.
    _isDead = true;
    if (CameraManager* cameras = CameraManager::Instance()) cameras->OnDeathCamera();
    CombatFx::PlayFlat(Sfx::VO_Pain);
    if (auto* controller = GetComponent<CPlayerController>()) controller->OnDeath();
    if (engine::GameObject* particles = _deathParticles.get()) particles->SetActive(true);
    MusicManager::Instance()->Play(TrackType::GameOver);
    if (!OnPlayerDieListeners.empty()) OnPlayerDieListeners.Raise();
    // The popup is chosen now, not when the delay ends: with 0 revives left the match-over path is
    // scheduled, with 1 or more the revive offer.
    Invoke(PlayerProfile::gameSecurity.revives <= 0 ? "ShowReachedStagePopup" : "ShowRevivePopup", kPopupDelay);
    GameProgress::DeleteSavedGame();
}

void CPlayerHealth::ShowRevivePopup() {
    if (UIPopupManagerGame* popups = UIPopupManagerGame::Instance()) {
        popups->ShowPopup(PopupType::Revive);
        popups->TryShowNPC(NPCDialogType::FirstUIRevive, 0);
    }
}

void CPlayerHealth::ShowReachedStagePopup() {
    if (Game* game = Game::Current()) game->ShowMatchOver();
}

void CPlayerHealth::Revive() {
    if (CameraManager* cameras = CameraManager::Instance()) cameras->OnStartCamera();
    armorData = PlayerProfile::GetPlayerEquippedArmor();
    // The base maximum must be reloaded before SetHp, which clamps against a limit computed from
    // it.
    _maxHp = PlayerProfile::GetPlayerHP();
    SetHp(_maxHp);
    if (Game* game = Game::Current())
        if (UILifeBar* lifebar = game->playerLifebar.get()) lifebar->RegisterPlayer();
    if (auto* controller = GetComponent<CPlayerController>()) controller->Revive();
    _isDead = false;
    EquipShield(kReviveShieldTime);
}

void CPlayerHealth::EquipShield(float shieldTime) {
    shieldEnabled = true;
    if (CPlayerShield* shield = shieldGO.get()) shield->gameObject()->SetActive(true);
    // Drops the end of a shield already running, so the latest call alone sets the end: 5 seconds
    // raised at 0 and 3 more raised at 4 end at 7, not at 5.
    CancelInvoke("DisableShield");
    Invoke("DisableShield", shieldTime);
}

void CPlayerHealth::DisableShield() {
    if (CPlayerShield* shield = shieldGO.get()) shield->gameObject()->SetActive(false);
    shieldEnabled = false;
}

void CPlayerHealth::ResetShieldColor() {
    if (CPlayerShield* shield = shieldGO.get()) shield->ToggleColor(false);
}

void CPlayerHealth::UpdateHealthUI() {
    Game* game = Game::Current();
    if (!game) return;
    UILifeBar* lifebar = game->playerLifebar.get();
    if (!lifebar) return;
    lifebar->SetHp(_hp < 0 ? 0 : _hp);
    // The text takes its number back from the bar, so the two show the same value.
    if (engine::Text* text = game->playerHPText.get()) text->SetText(std::to_string(lifebar->hp()));
}

void CPlayerHealth::ShowHealVfx() {
    if (engine::GameObject* effect = vfxHealGO.get()) {
        // Switching the existing effect off and on activates it afresh; only the first heal has to
        // create it, as a child that follows the player.
        effect->SetActive(false);
        effect->SetActive(true);
        return;
    }
    Game* game = Game::Current();
    if (!game || !game->vfxHealPrefab) return;
    vfxHealGO = engine::Instantiate(game->vfxHealPrefab, transform()->position() + engine::Vector3::up * 0.5f,
                                    engine::Quaternion::identity, transform());
}

void CPlayerHealth::DoCameraShake() {
    CameraManager* cameras = CameraManager::Instance();
    engine::Camera* camera = cameras ? cameras->GetCurrentCam() : nullptr;
    if (!camera) return;
    if (auto* shake = camera->GetComponent<CameraShakeApply>()) shake->OnShakeCamera();
}

}  // namespace drennvale
