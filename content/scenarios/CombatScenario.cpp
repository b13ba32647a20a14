/*
 * Plays a scripted fight in the combat arena, and prepares the same stage for a held-fire run that
 * a caller steps itself. Input is faked through the fire button's pressed flag and a scripted
 * touch; each phase steps the engine until a condition on the player, a projectile or the animator
 * holds, or a frame limit passes. The full run owns its engine and gathers stamped lines in a
 * trace. The held-fire pair works on the current engine, which must exist before the start call,
 * and stepping needs a start that succeeded. Profile and random state are global, so both runs
 * reset and seed them before building.
 */
#include "content/scenarios/CombatScenario.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <iterator>
#include <numeric>
#include <string>

#include "content/scenes/CombatArena.h"
#include "content/templates/DataTemplates.h"
#include "content/templates/DummyReceiver.h"
#include "content/templates/FoundationTemplates.h"
#include "content/templates/ProjectileTemplates.h"
#include "engine/animation/Animator.h"
#include "engine/graphics/Renderer.h"
#include "engine/input/InputScript.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/template/Templates.h"
#include "engine/world/Engine.h"
#include "engine/world/EngineFind.h"
#include "engine/world/GameObject.h"
#include "engine/world/Time.h"
#include "game/combat/AvatarCustomizations.h"
#include "game/combat/BallisticManager.h"
#include "game/combat/Bullet.h"
#include "game/combat/CPlayer.h"
#include "game/combat/CPlayerController.h"
#include "game/combat/CPlayerHealth.h"
#include "game/combat/CPlayerShield.h"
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

// A power of two, so clip times add up exactly: a reload of 1 s takes 64 frames, not 61.
constexpr float kDt = 1.0f / 64.0f;
// Compared with the summed damage of the recorded hits: the scenario itself decides when the dummy
// counts as killed.
constexpr float kDummyHp = 100.0f;
// The begin, move and end calls of a drag must share this id to count as one finger.
constexpr int kTouch = 7;

// A state other than the three named ones reads as Death, so a new enum value would be traced as
// Death until it gets a case here.
const char* StateName(CPlayerController::PlayerState state) {
    switch (state) {
        case CPlayerController::PlayerState::Running: return "Running";
        case CPlayerController::PlayerState::Covering: return "Covering";
        case CPlayerController::PlayerState::Aiming: return "Aiming";
        default: return "Death";
    }
}

// Keeps a reference to the caller's trace, which must outlive it.
class Scenario {
public:
    explicit Scenario(std::vector<std::string>& trace) : m_Trace(trace) {}

    // Stamps with game time, not wall time, so traces of equal seeds can be compared. Three
    // decimals keep neighbouring frames apart: one and two frames after zero print 0.016 and
    // 0.031.
    void Log(const std::string& what) {
        char stamp[32];
        std::snprintf(stamp, sizeof stamp, "t=%.3f ", engine::Time::time());
        m_Trace.push_back(stamp + what);
    }

    // Steps until `done` holds or `maxFrames` pass; false on the time-out (logged).
    bool StepUntil(const std::function<bool()>& done, int maxFrames, const char* what) {
        // The condition is tested before each step, so one that already holds costs no frame. With
        // maxFrames 10 it can be called 11 times for 10 steps, which matters for a condition with
        // side effects such as the drag's.
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            engine::Engine::Current().Step(kDt);
        }
        // The loop's last step may have met the condition; without this test that would be logged
        // as a time-out.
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
    // Both heights are dropped so that a point above or below the camera adds nothing to the
    // angle: with forward (0, 0, 1) and an offset of (1, 5, 1), the flattened offset (1, 0, 1)
    // gives 45 degrees.
    Vector3 f = cam->forward();
    Vector3 d = point - cam->position();
    f.y = 0;
    d.y = 0;
    return Vector3::SignedAngle(f, d, Vector3::up);
}

