/*
 * Lets the arena's enemies fight a scripted player for a minute and reports what each one did,
 * then kills those left and reports the counters and the captured log. The player alternates
 * between cover and standing through the fire button. After each step the growth of the game's hit
 * counter is shared out among the enemy kinds, first by spent projectiles, then by the hit
 * indicator. Weapon use and movement are sampled in the same loop. Kill counter, profile and enemy
 * statics outlive an engine, so they are reset before the run.
 */
#include "content/scenarios/EnemyScenario.h"

#include <cstdio>
#include <map>
#include <set>
#include <string>

#include "content/scenes/CombatArena.h"
#include "content/scenes/EnemyArena.h"
#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/world/Engine.h"
#include "engine/world/GameObject.h"
#include "engine/world/Time.h"
#include "engine/world/Transform.h"
#include "game/combat/Bullet.h"
#include "game/combat/CPlayer.h"
#include "game/combat/CPlayerController.h"
#include "game/combat/CPlayerHealth.h"
#include "game/data/PlayerProfile.h"
#include "game/enemies/CEnemy.h"
#include "game/enemies/CEnemyHealth.h"
#include "game/enemies/CHazardDamage.h"
#include "game/enemies/IEnemyShooting.h"
#include "game/stage/Game.h"
#include "game/stage/GameProgress.h"
#include "game/stage/hud/GUIFireBtn.h"
#include "game/stage/hud/GUIHitIndicator.h"

