#include "content/scenarios/StageScenario.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "content/scenes/StageScene.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/world/Engine.h"
#include "engine/world/EngineFind.h"
#include "engine/world/GameObject.h"
#include "engine/world/Time.h"
#include "engine/world/Transform.h"
#include "game/combat/CPlayer.h"
#include "game/combat/CPlayerController.h"
#include "game/combat/CPlayerHealth.h"
#include "game/combat/InteractiveWeapon.h"
#include "game/combat/ShootBehaviour.h"
#include "game/combat/ThirdPersonOrbitCam.h"
#include "game/core/effects/ImageFade.h"
#include "game/core/utilities/Const.h"
#include "game/data/PlayerProfile.h"
#include "game/enemies/CEnemyHealth.h"
#include "game/stage/AbilityData.h"
#include "game/stage/DropManager.h"
#include "game/stage/EnemiesManager.h"
#include "game/stage/Game.h"
#include "game/stage/GameProgress.h"
#include "game/stage/StageManager.h"
#include "game/stage/hud/GUIFireBtn.h"
#include "game/stage/hud/UIButtonAbility.h"
#include "game/stage/hud/UIPopupLevelUp.h"
#include "game/stage/hud/UIStageClear.h"
#include "game/stage/hud/UIXPAndLevelBar.h"