// Also false when there is no shield or when a parent of the bubble is inactive.
bool BubbleShown(const drennvale::CPlayerShield* shield) { return shield && shield->gameObject()->activeInHierarchy(); }

// A missing shield or material reads as 0, so the trace line can be printed either way.
float Brightness(const drennvale::CPlayerShield* shield) {
    return shield && shield->mat ? shield->mat->GetFloat(shield->brightnessId) : 0.0f;
}

// What a spent projectile's path test met last.
std::string HitName(const drennvale::Bullet* shot) {
    const engine::Collider* collider = shot ? shot->hit.collider.get() : nullptr;
    return collider ? collider->gameObject()->name() : std::string("nothing");
}

// The shown models by slot kind: "Armor model_armor_vest on Spine1Pivot (1 renderer)", ...
std::string DressedParts(const drennvale::AvatarCustomizations& avatar) {
    std::string parts;
    for (const auto& [kind, models] : avatar.items)
        for (const auto& [key, model] : models) {
            const engine::GameObject* shown = model.get();
            if (!shown || !shown->activeSelf()) continue;
            const size_t renderers = shown->GetComponentsInChildren<engine::Renderer>(true).size();
            const engine::Transform* pivot = shown->transform()->parent();
            if (!parts.empty()) parts += ", ";
            parts += drennvale::ToString(kind) + " " + shown->name() + " on " + (pivot ? pivot->name() : "?") + " (" +
                     std::to_string(renderers) + (renderers == 1 ? " renderer)" : " renderers)");
        }
    return parts.empty() ? "nothing" : parts;
}

// Drags from the middle of the screen until the crosshair sits on the point; the number of drag frames.
int DragCrosshairOnto(Scenario& s, const Vector3& aimPoint, bool& aimed) {
    engine::Engine& engine = engine::Engine::Current();
    engine::Transform* cam = drennvale::ThirdPersonOrbitCam::Instance()->cam.get();
    engine::Vector2 finger(500, 500);
    engine::InputScript::TouchBegin(kTouch, finger);
    engine.Step(kDt);
    int dragFrames = 0;
    // The condition also steers: while the crosshair is off, it moves the finger and returns
    // false, and the step that follows lets the camera react before the next measurement.
    aimed = s.StepUntil(
        [&] {
            const float yaw = YawTo(cam, aimPoint);
            const Vector3 toAim = Vector3::Normalize(aimPoint - cam->position());
            // A difference of the heights of two unit vectors, not an angle: near the horizon the
            // 0.01 tolerance is about 0.57 degrees, close to the 0.5 degrees allowed for yaw.
            const float pitch = toAim.y - cam->forward().y;
            if (std::fabs(yaw) < 0.5f && std::fabs(pitch) < 0.01f) return true;
            // Each axis moves 2 units per frame or rests once within its tolerance, so the drag
            // corrects an overshoot by reversing. At yaw 3 and pitch 0.005 only the horizontal
            // part moves, by +2.
            finger += engine::Vector2(yaw > 0.5f ? 2.0f : (yaw < -0.5f ? -2.0f : 0.0f),
                                      pitch > 0.01f ? 2.0f : (pitch < -0.01f ? -2.0f : 0.0f));
            engine::InputScript::TouchMove(kTouch, finger, kDt);
            ++dragFrames;
            return false;
        },
        600, "drag");
    // Lifted after a time-out too, so no finger stays down in the phases that follow.
    engine::InputScript::TouchEnd(kTouch);
    return dragFrames;
}

}  // namespace

// Templates are registered before the objects made from them are instantiated. The existence tests
// skip the data and projectile sets when an earlier build has registered them. The game object
// comes with the arena, so its data can be replaced only after that.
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

