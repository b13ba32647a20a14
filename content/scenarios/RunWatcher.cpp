/*
 * Follows a run from outside by polling the game's state and turning differences from the previous
 * poll into log lines and totals in m_Run. Bind has to succeed first, since Observe and Summarise
 * use its pointers unchecked. On a new stage Observe lets StartStage take fresh baselines, then
 * runs the checks for spawns, kills, hits, drops, level, abilities and props, which compare with
 * the last values and store the new ones. Their lines go through Event, which sets apart what
 * happens once the match is over. Summarise ends with totals from the watcher's own counts beside
 * the game's.
 */
#include "content/scenarios/RunWatcher.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "content/scenarios/ScriptedPlayer.h"
#include "engine/ui/Text.h"
#include "engine/world/GameObject.h"
#include "engine/world/Time.h"
#include "game/combat/CPlayer.h"
#include "game/combat/CPlayerHealth.h"
#include "game/core/utilities/Utils.h"
#include "game/enemies/CEnemy.h"
#include "game/enemies/CEnemyHealth.h"
#include "game/stage/AbilitiesManager.h"
#include "game/stage/AbilityData.h"
#include "game/stage/BarrelsPool.h"
#include "game/stage/Drop.h"
#include "game/stage/DropManager.h"
#include "game/stage/EnemiesManager.h"
#include "game/stage/Game.h"
#include "game/stage/GameProgress.h"
#include "game/stage/StageManager.h"
#include "game/stage/TargetScript.h"
#include "game/stage/UIPopupManagerGame.h"
#include "game/stage/hud/UIStageClear.h"
#include "game/stage/hud/UIXPAndLevelBar.h"

namespace content {

// Values arrive as doubles, so whole numbers need "%.0f", never "%d". Values beyond the format's
// conversions are ignored, and text past 255 characters is cut off.
std::string Format(const char* format, double a, double b, double c, double d) {
    char line[256];
    std::snprintf(line, sizeof line, format, a, b, c, d);
    return line;
}

namespace {

std::string Join(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& name : names) out += (out.empty() ? "" : ", ") + name;
    return out.empty() ? "none" : out;
}

}  // namespace

// Looks up the run's objects and returns false if one of them is absent. The player's health comes
// from the game object, hence the null check on m_Game before it is read.
bool RunWatcher::Bind() {
    m_Stages = drennvale::StageManager::Instance();
    m_Game = drennvale::Game::Current();
    m_Enemies = drennvale::EnemiesManager::Instance();
    m_Drops = drennvale::DropManager::Instance();
    m_Popups = drennvale::UIPopupManagerGame::Instance();
    m_Bar = drennvale::UIXPAndLevelBar::Instance();
    m_Abilities = drennvale::AbilitiesManager::Instance();
    m_Barrels = drennvale::BarrelsPool::Instance();
    m_Targets = drennvale::TargetsPool::Instance();
    m_Health = m_Game ? m_Game->player.get() : nullptr;
    return m_Stages && m_Game && m_Enemies && m_Drops && m_Popups && m_Bar && m_Abilities && m_Barrels && m_Targets &&
           m_Health;
}

void RunWatcher::Observe() {
    // Waits for the run to begin; once started, watching goes on even when InGame turns false, so
    // late events are still noticed.
    if (!drennvale::Utils::InGame() && !m_Started) return;
    const int stage = m_Stages->currentStage;
    // A stage index equal to the stage count is past the last stage and starts nothing: with 10
    // stages, going from 9 to 10 logs no eleventh start.
    if (!m_Started || (stage != m_Stage && stage < m_Run.stageCount)) StartStage(stage);
    m_Started = true;
    m_Stage = stage;
    // Spawns come before kills, so an enemy that appears and dies between two calls is logged in
    // that order.
    Spawns();
    Kills();
    Hits();
    DropsCollected();
    Level();
    Abilities();
    Props();
    // Logged only when the flag turns true. StartStage has already read it for a new stage, so a
    // flag still set at that moment is not counted again.
    if (!m_Cleared && m_Game->stageCleared() && !m_MatchOver) StageCleared();
    m_Cleared = m_Game->stageCleared();
    const bool dead = m_Health->IsDead();
    if (!m_Run.died && dead) {
        m_Run.died = true;
        Event("the player died, hit last by " + drennvale::ToString(drennvale::GameProgress::killer));
    }
    // m_Dead still holds the previous call's value here, so this is the step from dead to alive.
    // Only the first revival is logged, as only the first death is.
    if (m_Dead && !dead && !m_Run.revived) {
        m_Run.revived = true;
        Event(Format("the player is revived: %.0f of %.0f hp", m_Health->hp(), m_Health->maxHp()));
    }
    m_Dead = dead;
    const bool reviveShown = m_Popups->IsShowing(drennvale::PopupType::Revive);
    if (reviveShown && !m_ReviveShown) {
        m_Run.reviveOffered = true;
        Event("revive offered");
    }
    m_ReviveShown = reviveShown;
    // Last in the order, so whatever happened in the same frame is still logged as part of the
    // run.
    if (!m_MatchOver && m_Game->matchOver()) MatchOver();
}

