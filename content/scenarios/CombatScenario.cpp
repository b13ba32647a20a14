#include "content/scenarios/CombatScenario.h"

#include <algorithm>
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
#include "game/core/sound/MusicManager.h"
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
    // Its tracks are read from disk: now, not on the frame that first plays one (the player's death).
    drennvale::MusicManager::Instance();
    engine::GameObject::Create("Popups")->AddComponent<drennvale::UIPopupManagerGame>();
    // Default tuning, whatever the definition assets say, so runs compare.
    drennvale::Game::Current()->data = std::make_shared<drennvale::GameData>();
}

namespace {

// The stage built and the player armed at the front start, one frame stepped.
struct Armed {
    drennvale::CPlayer* player = nullptr;
    CPlayerController* controller = nullptr;
    drennvale::CPlayerHealth* health = nullptr;
    drennvale::ShootBehaviour* shooter = nullptr;
    drennvale::GUIFireBtn* fire = nullptr;
    drennvale::InteractiveWeapon* weapon = nullptr;
    DummyReceiver* dummy = nullptr;
};

Armed BuildAndArm(uint32_t seed) {
    engine::Engine& engine = engine::Engine::Current();
    engine::Random::InitState(seed);
    BuildCombatStage();
    Armed a;
    drennvale::Game* game = drennvale::Game::Current();
    game->vfxHealPrefab = engine::Templates::Find(kHealVfxTemplate);
    a.player = drennvale::CPlayer::Instance();
    a.controller = a.player->controller.get();
    a.health = game->player.get();
    a.shooter = a.player->shootBehaviour.get();
    a.fire = drennvale::GUIFireBtn::Instance();
    for (DummyReceiver* d : engine.FindObjectsOfType<DummyReceiver>())
        if (!a.dummy || (d->transform()->position() - arena::kDummyNear).sqrMagnitude() < 0.01f) a.dummy = d;

    engine.Step(kDt);
    a.controller->SetPosition(arena::kStartFront, engine::Quaternion::identity);
    a.shooter->SetDefaultWeapon(drennvale::WeaponType::Ak47);
    a.weapon = a.shooter->weapons.empty() ? nullptr : a.shooter->weapons[0].get();
    return a;
}

bool RunToCover(Scenario& s, const Armed& a) {
    return s.StepUntil([&] { return a.controller->state() == CPlayerController::PlayerState::Covering; }, 600,
                       "cover");
}

// Rises with fire held and drags until the crosshair sits on the dummy; the number of drag frames, or -1.
int AimAtDummy(Scenario& s, const Armed& a) {
    engine::Engine& engine = engine::Engine::Current();
    a.fire->pressed = true;
    if (!s.StepUntil([&] { return a.controller->state() == CPlayerController::PlayerState::Aiming; }, 10, "aim"))
        return -1;
    s.Log(std::string("state ") + StateName(a.controller->state()));
    engine::Transform* cam = drennvale::ThirdPersonOrbitCam::Instance()->cam.get();
    const Vector3 aimPoint = a.dummy->transform()->position() + Vector3(0, 1.0f, 0);
    engine::Vector2 finger(500, 500);
    engine::InputScript::TouchBegin(kTouch, finger);
    engine.Step(kDt);
    int dragFrames = 0;
    const bool aimed = s.StepUntil(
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
    return aimed ? dragFrames : -1;
}

}  // namespace

bool StartHeldFire(uint32_t seed, HeldFire& out, int expectedHits) {
    drennvale::PlayerProfile::Reset();
    std::vector<std::string> trace;
    Scenario s(trace);
    const Armed a = BuildAndArm(seed);
    out = HeldFire{a.controller, a.health, a.weapon, a.shooter, a.fire, a.dummy};
    const bool ready = a.dummy && a.weapon && RunToCover(s, a) && AimAtDummy(s, a) >= 0;
    if (!ready) {
        for (const std::string& line : trace) engine::Log::Error("held fire: ", line);
        return false;
    }
    const drennvale::ThirdPersonOrbitCam* cam = drennvale::ThirdPersonOrbitCam::Instance();
    out.aimH = cam->angleH;
    out.aimV = cam->angleV;
    a.weapon->infiniteBullets = true;
    a.dummy->hits.reserve(static_cast<size_t>(std::max(expectedHits, 0)));
    return true;
}

void StepHeldFire(HeldFire& run) {
    constexpr int kReloadFrames = 150;
    if (run.weapon->mag == 0) run.fire->pressed = false;
    if (!run.fire->pressed && run.weapon->mag >= run.weapon->finalMagSize) {
        run.fire->pressed = true;
        drennvale::ThirdPersonOrbitCam* cam = drennvale::ThirdPersonOrbitCam::Instance();
        cam->SetH(run.aimH);
        cam->SetV(run.aimV);
    }
    run.releasedFrames = run.fire->pressed ? 0 : run.releasedFrames + 1;
    if (run.releasedFrames > kReloadFrames) {
        run.shooter->EndReloadWeapon();
        run.releasedFrames = 0;
    }
    engine::Engine::Current().Step(kDt);
}

std::vector<std::string> RunCombatScenario(uint32_t seed) {
    std::vector<std::string> trace;
    drennvale::PlayerProfile::Reset();
    drennvale::PlayerProfile::gameSecurity.revives = 1;
    engine::Engine engine;
    Scenario s(trace);
    const Armed a = BuildAndArm(seed);
    drennvale::CPlayer* player = a.player;
    CPlayerController* controller = a.controller;
    drennvale::CPlayerHealth* health = a.health;
    drennvale::GUIFireBtn* fire = a.fire;
    drennvale::InteractiveWeapon* weapon = a.weapon;
    DummyReceiver* dummy = a.dummy;
    s.Log(std::string("armed with ") + (weapon ? weapon->label : std::string("nothing")) + ", hp " +
          std::to_string(health->hp()));

    // 1. The run to cover.
    RunToCover(s, a);
    char line[128];
    std::snprintf(line, sizeof line, "in cover at z=%.2f", controller->transform()->position().z);
    s.Log(line);

    // 2. Rise and drag until the crosshair sits on the dummy.
    const int dragFrames = AimAtDummy(s, a);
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