namespace content {
namespace {

using engine::Vector3;

constexpr float kDt = 1.0f / 64.0f;
constexpr int kMaxFrames = 64 * 240;  // four minutes of play
constexpr int kReloadFrames = 150;
const Vector3 kAimHeight{0.0f, 1.0f, 0.0f};

class Trace {
public:
    explicit Trace(std::vector<std::string>& lines) : m_Lines(lines) {}
    void Log(const std::string& what) {
        char stamp[32];
        std::snprintf(stamp, sizeof stamp, "t=%.3f ", engine::Time::time());
        m_Lines.push_back(stamp + what);
    }

private:
    std::vector<std::string>& m_Lines;
};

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

int Alive(const drennvale::EnemiesManager& enemies) {
    int count = 0;
    enemies.ForEachAlive([&](drennvale::CEnemyHealth* enemy) { count += enemy->dead ? 0 : 1; });
    return count;
}

// A level-up's ability choice, once its buttons take taps: the scripted player takes the first offer.
void ChooseAbility(Trace& trace) {
    auto* choice = engine::Engine::Current().FindObjectOfType<drennvale::UIPopupLevelUp>();
    if (!choice || choice->btns.empty()) return;
    drennvale::UIButtonAbility* first = choice->btns.front().get();
    if (!first || !first->ability || !first->btn) return;
    if (engine::Time::unscaledTime() - first->setupTime < drennvale::UIButtonAbility::kTapGuard) return;
    trace.Log("ability chosen: " + first->ability->abilityName);
    first->btn->Click();
}

}  // namespace

std::vector<std::string> RunStageScenario(uint32_t seed) {
    std::vector<std::string> lines;
    Trace trace(lines);
    drennvale::PlayerProfile::Reset();
    drennvale::GameProgress::Reset();
    drennvale::CEnemyHealth::ResetStatics();
    drennvale::PlayerProfile::gameSecurity.revives = 1;
    engine::Engine engine;
    engine::Random::InitState(seed);
    RegisterStageScene();
    engine::SceneManager::LoadScene(std::string(kStageScene));
    engine.Step(kDt);  // the scene is built at the end of this frame
    engine.Step(kDt);  // the stage manager starts, one frame later the offline run begins
    engine.Step(kDt);

    drennvale::StageManager* stages = drennvale::StageManager::Instance();
    drennvale::Game* game = drennvale::Game::Current();
    drennvale::EnemiesManager* enemies = drennvale::EnemiesManager::Instance();
    drennvale::CPlayer* player = drennvale::CPlayer::Instance();
    drennvale::GUIFireBtn* fire = drennvale::GUIFireBtn::Instance();
    if (!stages || !game || !enemies || !player || !fire) {
        trace.Log("the stage scene is incomplete");
        return lines;
    }
    drennvale::CPlayerController* controller = player->controller.get();
    drennvale::ShootBehaviour* shooter = player->shootBehaviour.get();
    drennvale::CPlayerHealth* health = game->player.get();
    char line[192];
    std::snprintf(line, sizeof line, "stage %d of %zu loaded, layout %d: %d enemies to defeat, %.2f xp each",
                  stages->currentStage + 1, stages->stages.size(), stages->randomStageIndex(), game->EnemyCount,
                  game->XpPerEnemy());
    trace.Log(line);

    const int firstStage = stages->currentStage;
    int lastAlive = 0;
    int lastKills = drennvale::GameProgress::kills;
    int releasedFrames = 0;
    bool covered = false;
    bool cleared = false;
    bool fading = false;
    bool collected = false;
    int level = 0;
    for (int frame = 0; frame < kMaxFrames; ++frame) {
        if (!covered && controller->state() == drennvale::CPlayerController::PlayerState::Covering) {
            covered = true;
            trace.Log("the player is in cover");
        }
        drennvale::InteractiveWeapon* weapon = shooter->weapons.empty() ? nullptr : shooter->weapons[0].get();
        const drennvale::ThirdPersonOrbitCam* orbit = drennvale::ThirdPersonOrbitCam::Instance();
        const Vector3 eye = orbit && orbit->cam ? orbit->cam->position() : controller->transform()->position();
        bool visible = false;
        drennvale::CEnemyHealth* target = Nearest(*enemies, controller->transform()->position(), eye, visible);
        if (covered && !cleared && weapon) {
            // Up to shoot with a full magazine, at whoever is in sight once risen; down to reload.
            if (weapon->mag == 0 || !target)
                fire->pressed = false;
            else if (!fire->pressed && weapon->mag >= weapon->finalMagSize)
                fire->pressed = true;
            if (fire->pressed && target) AimAt(AimPoint(*target));
            releasedFrames = fire->pressed ? 0 : releasedFrames + 1;
            if (weapon->mag < weapon->finalMagSize && releasedFrames > kReloadFrames) {
                shooter->EndReloadWeapon();
                releasedFrames = 0;
            }
        }
        ChooseAbility(trace);
        engine.Step(kDt);

        const int alive = Alive(*enemies);
        if (alive > lastAlive) {
            std::snprintf(line, sizeof line, "%d enem%s in the stage", alive, alive == 1 ? "y" : "ies");
            trace.Log(line);
        }
        lastAlive = alive;
        if (drennvale::GameProgress::kills > lastKills) {
            lastKills = drennvale::GameProgress::kills;
            std::snprintf(line, sizeof line, "enemy down: %d killed, %d to defeat, run xp %.1f", lastKills,
                          game->EnemyCount, game->xp());
            trace.Log(line);
        }
        if (!cleared && game->stageCleared()) {
            cleared = true;
            fire->pressed = false;
            const drennvale::UIStageClear* banner = drennvale::UIStageClear::Instance();
            trace.Log(std::string("banner \"") + (banner && banner->stageText ? banner->stageText->text() : "") + "\"" +
                      (banner && banner->showPerfect ? " with the perfect mark" : ""));
        }
        // After the clear the experience drops fly to the player and fill the run's level.
        const drennvale::DropManager* drops = drennvale::DropManager::Instance();
        if (cleared && !collected && drops && !drops->alive.empty() &&
            drops->CountActive(drennvale::DropType::xp) == 0) {
            collected = true;
            std::snprintf(line, sizeof line, "the drops are collected: run xp %.1f", game->xp());
            trace.Log(line);
        }
        if (const drennvale::UIXPAndLevelBar* bar = drennvale::UIXPAndLevelBar::Instance();
            bar && bar->levelId() > level) {
            level = bar->levelId();
            trace.Log("run level " + std::to_string(level + 1));
        }
        const drennvale::ImageFade* fade = drennvale::ImageFade::Instance();
        if (cleared && !fading && fade && fade->fading) {
            fading = true;
            trace.Log("the screen fades");
        }
        if (health->IsDead()) {
            trace.Log("the player died");
            return lines;
        }
        if (stages->currentStage != firstStage) {
            std::snprintf(line, sizeof line, "stage %d loaded, layout %d: %d enemies to defeat",
                          stages->currentStage + 1, stages->randomStageIndex(), game->EnemyCount);
            trace.Log(line);
            return lines;
        }
    }
    trace.Log("timed out before the stage was cleared");
    return lines;
}

}  // namespace content