int RunWatcher::PendingRunCalls() const {
    int pending = 0;
    pending += m_Game->IsInvoking(drennvale::Game::kFadeInOut) + m_Game->IsInvoking(drennvale::Game::kGoToNextLevel);
    pending += m_Stages->IsInvoking(drennvale::StageManager::kTryTutorial) +
               m_Stages->IsInvoking(drennvale::StageManager::kShowAbilityPopup);
    // These two names are written out as strings, so the compiler will not notice if the names
    // used for the delayed calls change.
    pending += m_Health->IsInvoking("ShowRevivePopup") + m_Health->IsInvoking("ShowReachedStagePopup");
    pending += m_Bar->IsInvoking(drennvale::UIXPAndLevelBar::kShowLevelUpPopup);
    return pending;
}

// Reads the final experience, kill counter and clock, then appends the summary to m_Run.lines. The
// frame count and the number of waiting calls are printed as they stand in m_Run, so they must be
// set before this call.
void RunWatcher::Summarise() {
    m_Run.xp = m_Game->xp();
    m_Run.runKills = drennvale::GameProgress::kills;
    m_Run.gameSeconds = engine::Time::time();
    const std::string name = m_Chapter < m_ChapterNames.size() ? m_ChapterNames[m_Chapter] : std::string();
    std::vector<std::string> lines;
    std::string head = Format("summary: chapter %.0f", double(m_Chapter));
    if (!name.empty()) head += " \"" + name + "\"";
    head += Format(", %.0f of %.0f stages cleared, ", m_Run.stagesCleared, m_Run.stageCount);
    head += m_Run.matchOver ? Format("match over with stage reached %.0f of %.0f", m_Run.stageReached, m_Run.stageCount)
                            : std::string("no match over");
    lines.push_back(head);
    // The three counts can differ: after clearing a stage of 12 enemies and dying in the next with
    // 5 killed, the kills are 17 but the cleared stages account for 12.
    lines.push_back(Format("  kills %.0f (run counter %.0f), enemies counted by the cleared stages %.0f", m_Run.kills,
                           m_Run.runKills, m_Run.countedEnemies));
    lines.push_back(Format("  experience %.2f, collected %.2f from %.0f drops; run level %.0f", m_Run.xp,
                           m_Run.xpCollected, m_Run.xpDrops, m_Run.level + 1));
    lines.push_back(Format("  hearts %.0f, blueprints %.0f, items %.0f; barrels blown %.0f, targets hit ", m_Run.hearts,
                           m_Run.blueprints, m_Run.items, m_Run.barrelsBlown) +
                    std::to_string(m_Run.targetsHit));
    lines.push_back("  abilities: " + Join(m_Run.abilities));
    lines.push_back(Format("  enemy kinds met %.0f: ", double(m_Run.kindsMet.size())) + Join(m_Run.kindsMet));
    // A declined revive is deduced from an offer without a revival.
    lines.push_back(Format("  hits taken %.0f, ", m_Run.hitsTaken) + (m_Run.died ? "died, " : "never died, ") +
                    (m_Run.revived         ? "revived"
                     : m_Run.reviveOffered ? "revive offered and declined"
                                           : "no revive offered"));
    lines.push_back(Format("  after the match over: %.0f events, %.0f delayed calls of the run waiting",
                           m_Run.eventsAfterMatchOver, m_Run.callsPendingAfterMatchOver));
    lines.push_back(Format("  %.0f frames, %.3f s of game time", m_Run.frames, m_Run.gameSeconds));
    for (const std::string& line : lines) m_Run.lines.push_back(line);
}

// The chapter is a zero-based index into the names and is used only by the summary, which leaves
// the name out when the index is past the end.
void RunWatcher::SetChapter(size_t chapter, std::vector<std::string> names) {
    m_Chapter = chapter;
    m_ChapterNames = std::move(names);
}

void RunWatcher::Event(const std::string& what) {
    if (m_MatchOver) {
        ++m_Run.eventsAfterMatchOver;
        m_Trace.Log("after the match over: " + what);
        return;
    }
    m_Trace.Log(what);
}