namespace content {
namespace {

using drennvale::CEnemyHealth;
using drennvale::EnemyType;
using engine::Vector3;

constexpr float kDt = 1.0f / 64.0f;
// 60 s at 64 frames a second, which is 15 rounds of cover and standing.
constexpr int kFightFrames = 60 * 64;
constexpr int kCoverFrames = 64;  // 1 s in cover, then 3 s up
constexpr int kPlayerHp = 1000000;

// What one enemy did during the fight.
struct Record {
    EnemyType type = EnemyType::None;
    // Looked up anew on each use: it reads null once the enemy is gone, and the record then keeps
    // its last values.
    engine::Ref<CEnemyHealth> health;
    std::vector<bool> busy;  // per weapon, in the last frame
    int attacks = 0;
    int hits = 0;
    float travelled = 0;
    Vector3 last;
};

// A collider may sit on a child of the player, so the search climbs the parents until one carries
// the player's health. A null collider gives false.
bool IsPlayer(const engine::Collider* collider) {
    for (const engine::Transform* t = collider ? collider->transform() : nullptr; t; t = t->parent())
        if (t->gameObject()->GetComponent<drennvale::CPlayerHealth>()) return true;
    return false;
}

// Climbs from the source to the first parent that carries an enemy identity; a null source gives
// None.
EnemyType KindOf(const engine::Transform* source) {
    for (const engine::Transform* t = source; t; t = t->parent())
        if (const auto* identity = t->gameObject()->GetComponent<drennvale::CEnemy>()) return identity->eType;
    return EnemyType::None;
}

// Unused values may be passed along: printf ignores arguments beyond those the format names, so
// one number works as well as three.
std::string Stamp(const char* format, float a, float b = 0, float c = 0) {
    char line[160];
    std::snprintf(line, sizeof line, format, a, b, c);
    return line;
}

}  // namespace

std::vector<std::string> RunEnemyScenario(uint32_t seed) {
    std::vector<std::string> trace;
    // Created before the engine, so that messages logged while the arena is built are captured
    // too.
    engine::LogCapture capture;
    drennvale::PlayerProfile::Reset();
    drennvale::GameProgress::kills = 0;
    drennvale::CEnemyHealth::ResetStatics();
    engine::Engine engine;
    engine::Random::InitState(seed);
    BuildEnemyArena();
    drennvale::Game* game = drennvale::Game::Current();
    drennvale::CPlayer* player = drennvale::CPlayer::Instance();
    drennvale::CPlayerController* controller = player->controller.get();
    drennvale::CPlayerHealth* playerHealth = game->player.get();
    drennvale::GUIFireBtn* fire = drennvale::GUIFireBtn::Instance();
    auto log = [&trace](const std::string& what) { trace.push_back(Stamp("t=%.3f ", engine::Time::time()) + what); };

    engine.Step(kDt);
    controller->SetPosition(arena::kStartFront, engine::Quaternion::identity);
    for (int i = 0; i < 600 && controller->state() != drennvale::CPlayerController::PlayerState::Covering; ++i)
        engine.Step(kDt);
    const Vector3 cover = player->transform()->position();
    log(Stamp("player in cover at (%.2f, %.2f, %.2f)", cover.x, cover.y, cover.z));
    // Health enough for the whole fight: what is measured is who hurts the player, not when it dies.
    playerHealth->SetMaxHp(kPlayerHp);
    playerHealth->SetHp(kPlayerHp);

    std::vector<Record> records;
    for (CEnemyHealth* enemy : SpawnArenaEnemies(cover)) {
        Record r;
        r.type = enemy->GetComponent<drennvale::CEnemy>()->eType;
        r.health = enemy;
        // One flag per weapon, starting as idle, so a weapon already shooting in the first frame
        // counts as an attack.
        r.busy.assign(enemy->GetComponents<drennvale::IEnemyShooting>().size(), false);
        r.last = enemy->transform()->position();
        records.push_back(std::move(r));
    }
    // Set by hand to match the spawned enemies; the kill phase at the end reports what is left of
    // it.
    game->EnemyCount = static_cast<int>(records.size());
    log("spawned " + std::to_string(records.size()) + " enemies, count " + std::to_string(game->EnemyCount));

    int lostOutsideHits = 0;
    std::map<EnemyType, Record*> byKind;
    // The map points into the vector, so no record may be added or removed from here on. Each kind
    // has one entry: a second enemy of a kind would take over the credit of the first.
    for (Record& r : records) byKind[r.type] = &r;
    std::set<drennvale::Bullet*> flying;
    auto credit = [&](EnemyType type, int hits) {
        const auto found = byKind.find(type);
        // A kind without a record, None included, is traced and its hits go uncredited.
        if (found == byKind.end()) {
            log("a hit from no enemy of the arena");
            return;
        }
        Record& r = *found->second;
        if (r.hits == 0) log(drennvale::ToString(r.type) + " hurts the player first");
        r.hits += hits;
    };
    for (int frame = 0; frame < kFightFrames; ++frame) {
        // Of each 256 frames, the first 64 are in cover and the other 192 standing: frame 63 is
        // ducked, 64 to 255 hold fire, 256 ducks again.
        fire->pressed = frame % (4 * kCoverFrames) >= kCoverFrames;
        const int hitsBefore = game->hitsCount;
        const int hpBefore = playerHealth->hp();
        engine.Step(kDt);
        // Projectiles that ended on the player this frame carry their shooter's kind; the rest of the frame's
        // hits (flames, blades) point the hit indicator at their enemy.
        int hits = game->hitsCount - hitsBefore;
        std::set<drennvale::Bullet*> now;
        for (drennvale::Bullet* bullet : drennvale::Bullet::instances())
            if (bullet->gameObject()->activeInHierarchy()) now.insert(bullet);
        for (drennvale::Bullet* bullet : flying) {
            // Spent means active after the previous step but not after this one. One fired and
            // ended within a single step was not in the earlier set, so its hit falls to the
            // indicator below.
            if (now.count(bullet) || !IsPlayer(bullet->hit.collider.get())) continue;
            const auto* hazard = bullet->GetComponent<drennvale::CHazardDamage>();
            // Credits no more than the counter grew. If it rises from 10 to 12 and one projectile
            // ended on the player, that kind gets 1 and the remaining 1 goes to the indicator's
            // source.
            if (hits > 0 && hazard) {
                credit(hazard->enemyType, 1);
                --hits;
            }
        }
        flying = std::move(now);
        if (hits > 0) {
            const drennvale::GUIHitIndicator* indicator = drennvale::GUIHitIndicator::Instance();
            credit(KindOf(indicator ? indicator->source.get() : nullptr), hits);
        } else if (game->hitsCount == hitsBefore && playerHealth->hp() != hpBefore) {
            // Counts frames, not hit points: the player's health changed while the hit counter
            // stood still.
            ++lostOutsideHits;
        }
        for (Record& r : records) {
            const CEnemyHealth* enemy = r.health.get();
            if (!enemy) continue;
            const auto weapons = enemy->GetComponents<drennvale::IEnemyShooting>();
            for (size_t i = 0; i < weapons.size() && i < r.busy.size(); ++i) {
                const bool busy = weapons[i]->Shooting();
                // Counts only the change from idle to shooting, so a burst over many frames is one
                // attack: idle, busy, busy, idle, busy makes two.
                if (busy && !r.busy[i]) ++r.attacks;
                r.busy[i] = busy;
            }
            const Vector3 now = enemy->transform()->position();
            // Adds up the path frame by frame, so 2 out and 2 back make 4 although the enemy ends
            // where it began.
            r.travelled += Vector3::Distance(now, r.last);
            r.last = now;
        }
    }
    fire->pressed = false;

    for (const Record& r : records) {
        char line[200];
        std::snprintf(line, sizeof line, "%s: %d attacks, %d hits, travelled %.2f, at (%.2f, %.2f, %.2f)",
                      drennvale::ToString(r.type).c_str(), r.attacks, r.hits, r.travelled, r.last.x, r.last.y,
                      r.last.z);
        log(line);
    }
    log("player hp " + std::to_string(kPlayerHp) + " -> " + std::to_string(playerHealth->hp()) + " in " +
        std::to_string(game->hitsCount) + " hits; hp lost other than by a hit: " + std::to_string(lostOutsideHits) +
        " frames");

    // Every enemy killed by one hit as the player's shots deal them.
    int killed = 0;
    for (Record& r : records) {
        CEnemyHealth* enemy = r.health.get();
        if (!enemy || enemy->dead) continue;
        const Vector3 at = enemy->transform()->position() + Vector3(0, 1, 0);
        // Twice the total health plus one exceeds what the enemy can have left, and stays above
        // zero even for a total of 0: 100 gives 201.
        enemy->HitCallback(
            drennvale::HealthManager::DamageInfo(at, Vector3::forward, enemy->totalHealth * 2 + 1, nullptr, nullptr));
        // Reads the flag straight after the call, so only a death that the hit causes at once is
        // counted.
        if (enemy->dead) ++killed;
    }
    // One more second of game time, so that work following the deaths can run before the counters
    // are read.
    engine.StepFrames(64, kDt);
    log("killed " + std::to_string(killed) + ", enemies left " + std::to_string(game->EnemyCount) + ", kills " +
        std::to_string(drennvale::GameProgress::kills));
    // The lines added below go to the trace, not the engine log, so reporting a message does not
    // capture it again.
    const std::vector<std::string> errors = capture.Errors();
    log("errors logged: " + std::to_string(errors.size()));
    for (const std::string& error : errors) log("error: " + error);
    const std::vector<std::string> warnings = capture.Texts(engine::LogLevel::Warning);
    log("warnings logged: " + std::to_string(warnings.size()));
    for (const std::string& warning : warnings) log("warning: " + warning);
    // Leaves no enemy statics behind for another run in the same process.
    drennvale::CEnemyHealth::ResetStatics();
    return trace;
}

}  // namespace content