// Replaces the whole inventory instead of adding to it. Must run before the avatar loads its
// equipped items and before the equipped weapon is asked for, since both depend on the profile.
void GiveSampleLoadout() {
    using drennvale::EquipType;
    using drennvale::PlayerProfile;
    struct Owned {
        EquipType type;
        const char* id;
    };
    // The order matters: an entry's position is the index of the slot it is equipped in.
    constexpr Owned kKit[] = {{EquipType::Weapon, "weapon_ak47"},
                              {EquipType::Armor, "armor_vest"},
                              {EquipType::Helmet, "helmet_combat"},
                              {EquipType::BackPack, "backpack_tactical"},
                              {EquipType::Tech, "tech_blade"}};
    PlayerProfile::items.clear();
    // Empties the slots but keeps their number, which the loop below relies on as its limit.
    PlayerProfile::equippedItems.assign(PlayerProfile::equippedItems.size(), {});
    for (size_t slot = 0; slot < std::size(kKit); ++slot) {
        const std::string instance = std::string("kit-") + kKit[slot].id;
        PlayerProfile::items.push_back({kKit[slot].type, 0, 0, kKit[slot].id, instance, false});
        // Slots refer to an item by its instance id, not its definition id, so the weapon's slot
        // holds "kit-weapon_ak47". An entry beyond the last slot would be owned but not equipped.
        if (slot < PlayerProfile::equippedItems.size()) PlayerProfile::equippedItems[slot] = instance;
    }
    PlayerProfile::loaded = true;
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

// Works on the current engine. The seed is set before the stage is built, so random draws made
// while building follow it too.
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
    // Takes the first dummy found, then lets one within 0.1 of the near position replace it (0.01
    // is the squared distance). The pointer stays null only if the arena has no dummy.
    for (DummyReceiver* d : engine.FindObjectsOfType<DummyReceiver>())
        if (!a.dummy || (d->transform()->position() - arena::kDummyNear).sqrMagnitude() < 0.01f) a.dummy = d;

    engine.Step(kDt);
    a.controller->SetPosition(arena::kStartFront, engine::Quaternion::identity);
    a.shooter->SetDefaultWeapon(drennvale::WeaponType::Ak47);
    // Null when arming gave no weapon; the caller has to check before using it.
    a.weapon = a.shooter->weapons.empty() ? nullptr : a.shooter->weapons[0].get();
    return a;
}

// No input is scripted here: the controller brings the player to cover as frames pass. The limit
// of 600 frames is 9.375 s.
bool RunToCover(Scenario& s, const Armed& a) {
    return s.StepUntil([&] { return a.controller->state() == CPlayerController::PlayerState::Covering; }, 600, "cover");
}

// Rises with fire held and drags until the crosshair sits on the dummy.
bool AimAtDummy(Scenario& s, const Armed& a) {
    // Stays pressed on return, whether or not the aim succeeded, so the caller decides when to
    // release it.
    a.fire->pressed = true;
    if (!s.StepUntil([&] { return a.controller->state() == CPlayerController::PlayerState::Aiming; }, 10, "aim"))
        return false;
    bool aimed = false;
    DragCrosshairOnto(s, a.dummy->transform()->position() + Vector3(0, 1.0f, 0), aimed);
    return aimed;
}

}  // namespace

// The output is filled before the run to cover, so its pointers are set even when this returns
// false, and the dummy or weapon among them may then be null.
bool StartHeldFire(uint32_t seed, HeldFire& out, int expectedHits) {
    drennvale::PlayerProfile::Reset();
    std::vector<std::string> trace;
    Scenario s(trace);
    const Armed a = BuildAndArm(seed);
    out = HeldFire{a.controller, a.health, a.weapon, a.shooter, a.fire, a.dummy};
    // The order of the tests matters: the pointers are checked before the phases that use them,
    // and the aim is tried only once the player is in cover.
    const bool ready = a.dummy && a.weapon && RunToCover(s, a) && AimAtDummy(s, a);
    if (!ready) {
        // The local trace holds only time-outs here, so it is shown just when the start fails.
        for (const std::string& line : trace) engine::Log::Error("held fire: ", line);
        return false;
    }
    const drennvale::ThirdPersonOrbitCam* cam = drennvale::ThirdPersonOrbitCam::Instance();
    // Remembered so that each burst after a reload can start from the same aim.
    out.aimH = cam->angleH;
    out.aimV = cam->angleV;
    a.weapon->infiniteBullets = true;
    // Room is made up front so that recording up to the expected number of hits need not
    // reallocate during the stepped frames. A negative count is raised to 0, as converting it to
    // size_t would ask for an enormous size.
    a.dummy->hits.reserve(static_cast<size_t>(std::max(expectedHits, 0)));
    return true;
}