// Sets the baselines that the later checks compare with. Without them, changes of counters and
// props between two stages would be logged as things that happened in the new one.
void RunWatcher::StartStage(int stage) {
    m_StageEnemies = m_Game->EnemyCount;
    m_Hits = m_Game->hitsCount;
    m_Spawners.assign(m_Enemies->spawner.size(), {});
    // Enemies already out are the planned ones less those remaining: 5 planned and 3 remaining
    // give 2. They are logged below, after the line that opens the stage.
    for (size_t i = 0; i < m_Spawners.size(); ++i)
        m_Spawners[i].spawned = m_Enemies->spawner[i].stageEnemyData.spawnCount - m_Enemies->spawner[i].remainingCount;
    m_BarrelsStanding = StandingBarrels();
    m_TargetsDown = TargetsDown();
    m_Cleared = m_Game->stageCleared();
    Event(Format("stage %.0f of %.0f starts: layout %.0f, %.0f enemies to defeat", stage + 1, m_Run.stageCount,
                 m_Stages->randomStageIndex(), m_StageEnemies) +
          Format(", %.0f barrels, %.0f targets", double(m_Barrels->activeBarrels.size()),
                 double(m_Targets->activeTargets.size())));
    for (size_t i = 0; i < m_Spawners.size(); ++i)
        if (m_Spawners[i].spawned > 0) Spawned(i, m_Spawners[i].spawned);
}

// Logs one line for a group of the same spawner and notes the kind the first time it is met, so
// kindsMet has no duplicates and keeps the order of meeting.
void RunWatcher::Spawned(size_t spawner, int count) {
    const drennvale::EnemiesManager::EnemySpawner& s = m_Enemies->spawner[spawner];
    const std::string kind = drennvale::ToString(s.stageEnemyData.eType);
    if (std::find(m_Run.kindsMet.begin(), m_Run.kindsMet.end(), kind) == m_Run.kindsMet.end())
        m_Run.kindsMet.push_back(kind);
    Event((count > 1 ? Format("%.0f ", count) : std::string()) + kind + (count > 1 ? " spawn" : " spawns") +
          (s.stageEnemyData.isCinematic ? " (cinematic, not counted)" : "") +
          Format(", %.0f alive", m_Enemies->totalAlive));
}

void RunWatcher::Spawns() {
    // Records match spawners by index. When the sizes differ, the records belong to another list
    // and comparing them would log false spawns.
    if (m_Spawners.size() != m_Enemies->spawner.size()) return;
    for (size_t i = 0; i < m_Spawners.size(); ++i) {
        const drennvale::EnemiesManager::EnemySpawner& s = m_Enemies->spawner[i];
        const int spawned = s.stageEnemyData.spawnCount - s.remainingCount;
        if (spawned > m_Spawners[i].spawned) Spawned(i, spawned - m_Spawners[i].spawned);
        m_Spawners[i].spawned = spawned;
    }
}

void RunWatcher::Kills() {
    if (m_Spawners.size() != m_Enemies->spawner.size()) return;
    for (size_t i = 0; i < m_Spawners.size(); ++i) {
        const drennvale::EnemiesManager::EnemySpawner& s = m_Enemies->spawner[i];
        // Counts enemies in the dead list plus those marked dead but still in the alive list. With
        // 2 in the first and 1 in the second the total is 3, and it stays 3 when that one moves
        // over, so no kill is logged twice.
        int killed = static_cast<int>(s.dead.size());
        for (const engine::Ref<drennvale::CEnemyHealth>& enemy : s.alive)
            if (const drennvale::CEnemyHealth* e = enemy.get(); e && e->dead) ++killed;
        for (int k = m_Spawners[i].killed; k < killed; ++k) {
            // Cinematic enemies and kills after the match over are logged but left out of the
            // total.
            if (!s.stageEnemyData.isCinematic && !m_MatchOver) ++m_Run.kills;
            Event(
                drennvale::ToString(s.stageEnemyData.eType) + " killed" +
                (s.stageEnemyData.isCinematic ? " (cinematic)" : "") +
                Format(": %.0f to defeat, %.0f killed in the run", m_Game->EnemyCount, drennvale::GameProgress::kills));
        }
        m_Spawners[i].killed = killed;
    }
}

// Logs only a rise of the game's counter; a counter that falls back just becomes the new baseline.
void RunWatcher::Hits() {
    const int hits = m_Game->hitsCount;
    if (hits > m_Hits) {
        m_Run.hitsTaken += hits - m_Hits;
        Event(Format(hits - m_Hits > 1 ? "%.0f hits taken" : "hit taken", hits - m_Hits) +
              Format(": %.0f of %.0f hp", m_Health->hp(), m_Health->maxHp()));
    }
    m_Hits = hits;
}

