/*
 * Plays one offline stage from load to the next stage's load with a fixed time step and turns what
 * happens into log lines. After a reset and seeding, three engine steps bring the scene up, then a
 * loop lets the scripted player act, advances one frame and compares the stage's state with what
 * the previous frame left in local variables. Each difference becomes one line through the trace,
 * which writes into the returned vector. The run ends on the player's death, on a change of stage
 * or when the frame limit is spent.
 */
#include "content/scenarios/StageScenario.h"

#include <cstdio>
#include <string>

#include "content/scenarios/ScriptedPlayer.h"
#include "content/scenes/StageScene.h"
#include "engine/math/Random.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "engine/world/Engine.h"
#include "engine/world/Time.h"
#include "game/combat/CPlayerHealth.h"
#include "game/core/effects/ImageFade.h"
#include "game/data/PlayerProfile.h"
#include "game/enemies/CEnemyHealth.h"
#include "game/stage/DropManager.h"
#include "game/stage/EnemiesManager.h"
#include "game/stage/Game.h"
#include "game/stage/GameProgress.h"
#include "game/stage/StageManager.h"
#include "game/stage/hud/UIStageClear.h"
#include "game/stage/hud/UIXPAndLevelBar.h"

namespace content {
namespace {

// One sixty-fourth is a power of two, so the float holds it exactly and 64 frames add up to one
// second without rounding drift.
constexpr float kDt = 1.0f / 64.0f;
// 64 * 240 gives 15360 frames, which at kDt each is 240 seconds.
constexpr int kMaxFrames = 64 * 240;  // four minutes of play

// Enemies already marked dead are left out, because the manager's walk may still hand them over.
// With three visited and one of them dead the result is 2.
int Alive(const drennvale::EnemiesManager& enemies) {
    int count = 0;
    enemies.ForEachAlive([&](drennvale::CEnemyHealth* enemy) { count += enemy->dead ? 0 : 1; });
    return count;
}

}  // namespace

// The lines vector must outlive the trace, which is built on it. Every early return hands back the
// lines gathered so far, so a failed run still shows how far it got.
std::vector<std::string> RunStageScenario(uint32_t seed) {
    std::vector<std::string> lines;
    ScenarioTrace trace(lines);
    ResetScenarioState();
    drennvale::PlayerProfile::gameSecurity.revives = 1;
    engine::Engine engine;
    // The seed goes in before the scene is loaded, so that random draws made while it is built,
    // such as the choice of a layout, repeat for the same seed.
    engine::Random::InitState(seed);
    RegisterStageScene();
    engine::SceneManager::LoadScene(std::string(kStageScene));
    engine.Step(kDt);  // the scene is built at the end of this frame
    engine.Step(kDt);  // the stage manager starts, one frame later the offline run begins
    engine.Step(kDt);

    drennvale::StageManager* stages = drennvale::StageManager::Instance();
    drennvale::Game* game = drennvale::Game::Current();
    drennvale::EnemiesManager* enemies = drennvale::EnemiesManager::Instance();
    ScriptedPlayer player;
    // The singletons exist only once the scene is built, so they are looked up after the three
    // steps above. The loop uses them on every frame without testing them again.
    if (!stages || !game || !enemies || !player.Bind()) {
        trace.Log("the stage scene is incomplete");
        return lines;
    }
    drennvale::CPlayerHealth* health = game->player.get();
    char line[192];
    std::snprintf(line, sizeof line, "stage %d of %zu loaded, layout %d: %d enemies to defeat, %.2f xp each",
                  stages->currentStage + 1, stages->stages.size(), stages->randomStageIndex(), game->EnemyCount,
                  game->XpPerEnemy());
    trace.Log(line);

    // Kept to recognise the next stage: the run is over as soon as the manager's index differs
    // from this one.
    const int firstStage = stages->currentStage;
    int lastAlive = 0;
    int lastKills = drennvale::GameProgress::kills;
    bool cleared = false;
    bool fading = false;
    bool collected = false;
    int level = 0;
    for (int frame = 0; frame < kMaxFrames; ++frame) {
        player.Act(trace);
        engine.Step(kDt);

        const int alive = Alive(*enemies);
        // Only a rise is logged, since losses show up as kills below. Going from 2 to 3 prints a
        // line, going from 3 to 2 prints none, and the stored count follows both ways so that a
        // later wave is noticed.
        if (alive > lastAlive) {
            std::snprintf(line, sizeof line, "%d enem%s in the stage", alive, alive == 1 ? "y" : "ies");
            trace.Log(line);
        }
        lastAlive = alive;
        // Two kills within one frame give a single line with the new total.
        if (drennvale::GameProgress::kills > lastKills) {
            lastKills = drennvale::GameProgress::kills;
            std::snprintf(line, sizeof line, "enemy down: %d killed, %d to defeat, run xp %.1f", lastKills,
                          game->EnemyCount, game->xp());
            trace.Log(line);
        }
        if (!cleared && game->stageCleared()) {
            cleared = true;
            // The player lets go of the input once, in the frame that first reports the clear.
            player.Release();
            const drennvale::UIStageClear* banner = drennvale::UIStageClear::Instance();
            trace.Log(std::string("banner \"") + (banner && banner->stageText ? banner->stageText->text() : "") + "\"" +
                      (banner && banner->showPerfect ? " with the perfect mark" : ""));
        }
        // After the clear the experience drops fly to the player and fill the run's level.
        const drennvale::DropManager* drops = drennvale::DropManager::Instance();
        // An empty list would also count zero experience drops, so the list must hold something
        // before that zero is taken as collected.
        if (cleared && !collected && drops && !drops->alive.empty() &&
            drops->CountActive(drennvale::DropType::xp) == 0) {
            collected = true;
            std::snprintf(line, sizeof line, "the drops are collected: run xp %.1f", game->xp());
            trace.Log(line);
        }
        if (const drennvale::UIXPAndLevelBar* bar = drennvale::UIXPAndLevelBar::Instance();
            bar && bar->levelId() > level) {
            // The id counts from 0 and is printed plus one. A jump from 0 to 2 within a frame
            // prints only "run level 3".
            level = bar->levelId();
            trace.Log("run level " + std::to_string(level + 1));
        }
        const drennvale::ImageFade* fade = drennvale::ImageFade::Instance();
        if (cleared && !fading && fade && fade->fading) {
            fading = true;
            trace.Log("the screen fades");
        }
        // Death is tested before the stage change, so a frame that brings both is reported as a
        // death.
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
