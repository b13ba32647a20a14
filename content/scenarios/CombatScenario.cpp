#include "content/scenarios/CombatScenario.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <numeric>

#include "content/scenes/CombatArena.h"
#include "content/templates/DataTemplates.h"
#include "content/templates/DummyReceiver.h"
#include "content/templates/FoundationTemplates.h"
#include "content/templates/ProjectileTemplates.h"
#include "engine/world/Engine.h"
#include "engine/world/EngineFind.h"
#include "engine/world/Time.h"
#include "engine/input/InputScript.h"
#include "engine/math/Random.h"
#include "engine/world/GameObject.h"
#include "engine/template/Templates.h"
#include "game/combat/BallisticManager.h"
#include "game/combat/Bullet.h"
#include "game/combat/CPlayer.h"
#include "game/combat/CPlayerController.h"
#include "game/combat/CPlayerHealth.h"
#include "game/combat/InteractiveWeapon.h"
#include "game/combat/ShootBehaviour.h"
#include "game/combat/ThirdPersonOrbitCam.h"
#include "game/core/pools/PoolItem.h"
#include "game/core/sound/MixLevels.h"
#include "game/data/PlayerProfile.h"
#include "game/enemies/CHazardDamage.h"
#include "game/stage/Game.h"
#include "game/stage/UIPopupManagerGame.h"
#include "game/stage/hud/GUIFireBtn.h"

namespace content {
namespace {

using drennvale::CPlayerController;
using engine::Vector3;

constexpr float kDt = 1.0f / 60.0f;
constexpr float kDummyHp = 100.0f;
constexpr int kTouch = 7;

const char* StateName(CPlayerController::PlayerState state) {
    switch (state) {
        case CPlayerController::PlayerState::Running: return "Running";
        case CPlayerController::PlayerState::Covering: return "Covering";
        case CPlayerController::PlayerState::Aiming: return "Aiming";
        default: return "Death";
    }
}

class Scenario {
public:
    explicit Scenario(std::vector<std::string>& trace) : m_Trace(trace) {}

    void Log(const std::string& what) {
        char stamp[32];
        std::snprintf(stamp, sizeof stamp, "t=%.3f ", engine::Time::time());
        m_Trace.push_back(stamp + what);
    }

    // Steps until `done` holds or `maxFrames` pass; false on the time-out (logged).
    bool StepUntil(const std::function<bool()>& done, int maxFrames, const char* what) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            engine::Engine::Current().Step(kDt);
        }
        if (done()) return true;
        Log(std::string("timed out: ") + what);
        return false;
    }

private:
    std::vector<std::string>& m_Trace;
};

float DamageTaken(const DummyReceiver& dummy) {
    return std::accumulate(dummy.hits.begin(), dummy.hits.end(), 0.0f,
                           [](float sum, const DummyReceiver::Hit& hit) { return sum + hit.damage; });
}

// The yaw in degrees from the camera's forward to the point, in the horizontal plane (positive: right).
float YawTo(const engine::Transform* cam, const Vector3& point) {
    Vector3 f = cam->forward();
    Vector3 d = point - cam->position();
    f.y = 0;
    d.y = 0;
    return Vector3::SignedAngle(f, d, Vector3::up);
}

}  // namespace

void BuildCombatStage() {
    if (!engine::Templates::Exists("_AssetManager")) RegisterDataTemplates();
    RegisterFoundationTemplates();
    if (!engine::Templates::Exists(kBallisticsTemplate)) RegisterProjectileTemplates();
    BuildCombatArena();
    engine::Instantiate(kBallisticsTemplate);
    engine::Instantiate(kVfxTemplate);
    drennvale::MixLevels::Instance();  // brings the sound-effect manager
    engine::GameObject::Create("Popups")->AddComponent<drennvale::UIPopupManagerGame>();
    // Default tuning, whatever the definition assets say, so runs compare.
    drennvale::Game::Current()->data = std::make_shared<drennvale::GameData>();
}