// Treats a drop as collected when it was active and in attraction at the previous call and is
// inactive now. One that disappears without having been seen in attraction is not counted. The
// array index is the numeric dropType: 0 experience, 1 blueprint, 2 item, 3 heart.
void RunWatcher::DropsCollected() {
    const std::vector<engine::Ref<drennvale::Drop>>& alive = m_Drops->alive;
    if (alive.size() < m_Flying.size()) m_Flying.clear();  // put away with the run or the stage
    m_Flying.resize(alive.size(), false);
    int collected[4] = {};
    for (size_t i = 0; i < alive.size(); ++i) {
        const drennvale::Drop* drop = alive[i].get();
        const bool active = drop && drop->gameObject()->activeInHierarchy();
        // Must read the old flag before it is overwritten below.
        if (m_Flying[i] && !active && drop) {
            const int kind = static_cast<int>(drop->dropType);
            if (kind >= 0 && kind < 4) ++collected[kind];
        }
        m_Flying[i] = active && drop->state == drennvale::DropState::Attraction;
    }
    const float xp = m_Game->xp();
    if (collected[0] > 0) {
        m_Run.xpDrops += collected[0];
        // The whole gain since the last call is credited to the drops: from 10.00 to 12.50 with
        // two drops collected adds 2.50.
        m_Run.xpCollected += xp - m_Xp;
        Event(Format("%.0f experience drops collected: +%.2f, run experience %.2f", collected[0], xp - m_Xp, xp));
    }
    // Stored on calls without a collected drop too, so experience gained then is not credited to a
    // later drop.
    m_Xp = xp;
    if (collected[1] > 0) {
        m_Run.blueprints += collected[1];
        Event(Format("%.0f blueprint drops collected", collected[1]));
    }
    if (collected[2] > 0) {
        m_Run.items += collected[2];
        Event(Format("%.0f item drops collected", collected[2]));
    }
    if (collected[3] > 0) {
        m_Run.hearts += collected[3];
        Event(Format("%.0f heart drops collected: %.0f of %.0f hp", collected[3], m_Health->hp(), m_Health->maxHp()));
    }
}

void RunWatcher::Level() {
    const int level = m_Bar->levelId();
    if (level != m_Run.level) Event(Format("run level %.0f, run experience %.2f", level + 1, m_Game->xp()));
    m_Run.level = level;
}

// The number of names already recorded marks where the new abilities begin, so each entry is
// logged once. A null entry is recorded as "?" to keep the two lists in step.
void RunWatcher::Abilities() {
    const auto& acquired = m_Abilities->acquiredAbilities;
    for (size_t i = m_Run.abilities.size(); i < acquired.size(); ++i) {
        m_Run.abilities.push_back(acquired[i] ? acquired[i]->abilityName : std::string("?"));
        Event("ability taken: " + m_Run.abilities.back());
    }
}

int RunWatcher::StandingBarrels() const {
    int standing = 0;
    for (const engine::Ref<drennvale::PoolItem>& barrel : m_Barrels->activeBarrels)
        if (const drennvale::PoolItem* b = barrel.get(); b && b->gameObject()->activeInHierarchy()) ++standing;
    return standing;
}

int RunWatcher::TargetsDown() const {
    int down = 0;
    for (const engine::Ref<drennvale::PoolItem>& target : m_Targets->activeTargets)
        if (const drennvale::PoolItem* t = target.get())
            if (const auto* script = t->GetComponent<drennvale::TargetScript>(); script && script->isHit) ++down;
    return down;
}

// Props are told apart by number, not identity: 3 barrels standing before and 1 now log two
// explosions. A rise in standing barrels logs nothing and becomes the baseline.
void RunWatcher::Props() {
    const int standing = StandingBarrels();
    for (int i = standing; i < m_BarrelsStanding; ++i) {
        ++m_Run.barrelsBlown;
        Event("a barrel blows up");
    }
    m_BarrelsStanding = standing;
    const int down = TargetsDown();
    for (int i = m_TargetsDown; i < down; ++i) {
        ++m_Run.targetsHit;
        Event("a target is knocked down");
    }
    m_TargetsDown = down;
}

void RunWatcher::StageCleared() {
    ++m_Run.stagesCleared;
    // Adds the number taken at the stage's start, because the game's own count goes down as
    // enemies are defeated.
    m_Run.countedEnemies += m_StageEnemies;
    const drennvale::UIStageClear* banner = drennvale::UIStageClear::Instance();
    const std::string text = banner && banner->stageText ? banner->stageText->text() : std::string();
    Event(Format("stage %.0f cleared: banner \"", m_Stage + 1) + text + "\"" +
          (banner && banner->showPerfect ? " with the perfect mark" : ""));
}

void RunWatcher::MatchOver() {
    m_Run.matchOver = true;
    m_Run.stageReached = m_Stages->currentStage;
    Event(Format("match over: stage reached %.0f of %.0f, %.0f stages cleared", m_Run.stageReached, m_Run.stageCount,
                 m_Run.stagesCleared));
    // Set after the line above is logged; otherwise Event would count the match over itself among
    // the events that follow it.
    m_MatchOver = true;
}

}  // namespace content