// Advances one frame, with the button set beforehand: released on an empty magazine, pressed again
// once it is full. A partly filled magazine leaves the button as it is, so firing goes on down to
// 0 and a reload is not cut short.
void StepHeldFire(HeldFire& run) {
    constexpr int kReloadFrames = 150;
    if (run.weapon->mag == 0) run.fire->pressed = false;
    if (!run.fire->pressed && run.weapon->mag >= run.weapon->finalMagSize) {
        run.fire->pressed = true;
        drennvale::ThirdPersonOrbitCam* cam = drennvale::ThirdPersonOrbitCam::Instance();
        // The camera is put back on the saved angles before the burst's first frame, so drift from
        // the previous burst does not add up.
        cam->SetH(run.aimH);
        cam->SetV(run.aimV);
    }
    run.releasedFrames = run.fire->pressed ? 0 : run.releasedFrames + 1;
    // Ends a reload that takes too long: the 151st released frame in a row, about 2.4 s, finishes
    // it directly. The count restarts, so another attempt waits as long again.
    if (run.releasedFrames > kReloadFrames) {
        run.shooter->EndReloadWeapon();
        run.releasedFrames = 0;
    }
    engine::Engine::Current().Step(kDt);
}

// The engine is local, and the phases step it as the current one. Later phases build on earlier
// ones: the shield must still be up for the first bullet and down for those of step 7.
std::vector<std::string> RunCombatScenario(uint32_t seed) {
    std::vector<std::string> trace;
    drennvale::PlayerProfile::Reset();
    drennvale::PlayerProfile::gameSecurity.revives = 1;
    engine::Engine engine;
    engine::Random::InitState(seed);
    BuildCombatStage();
    GiveSampleLoadout();
    Scenario s(trace);

    drennvale::Game* game = drennvale::Game::Current();
    game->vfxHealPrefab = engine::Templates::Find(kHealVfxTemplate);
    drennvale::CPlayer* player = drennvale::CPlayer::Instance();
    CPlayerController* controller = player->controller.get();
    drennvale::CPlayerHealth* health = game->player.get();
    drennvale::ShootBehaviour* shooter = player->shootBehaviour.get();
    engine::Animator* animator = shooter->GetComponent<engine::Animator>();
    drennvale::GUIFireBtn* fire = drennvale::GUIFireBtn::Instance();
    drennvale::CPlayerShield* shield = health->shieldGO.get();
    DummyReceiver* dummy = nullptr;
    for (DummyReceiver* d : engine.FindObjectsOfType<DummyReceiver>())
        if (!dummy || (d->transform()->position() - arena::kDummyNear).sqrMagnitude() < 0.01f) dummy = d;
    char line[192];

    // 0. The start of a run: dressed in the equipped items, armed with the equipped weapon, revived with a
    // shield, then placed.
    engine.Step(kDt);
    if (auto* avatar = player->GetComponent<drennvale::AvatarCustomizations>()) {
        avatar->LoadEquipped();
        s.Log("dressed: " + DressedParts(*avatar));
    }
    shooter->SetDefaultWeapon(drennvale::PlayerProfile::GetEquipedWeapon());
    health->Revive();
    controller->SetPosition(arena::kStartFront, engine::Quaternion::identity);
    drennvale::InteractiveWeapon* weapon = shooter->weapons.empty() ? nullptr : shooter->weapons[0].get();
    std::snprintf(line, sizeof line, "armed with %s, magazine %d/%d, hp %d", weapon ? weapon->label.c_str() : "nothing",
                  weapon ? weapon->mag : 0, weapon ? weapon->finalMagSize : 0, health->hp());
    s.Log(line);
    // Taken in the same frame as the revive, so the duration logged in step 6 covers the shield's
    // whole life, including the run, the fight and the reload.
    const float shieldFrom = engine::Time::time();
    s.Log(std::string("shield up: bubble ") + (BubbleShown(shield) ? "shown" : "not shown"));

    // 1. The run to cover.
    s.StepUntil([&] { return controller->state() == CPlayerController::PlayerState::Covering; }, 600, "cover");
    std::snprintf(line, sizeof line, "in cover at z=%.2f", controller->transform()->position().z);
    s.Log(line);

    // An enemy projectile from the dummy's place at a point of the player, straight, whatever scatter it
    // drew.
    auto enemyShot = [&](drennvale::BulletType type, int damage, const Vector3& to) {
        const Vector3 from = dummy->transform()->position() + Vector3(0, 1.2f, 0);
        drennvale::PoolItem* item = drennvale::BallisticManager::Instance()->OnShowPoolItem(
            type, from, engine::Quaternion::LookRotation(to - from));
        // The pooled projectile gets its damage and its shooter here, before the first step moves
        // it.
        if (auto* hazard = item ? item->GetComponent<drennvale::CHazardDamage>() : nullptr) {
            hazard->_hazardDamage = damage;
            hazard->enemyType = drennvale::EnemyType::Soldier;
            hazard->enemyTransform = dummy->transform();
        }
        // Set again after the pool has shown the item, because showing it may have turned it by
        // its scatter.
        if (item) item->transform()->SetRotation(engine::Quaternion::LookRotation(to - from));
        drennvale::Bullet* shot = item ? item->GetComponent<drennvale::Bullet>() : nullptr;
        if (shot) shot->hit = {};  // a pooled projectile keeps its last flight's hit
        return shot;
    };
    auto flyOut = [&](drennvale::Bullet* shot) {
        // A projectile's flight is over when its object goes inactive. A null shot is skipped
        // without a step.
        if (shot) s.StepUntil([&] { return !shot->gameObject()->activeSelf(); }, 600, "enemy shot");
    };
    const engine::Transform* aimPointOfEnemies = player->target.get();

    // 2. Rise: a bullet at the aiming player while the shield is up is absorbed, and the bubble blinks.
    fire->pressed = true;
    s.StepUntil([&] { return controller->state() == CPlayerController::PlayerState::Aiming; }, 10, "aim");
    s.Log(std::string("state ") + StateName(controller->state()));
    {
        const int before = health->hp();
        drennvale::Bullet* shot = enemyShot(drennvale::BulletType::Bullet, 50, aimPointOfEnemies->position());
        // Read before the flight as the resting value; the second reading follows in the frame the
        // bullet ends, while the blink is at its start.
        const float rest = Brightness(shield);
        flyOut(shot);
        const float blink = Brightness(shield);
        // The division is cut to whole frames, so one more is added to get past the blink's end: a
        // blink of 0.2 s would be 12.8 frames, cut to 12, and 13 are stepped.
        engine.StepFrames(static_cast<int>(drennvale::CPlayerHealth::kBlinkTime / kDt) + 1, kDt);
        std::snprintf(line, sizeof line,
                      "enemy bullet while %s and shielded hit %s: hp %d -> %d, bubble brightness %.2f -> %.2f -> %.2f",
                      StateName(controller->state()), HitName(shot).c_str(), before, health->hp(), rest, blink,
                      Brightness(shield));
        s.Log(line);
    }

    // 3. Drag until the crosshair sits on the dummy.
    bool aimed = false;
    // Fire has been held since step 2, so hits landed during this drag already count towards the
    // kill.
    const int dragFrames = DragCrosshairOnto(s, dummy->transform()->position() + Vector3(0, 1.0f, 0), aimed);
    std::snprintf(line, sizeof line, "aimed at the dummy after %d drag frames", dragFrames);
    s.Log(line);

    // 4. Hold fire until the dummy has taken its hit points.
    s.StepUntil([&] { return DamageTaken(*dummy) >= kDummyHp; }, 1200, "kill");
    dummy->dead = true;
    std::snprintf(line, sizeof line, "dummy killed by %zu hits (%.0f damage), magazine %d", dummy->hits.size(),
                  DamageTaken(*dummy), weapon ? weapon->mag : -1);
    s.Log(line);

    // 5. Ducked again with a partly spent magazine: the rifle reloads by itself, and the reload animation's
    // end fills the magazine.
    fire->pressed = false;
    if (weapon) {
        // The start has to be awaited first. The flag is still down when fire is released, so
        // waiting only for it to drop would end at once and log a reload of 0 s.
        s.StepUntil([&] { return animator->GetBool(drennvale::ShootBehaviour::reloadBool); }, 60, "reload start");
        const float started = engine::Time::time();
        std::snprintf(line, sizeof line, "reload started: magazine %d/%d, reload speed %.2f", weapon->mag,
                      weapon->finalMagSize, weapon->ReloadSpeed());
        s.Log(line);
        s.StepUntil([&] { return !animator->GetBool(drennvale::ShootBehaviour::reloadBool); }, 600, "reload end");
        std::snprintf(line, sizeof line, "reload done after %.3f s: magazine %d/%d", engine::Time::time() - started,
                      weapon->mag, weapon->finalMagSize);
        s.Log(line);
    }

    // 6. The revive shield ends: the bubble hides.
    s.StepUntil([&] { return !health->shieldEnabled; }, 900, "shield end");
    std::snprintf(line, sizeof line, "shield down after %.2f s: bubble %s", engine::Time::time() - shieldFrom,
                  BubbleShown(shield) ? "shown" : "hidden");
    s.Log(line);

    // 7. Enemy bullets at the player's body: the cover stops one while ducked; one hurts while aiming.
    for (bool aiming : {false, true}) {
        // Ducked comes first, then aiming; the fire button alone switches between the two.
        fire->pressed = aiming;
        // Gives the controller three frames to change state before the target point is read and
        // the shot leaves.
        engine.StepFrames(3, kDt);
        const int before = health->hp();
        // Ducked, the shot goes at the body behind the cover; standing, at the enemies' aim point.
        const Vector3 at =
            aiming ? aimPointOfEnemies->position() : controller->transform()->position() + Vector3(0, 0.8f, 0);
        drennvale::Bullet* shot = enemyShot(drennvale::BulletType::Bullet, 50, at);
        flyOut(shot);
        std::snprintf(line, sizeof line, "enemy bullet while %s hit %s: hp %d -> %d", StateName(controller->state()),
                      HitName(shot).c_str(), before, health->hp());
        s.Log(line);
    }
    fire->pressed = false;

    // 8. A missile too strong to survive: death, then the revive popup 2 s later.
    drennvale::Bullet* missile = enemyShot(drennvale::BulletType::Missile, 5000, aimPointOfEnemies->position());
    // Waits up to 1200 frames, 18.75 s, twice what the bullets get.
    s.StepUntil([&] { return !missile->gameObject()->activeSelf(); }, 1200, "missile");
    s.Log(std::string("missile hit: hp ") + std::to_string(health->hp()) + (health->IsDead() ? ", dead" : ", alive"));
    drennvale::UIPopupManagerGame* popups = drennvale::UIPopupManagerGame::Instance();
    // The limit of 300 frames, about 4.7 s, leaves room beyond the popup's 2 s delay.
    s.StepUntil([&] { return popups->IsShowing(drennvale::PopupType::Revive); }, 300, "revive popup");
    s.Log("revive popup asked for");
    return trace;
}

}  // namespace content