std::vector<std::string> RunCombatScenario(uint32_t seed) {
    std::vector<std::string> trace;
    drennvale::PlayerProfile::Reset();
    drennvale::PlayerProfile::gameSecurity.revives = 1;
    engine::Engine engine;
    engine::Random::InitState(seed);
    BuildCombatStage();
    Scenario s(trace);

    drennvale::Game* game = drennvale::Game::Current();
    game->vfxHealPrefab = engine::Templates::Find(kHealVfxTemplate);
    drennvale::CPlayer* player = drennvale::CPlayer::Instance();
    CPlayerController* controller = player->controller.get();
    drennvale::CPlayerHealth* health = game->player.get();
    drennvale::ShootBehaviour* shooter = player->shootBehaviour.get();
    drennvale::GUIFireBtn* fire = drennvale::GUIFireBtn::Instance();
    DummyReceiver* dummy = nullptr;
    for (DummyReceiver* d : engine.FindObjectsOfType<DummyReceiver>())
        if (!dummy || (d->transform()->position() - arena::kDummyNear).sqrMagnitude() < 0.01f) dummy = d;

    engine.Step(kDt);
    controller->SetPosition(arena::kStartFront, engine::Quaternion::identity);
    shooter->SetDefaultWeapon(drennvale::WeaponType::Ak47);
    drennvale::InteractiveWeapon* weapon = shooter->weapons.empty() ? nullptr : shooter->weapons[0].get();
    s.Log(std::string("armed with ") + (weapon ? weapon->label : std::string("nothing")) + ", hp " +
          std::to_string(health->hp()));

    // 1. The run to cover.
    s.StepUntil([&] { return controller->state() == CPlayerController::PlayerState::Covering; }, 600, "cover");
    char line[128];
    std::snprintf(line, sizeof line, "in cover at z=%.2f", controller->transform()->position().z);
    s.Log(line);

    // 2. Rise and drag until the crosshair sits on the dummy.
    fire->pressed = true;
    s.StepUntil([&] { return controller->state() == CPlayerController::PlayerState::Aiming; }, 10, "aim");
    s.Log(std::string("state ") + StateName(controller->state()));
    engine::Transform* cam = drennvale::ThirdPersonOrbitCam::Instance()->cam.get();
    const Vector3 aimPoint = dummy->transform()->position() + Vector3(0, 1.0f, 0);
    engine::Vector2 finger(500, 500);
    engine::InputScript::TouchBegin(kTouch, finger);
    engine.Step(kDt);
    int dragFrames = 0;
    s.StepUntil(
        [&] {
            const float yaw = YawTo(cam, aimPoint);
            const Vector3 toAim = Vector3::Normalize(aimPoint - cam->position());
            const float pitch = toAim.y - cam->forward().y;
            if (std::fabs(yaw) < 0.5f && std::fabs(pitch) < 0.01f) return true;
            finger += engine::Vector2(yaw > 0.5f ? 2.0f : (yaw < -0.5f ? -2.0f : 0.0f),
                                      pitch > 0.01f ? 2.0f : (pitch < -0.01f ? -2.0f : 0.0f));
            engine::InputScript::TouchMove(kTouch, finger, kDt);
            ++dragFrames;
            return false;
        },
        600, "drag");
    engine::InputScript::TouchEnd(kTouch);
    std::snprintf(line, sizeof line, "aimed at the dummy after %d drag frames", dragFrames);
    s.Log(line);

    // 3. Hold fire until the dummy has taken its hit points.
    s.StepUntil([&] { return DamageTaken(*dummy) >= kDummyHp; }, 1200, "kill");
    dummy->dead = true;
    std::snprintf(line, sizeof line, "dummy killed by %zu hits (%.0f damage), magazine %d",
                  dummy->hits.size(), DamageTaken(*dummy), weapon ? weapon->mag : -1);
    s.Log(line);
    fire->pressed = false;
    s.StepUntil([&] { return controller->state() == CPlayerController::PlayerState::Covering; }, 10, "duck");

    // 4. An enemy bullet from the dummy's place: harmless in cover, hurts while aiming.
    auto enemyShot = [&](drennvale::BulletType type, int damage) {
        const Vector3 from = dummy->transform()->position() + Vector3(0, 1.2f, 0);
        const Vector3 to = player->target->position();
        drennvale::PoolItem* item = drennvale::BallisticManager::Instance()->OnShowPoolItem(
            type, from, engine::Quaternion::LookRotation(to - from));
        if (auto* hazard = item ? item->GetComponent<drennvale::CHazardDamage>() : nullptr) {
            hazard->_hazardDamage = damage;
            hazard->enemyType = drennvale::EnemyType::Soldier;
            hazard->enemyTransform = dummy->transform();
        }
        // Straight at the player, whatever scatter the projectile drew.
        if (item) item->transform()->SetRotation(engine::Quaternion::LookRotation(to - from));
        return item ? item->GetComponent<drennvale::Bullet>() : nullptr;
    };
    for (bool aiming : {false, true}) {
        fire->pressed = aiming;
        engine.StepFrames(3, kDt);
        const int before = health->hp();
        drennvale::Bullet* shot = enemyShot(drennvale::BulletType::Bullet, 50);
        s.StepUntil([&] { return !shot->gameObject()->activeSelf(); }, 600, "enemy shot");
        std::snprintf(line, sizeof line, "enemy bullet while %s: hp %d -> %d", StateName(controller->state()), before,
                      health->hp());
        s.Log(line);
    }
    fire->pressed = false;

    // 5. A missile too strong to survive: death, then the revive popup 2 s later.
    drennvale::Bullet* missile = enemyShot(drennvale::BulletType::Missile, 5000);
    s.StepUntil([&] { return !missile->gameObject()->activeSelf(); }, 1200, "missile");
    s.Log(std::string("missile hit: hp ") + std::to_string(health->hp()) + (health->IsDead() ? ", dead" : ", alive"));
    drennvale::UIPopupManagerGame* popups = drennvale::UIPopupManagerGame::Instance();
    s.StepUntil([&] { return popups->IsShowing(drennvale::PopupType::Revive); }, 300, "revive popup");
    s.Log("revive popup asked for");
    return trace;
}

}  // namespace content
