#include "content/scenarios/ScriptedPlayer.h"

#include <cmath>
#include <string>

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/ui/Button.h"
#include "engine/world/Engine.h"
#include "engine/world/EngineFind.h"
#include "engine/world/GameObject.h"
#include "engine/world/Time.h"
#include "engine/world/Transform.h"
#include "game/combat/CPlayer.h"
#include "game/combat/CPlayerController.h"
#include "game/combat/InteractiveWeapon.h"
#include "game/combat/ShootBehaviour.h"
#include "game/combat/ThirdPersonOrbitCam.h"
#include "game/core/utilities/Const.h"
#include "game/enemies/CEnemyHealth.h"
#include "game/stage/AbilityData.h"
#include "game/stage/EnemiesManager.h"
#include "game/stage/Game.h"
#include "game/stage/hud/GUIFireBtn.h"
#include "game/stage/hud/UIButtonAbility.h"
#include "game/stage/hud/UIPopupLevelUp.h"

namespace content {
namespace {

using engine::Vector3;

constexpr int kReloadFrames = 150;
const Vector3 kAimHeight{0.0f, 1.0f, 0.0f};

// The middle of the enemy's head, else of its body collider, else a point above its feet.
Vector3 AimPoint(const drennvale::CEnemyHealth& enemy) {
    if (const engine::Collider* head = enemy.headCollider.get(); head && head->enabled()) return head->bounds().center;
    if (const engine::Collider* body = enemy._collider.get()) return body->bounds().center;
    return enemy._transform()->position() + kAimHeight;
}

// Whether a shot from the camera would reach the enemy rather than a wall.
bool InSight(const drennvale::CEnemyHealth& enemy, const Vector3& eye) {
    engine::RaycastHit hit;
    if (!engine::Physics::Linecast(eye, AimPoint(enemy), hit, drennvale::Const::MASK_PLAYER_SHOT)) return true;
    const engine::Collider* collider = hit.collider.get();
    return collider && collider->GetComponentInParent<drennvale::CEnemyHealth>() == &enemy;
}

// The alive enemy nearest to the point, preferring one in sight; none when every enemy is down.
drennvale::CEnemyHealth* Nearest(const drennvale::EnemiesManager& enemies, const Vector3& from, const Vector3& eye,
                                 bool& visible) {
    drennvale::CEnemyHealth* best = nullptr;
    float bestDistance = 0;
    visible = false;
    enemies.ForEachAlive([&](drennvale::CEnemyHealth* enemy) {
        if (enemy->dead || !enemy->gameObject()->activeInHierarchy()) return;
        const bool seen = InSight(*enemy, eye);
        const float d = (enemy->_transform()->position() - from).sqrMagnitude();
        if (!best || (seen && !visible) || (seen == visible && d < bestDistance)) {
            best = enemy;
            bestDistance = d;
            visible = seen;
        }
    });
    return best;
}

// Turns the orbit camera straight onto the point, as a drag of the player's finger would.
void AimAt(const Vector3& point) {
    drennvale::ThirdPersonOrbitCam* orbit = drennvale::ThirdPersonOrbitCam::Instance();
    const engine::Transform* cam = orbit && orbit->cam ? orbit->cam.get() : nullptr;
    if (!cam) return;
    Vector3 f = cam->forward();
    Vector3 d = point - cam->position();
    const Vector3 toAim = Vector3::Normalize(d);
    f.y = 0;
    d.y = 0;
    orbit->SetH(orbit->GetH() + Vector3::SignedAngle(f, d, Vector3::up));
    const float pitch = std::asin(engine::Mathf::Clamp(toAim.y, -1.0f, 1.0f)) -
                        std::asin(engine::Mathf::Clamp(cam->forward().y, -1.0f, 1.0f));
    orbit->SetV(orbit->angleV + pitch * engine::Mathf::Rad2Deg);
}

int CountAlive(const drennvale::EnemiesManager& enemies) {
    int count = 0;
    enemies.ForEachAlive([&](drennvale::CEnemyHealth* enemy) { count += enemy->dead ? 0 : 1; });
    return count;
}

}  // namespace

bool ScriptedPlayer::Bind() {
    m_Game = drennvale::Game::Current();
    m_Enemies = drennvale::EnemiesManager::Instance();
    drennvale::CPlayer* player = drennvale::CPlayer::Instance();
    m_Fire = drennvale::GUIFireBtn::Instance();
    if (!m_Game || !m_Enemies || !player || !m_Fire) return false;
    m_Controller = player->controller.get();
    m_Shooter = player->shootBehaviour.get();
    return m_Controller && m_Shooter;
}

void ScriptedPlayer::Act() {
    if (!m_Covered && m_Controller->state() == drennvale::CPlayerController::PlayerState::Covering) m_Covered = true;
    if (!m_Covered || m_Game->stageCleared()) {
        m_Fire->pressed = false;
        return;
    }
    drennvale::InteractiveWeapon* weapon = m_Shooter->weapons.empty() ? nullptr : m_Shooter->weapons[0].get();
    if (!weapon) return;
    const drennvale::ThirdPersonOrbitCam* orbit = drennvale::ThirdPersonOrbitCam::Instance();
    const Vector3 eye = orbit && orbit->cam ? orbit->cam->position() : m_Controller->transform()->position();
    bool visible = false;
    drennvale::CEnemyHealth* target = Nearest(*m_Enemies, m_Controller->transform()->position(), eye, visible);
    // Up to shoot with a full magazine, at whoever is in sight once risen; down to reload.
    if (weapon->mag == 0 || !target)
        m_Fire->pressed = false;
    else if (!m_Fire->pressed && weapon->mag >= weapon->finalMagSize)
        m_Fire->pressed = true;
    if (m_Fire->pressed && target) AimAt(AimPoint(*target));
    m_ReleasedFrames = m_Fire->pressed ? 0 : m_ReleasedFrames + 1;
    if (weapon->mag < weapon->finalMagSize && m_ReleasedFrames > kReloadFrames) {
        m_Shooter->EndReloadWeapon();
        m_ReleasedFrames = 0;
    }
}

std::string ScriptedPlayer::ChooseAbility() {
    auto* choice = engine::Engine::Current().FindObjectOfType<drennvale::UIPopupLevelUp>();
    if (!choice || choice->btns.empty()) return {};
    drennvale::UIButtonAbility* first = choice->btns.front().get();
    if (!first || !first->ability || !first->btn) return {};
    if (engine::Time::unscaledTime() - first->setupTime < drennvale::UIButtonAbility::kTapGuard) return {};
    std::string chosen = first->ability->abilityName;
    first->btn->Click();
    return chosen;
}

void ScriptedPlayer::Release() {
    if (m_Fire) m_Fire->pressed = false;
}

int ScriptedPlayer::Alive() const { return m_Enemies ? CountAlive(*m_Enemies) : 0; }

}  // namespace content
