#include "content/scenarios/ChapterScenario.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "content/scenarios/ScriptedPlayer.h"
#include "content/scenes/StageScene.h"
#include "content/templates/MenuTemplates.h"
#include "engine/core/Log.h"
#include "engine/data/Json.h"
#include "engine/data/ScopedTempPrefs.h"
#include "engine/data/TextFile.h"
#include "engine/math/Random.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "engine/world/Engine.h"
#include "engine/world/GameObject.h"
#include "engine/world/Time.h"
#include "game/account/MyProfile.h"
#include "game/combat/CPlayer.h"
#include "game/combat/CPlayerHealth.h"
#include "game/core/utilities/PrefsWrapper.h"
#include "game/core/utilities/Utils.h"
#include "game/data/AssetStore.h"
#include "game/data/Catalog.h"
#include "game/data/ChapterData.h"
#include "game/data/NPCData.h"
#include "game/data/PlayerProfile.h"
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
#include "game/ui/CTAManager.h"
#include "platform/backend/BackendService.h"
#include "platform/backend/FakeBackendService.h"

namespace content {
namespace {

using drennvale::PopupType;

constexpr float kDt = 1.0f / 64.0f;
// Game time watched after the match over, for anything of the run that should not come any more.
constexpr float kWatchAfterSeconds = 5.0f;
// Real time the result popups may take to allow closing (their fill and the report's answer).
constexpr float kResultsSeconds = 30.0f;
constexpr int kStartFrames = 64 * 5;
constexpr int kRevivesGranted = 1;
constexpr int kBattlesBefore = 3;

// Every hint key: a returning player has seen them all.
constexpr drennvale::NPCDialogType kHints[] = {
    drennvale::NPCDialogType::Welcome,
    drennvale::NPCDialogType::FirstHitGrenade,
    drennvale::NPCDialogType::FirstHitRocket,
    drennvale::NPCDialogType::FirstHitMelee,
    drennvale::NPCDialogType::FirstHitArmored,
    drennvale::NPCDialogType::FirstHitTank,
    drennvale::NPCDialogType::FirstHitFlame,
    drennvale::NPCDialogType::FirstHitSniper,
    drennvale::NPCDialogType::FirstHitGunner,
    drennvale::NPCDialogType::FirstHitShotgun,
    drennvale::NPCDialogType::FirstHitBotOrb,
    drennvale::NPCDialogType::FirstHitBotSpider,
    drennvale::NPCDialogType::FirstHitTurretGatling,
    drennvale::NPCDialogType::FirstHitMechaBiped,
    drennvale::NPCDialogType::FirstHitMechaSpider,
    drennvale::NPCDialogType::FirstKillSoldier,
    drennvale::NPCDialogType::FirstKillArmored,
    drennvale::NPCDialogType::FirstUILevelUp,
    drennvale::NPCDialogType::FirstUIRevive,
    drennvale::NPCDialogType::FirstAreaProgressGt10,
    drennvale::NPCDialogType::FirstAreaProgressGt40,
    drennvale::NPCDialogType::FirstAreaProgressGt70,
    drennvale::NPCDialogType::Soldier,
    drennvale::NPCDialogType::Rocketeer,
    drennvale::NPCDialogType::Grenader,
    drennvale::NPCDialogType::Sniper,
    drennvale::NPCDialogType::ExplodingBarrels,
};

// A signed-in player who finished the tutorial, has seen every hint and may play the chapter.
void ReturningPlayer(int chapter) {
    drennvale::PlayerProfile::loaded = true;
    drennvale::PlayerProfile::battles = kBattlesBefore;
    drennvale::PlayerProfile::chapter = chapter;
    drennvale::PlayerProfile::energyData.energy = 20;
    drennvale::PlayerProfile::energyData.maxEnergy = 20;
    for (const std::string& hint : HintKeys()) drennvale::PlayerProfile::ftueCheck[hint] = true;
    // The battle marker was seen too: the play button's first-run key is done, so entering sends nothing more.
    drennvale::PlayerProfile::ftueCheck[drennvale::CTAManager::Key(drennvale::CTAType::battle)] = true;
    drennvale::PlayerProfile::SetCurrentChapter(chapter);
    drennvale::PrefsWrapper::SetInt(drennvale::PrefKeys::tutorial, 1);
    drennvale::PrefsWrapper::SetInt(drennvale::PrefKeys::tutorialDrag, 1);
}

// The item catalog as the start-up scene fetches it: the local backend's seed catalog. False, logged,
// when it cannot be read.
bool LoadCatalog() {
    const std::filesystem::path file = std::filesystem::path(DRENN_CONTENT_DIR) / "backend" / "catalog_All_1.json";
    std::string text;
    platform::GetCatalogItemsResult catalog;
    if (!engine::ReadTextFile(file, text)) {
        engine::Log::Error("chapter scenario> cannot read the catalog ", file.string());
        return false;
    }
    if (const engine::JsonResult read = engine::decode_text(text, catalog); !read) {
        engine::Log::Error("chapter scenario> the catalog does not read: ", read.message);
        return false;
    }
    std::string error;
    if (!drennvale::Catalog::Apply(catalog, &error)) {
        engine::Log::Error("chapter scenario> the catalog does not apply: ", error);
        return false;
    }
    drennvale::Catalog::loaded = true;
    return true;
}

// The server's side of the run, in its order: the run is registered with one revive granted, then its end
// is reported.
void AnswerTheRun(platform::FakeBackendService& server, int chapter, int stageCount) {
    server.QueueCloudScriptResult(
        {{"success", true},
         {"energyData", {{"energy", 15}, {"maxEnergy", 20}}},
         {"security", {{"key", "chapter-run"}, {"iterations", 1}, {"randomSeed", 1}, {"revives", kRevivesGranted}}}});
    server.QueueCloudScriptResult(
        {{"newStats", {{"stage", stageCount}, {"chapter", chapter}, {"xp", 0}, {"battles", kBattlesBefore + 1}}},
         {"stageUp", true}});
}

std::string Format(const char* format, double a = 0, double b = 0, double c = 0, double d = 0) {
    char line[256];
    std::snprintf(line, sizeof line, format, a, b, c, d);
    return line;
}

std::string Join(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& name : names) out += (out.empty() ? "" : ", ") + name;
    return out.empty() ? "none" : out;
}

// Reads the run's state after each frame and prints what changed, as the player would see it happen.
class RunWatcher {
public:
    RunWatcher(ChapterRun& run, ScenarioTrace& trace) : m_Run(run), m_Trace(trace) {}

    bool Bind() {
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
        return m_Stages && m_Game && m_Enemies && m_Drops && m_Popups && m_Bar && m_Abilities && m_Barrels &&
               m_Targets && m_Health;
    }

    bool matchOver() const { return m_MatchOver; }

    void Observe() {
        if (!drennvale::Utils::InGame() && !m_Started) return;
        const int stage = m_Stages->currentStage;
        if (!m_Started || (stage != m_Stage && stage < m_Run.stageCount)) StartStage(stage);
        m_Started = true;
        m_Stage = stage;
        Spawns();
        Kills();
        Hits();
        DropsCollected();
        Level();
        Abilities();
        Props();
        if (!m_Cleared && m_Game->stageCleared() && !m_MatchOver) StageCleared();
        m_Cleared = m_Game->stageCleared();
        const bool dead = m_Health->IsDead();
        if (!m_Run.died && dead) {
            m_Run.died = true;
            Event("the player died, hit last by " + drennvale::ToString(drennvale::GameProgress::killer));
        }
        if (m_Dead && !dead && !m_Run.revived) {
            m_Run.revived = true;
            Event(Format("the player is revived: %.0f of %.0f hp", m_Health->hp(), m_Health->maxHp()));
        }
        m_Dead = dead;
        const bool reviveShown = m_Popups->IsShowing(PopupType::Revive);
        if (reviveShown && !m_ReviveShown) {
            m_Run.reviveOffered = true;
            Event("revive offered");
        }
        m_ReviveShown = reviveShown;
        if (!m_MatchOver && m_Game->matchOver()) MatchOver();
    }

    // The delayed calls of the run that are still waiting.
    int PendingRunCalls() const {
        int pending = 0;
        pending +=
            m_Game->IsInvoking(drennvale::Game::kFadeInOut) + m_Game->IsInvoking(drennvale::Game::kGoToNextLevel);
        pending += m_Stages->IsInvoking(drennvale::StageManager::kTryTutorial) +
                   m_Stages->IsInvoking(drennvale::StageManager::kShowAbilityPopup);
        pending += m_Health->IsInvoking("ShowRevivePopup") + m_Health->IsInvoking("ShowReachedStagePopup");
        pending += m_Bar->IsInvoking(drennvale::UIXPAndLevelBar::kShowLevelUpPopup);
        return pending;
    }

    void Summarise() {
        m_Run.xp = m_Game->xp();
        m_Run.runKills = drennvale::GameProgress::kills;
        m_Run.gameSeconds = engine::Time::time();
        const std::string name = m_Chapter < m_ChapterNames.size() ? m_ChapterNames[m_Chapter] : std::string();
        std::vector<std::string> lines;
        std::string head = Format("summary: chapter %.0f", double(m_Chapter));
        if (!name.empty()) head += " \"" + name + "\"";
        head += Format(", %.0f of %.0f stages cleared, ", m_Run.stagesCleared, m_Run.stageCount);
        head += m_Run.matchOver
                    ? Format("match over with stage reached %.0f of %.0f", m_Run.stageReached, m_Run.stageCount)
                    : std::string("no match over");
        lines.push_back(head);
        lines.push_back(Format("  kills %.0f (run counter %.0f), enemies counted by the cleared stages %.0f",
                               m_Run.kills, m_Run.runKills, m_Run.countedEnemies));
        lines.push_back(Format("  experience %.2f, collected %.2f from %.0f drops; run level %.0f", m_Run.xp,
                               m_Run.xpCollected, m_Run.xpDrops, m_Run.level + 1));
        lines.push_back(Format("  hearts %.0f, blueprints %.0f, items %.0f; barrels blown %.0f, targets hit ",
                               m_Run.hearts, m_Run.blueprints, m_Run.items, m_Run.barrelsBlown) +
                        std::to_string(m_Run.targetsHit));
        lines.push_back("  abilities: " + Join(m_Run.abilities));
        lines.push_back(Format("  enemy kinds met %.0f: ", double(m_Run.kindsMet.size())) + Join(m_Run.kindsMet));
        lines.push_back(Format("  hits taken %.0f, ", m_Run.hitsTaken) + (m_Run.died ? "died, " : "never died, ") +
                        (m_Run.revived         ? "revived"
                         : m_Run.reviveOffered ? "revive offered and declined"
                                               : "no revive offered"));
        lines.push_back(Format("  after the match over: %.0f events, %.0f delayed calls of the run waiting",
                               m_Run.eventsAfterMatchOver, m_Run.callsPendingAfterMatchOver));
        lines.push_back(Format("  %.0f frames, %.3f s of game time", m_Run.frames, m_Run.gameSeconds));
        for (const std::string& line : lines) m_Run.lines.push_back(line);
    }

    void SetChapter(size_t chapter, std::vector<std::string> names) {
        m_Chapter = chapter;
        m_ChapterNames = std::move(names);
    }

private:
    struct SpawnerSeen {
        int spawned = 0;
        int killed = 0;
    };

    void Event(const std::string& what) {
        if (m_MatchOver) {
            ++m_Run.eventsAfterMatchOver;
            m_Trace.Log("after the match over: " + what);
            return;
        }
        m_Trace.Log(what);
    }

    void StartStage(int stage) {
        m_StageEnemies = m_Game->EnemyCount;
        m_Hits = m_Game->hitsCount;
        m_Spawners.assign(m_Enemies->spawner.size(), {});
        for (size_t i = 0; i < m_Spawners.size(); ++i)
            m_Spawners[i].spawned =
                m_Enemies->spawner[i].stageEnemyData.spawnCount - m_Enemies->spawner[i].remainingCount;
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

    void Spawned(size_t spawner, int count) {
        const drennvale::EnemiesManager::EnemySpawner& s = m_Enemies->spawner[spawner];
        const std::string kind = drennvale::ToString(s.stageEnemyData.eType);
        if (std::find(m_Run.kindsMet.begin(), m_Run.kindsMet.end(), kind) == m_Run.kindsMet.end())
            m_Run.kindsMet.push_back(kind);
        Event((count > 1 ? Format("%.0f ", count) : std::string()) + kind + (count > 1 ? " spawn" : " spawns") +
              (s.stageEnemyData.isCinematic ? " (cinematic, not counted)" : "") +
              Format(", %.0f alive", m_Enemies->totalAlive));
    }

    void Spawns() {
        if (m_Spawners.size() != m_Enemies->spawner.size()) return;
        for (size_t i = 0; i < m_Spawners.size(); ++i) {
            const drennvale::EnemiesManager::EnemySpawner& s = m_Enemies->spawner[i];
            const int spawned = s.stageEnemyData.spawnCount - s.remainingCount;
            if (spawned > m_Spawners[i].spawned) Spawned(i, spawned - m_Spawners[i].spawned);
            m_Spawners[i].spawned = spawned;
        }
    }

    void Kills() {
        if (m_Spawners.size() != m_Enemies->spawner.size()) return;
        for (size_t i = 0; i < m_Spawners.size(); ++i) {
            const drennvale::EnemiesManager::EnemySpawner& s = m_Enemies->spawner[i];
            int killed = static_cast<int>(s.dead.size());
            for (const engine::Ref<drennvale::CEnemyHealth>& enemy : s.alive)
                if (const drennvale::CEnemyHealth* e = enemy.get(); e && e->dead) ++killed;
            for (int k = m_Spawners[i].killed; k < killed; ++k) {
                if (!s.stageEnemyData.isCinematic && !m_MatchOver) ++m_Run.kills;
                Event(drennvale::ToString(s.stageEnemyData.eType) + " killed" +
                      (s.stageEnemyData.isCinematic ? " (cinematic)" : "") +
                      Format(": %.0f to defeat, %.0f killed in the run", m_Game->EnemyCount,
                             drennvale::GameProgress::kills));
            }
            m_Spawners[i].killed = killed;
        }
    }

    void Hits() {
        const int hits = m_Game->hitsCount;
        if (hits > m_Hits) {
            m_Run.hitsTaken += hits - m_Hits;
            Event(Format(hits - m_Hits > 1 ? "%.0f hits taken" : "hit taken", hits - m_Hits) +
                  Format(": %.0f of %.0f hp", m_Health->hp(), m_Health->maxHp()));
        }
        m_Hits = hits;
    }

    void DropsCollected() {
        const std::vector<engine::Ref<drennvale::Drop>>& alive = m_Drops->alive;
        if (alive.size() < m_Flying.size()) m_Flying.clear();  // put away with the run or the stage
        m_Flying.resize(alive.size(), false);
        int collected[4] = {};
        for (size_t i = 0; i < alive.size(); ++i) {
            const drennvale::Drop* drop = alive[i].get();
            const bool active = drop && drop->gameObject()->activeInHierarchy();
            if (m_Flying[i] && !active && drop) {
                const int kind = static_cast<int>(drop->dropType);
                if (kind >= 0 && kind < 4) ++collected[kind];
            }
            m_Flying[i] = active && drop->state == drennvale::DropState::Attraction;
        }
        const float xp = m_Game->xp();
        if (collected[0] > 0) {
            m_Run.xpDrops += collected[0];
            m_Run.xpCollected += xp - m_Xp;
            Event(Format("%.0f experience drops collected: +%.2f, run experience %.2f", collected[0], xp - m_Xp, xp));
        }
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
            Event(
                Format("%.0f heart drops collected: %.0f of %.0f hp", collected[3], m_Health->hp(), m_Health->maxHp()));
        }
    }

    void Level() {
        const int level = m_Bar->levelId();
        if (level != m_Run.level) Event(Format("run level %.0f, run experience %.2f", level + 1, m_Game->xp()));
        m_Run.level = level;
    }

    void Abilities() {
        const auto& acquired = m_Abilities->acquiredAbilities;
        for (size_t i = m_Run.abilities.size(); i < acquired.size(); ++i) {
            m_Run.abilities.push_back(acquired[i] ? acquired[i]->abilityName : std::string("?"));
            Event("ability taken: " + m_Run.abilities.back());
        }
    }

    int StandingBarrels() const {
        int standing = 0;
        for (const engine::Ref<drennvale::PoolItem>& barrel : m_Barrels->activeBarrels)
            if (const drennvale::PoolItem* b = barrel.get(); b && b->gameObject()->activeInHierarchy()) ++standing;
        return standing;
    }

    int TargetsDown() const {
        int down = 0;
        for (const engine::Ref<drennvale::PoolItem>& target : m_Targets->activeTargets)
            if (const drennvale::PoolItem* t = target.get())
                if (const auto* script = t->GetComponent<drennvale::TargetScript>(); script && script->isHit) ++down;
        return down;
    }

    void Props() {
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

    void StageCleared() {
        ++m_Run.stagesCleared;
        m_Run.countedEnemies += m_StageEnemies;
        const drennvale::UIStageClear* banner = drennvale::UIStageClear::Instance();
        const std::string text = banner && banner->stageText ? banner->stageText->text() : std::string();
        Event(Format("stage %.0f cleared: banner \"", m_Stage + 1) + text + "\"" +
              (banner && banner->showPerfect ? " with the perfect mark" : ""));
    }

    void MatchOver() {
        m_Run.matchOver = true;
        m_Run.stageReached = m_Stages->currentStage;
        Event(Format("match over: stage reached %.0f of %.0f, %.0f stages cleared", m_Run.stageReached,
                     m_Run.stageCount, m_Run.stagesCleared));
        m_MatchOver = true;
    }

    ChapterRun& m_Run;
    ScenarioTrace& m_Trace;
    engine::Ref<drennvale::StageManager> m_Stages;
    engine::Ref<drennvale::Game> m_Game;
    engine::Ref<drennvale::EnemiesManager> m_Enemies;
    engine::Ref<drennvale::DropManager> m_Drops;
    engine::Ref<drennvale::UIPopupManagerGame> m_Popups;
    engine::Ref<drennvale::UIXPAndLevelBar> m_Bar;
    engine::Ref<drennvale::AbilitiesManager> m_Abilities;
    engine::Ref<drennvale::BarrelsPool> m_Barrels;
    engine::Ref<drennvale::TargetsPool> m_Targets;
    engine::Ref<drennvale::CPlayerHealth> m_Health;
    size_t m_Chapter = 0;
    std::vector<std::string> m_ChapterNames;
    bool m_Started = false;
    bool m_Cleared = false;
    bool m_MatchOver = false;
    bool m_ReviveShown = false;
    bool m_Dead = false;
    int m_Stage = -1;
    int m_StageEnemies = 0;
    int m_Hits = 0;
    int m_BarrelsStanding = 0;
    int m_TargetsDown = 0;
    float m_Xp = 0;
    std::vector<SpawnerSeen> m_Spawners;
    std::vector<bool> m_Flying;  // per drop of the drop manager's list: flying to the player last frame
};

// The run itself: the play button, then the scripted player's frames until the match over and the few
// seconds watched after it.
void Play(engine::Engine& engine, RunWatcher& watcher, ScriptedPlayer& player, const ChapterOptions& options,
          ChapterRun& run, ScenarioTrace& trace) {
    // The play button: the account registers the run with the server, whose answer starts it.
    drennvale::MyProfile::EnterGame(true, false);
    const int maxFrames = options.maxMinutes * 60 * 64;
    float closedAt = -1;    // real time the match over was seen
    float watchUntil = -1;  // game time
    for (run.frames = 0; run.frames < maxFrames; ++run.frames) {
        if (options.beforeFrame) options.beforeFrame();
        if (!watcher.matchOver()) player.Act(trace);
        engine.Step(kDt);
        watcher.Observe();
        if (!watcher.matchOver()) continue;
        if (closedAt < 0) {
            player.Release();
            closedAt = engine::Time::unscaledTime();
        }
        // The results are tapped away, the menu's state returns and the game's time runs again: whatever
        // of the run was still waiting would come now.
        if (watchUntil < 0 && player.CloseResults(trace)) watchUntil = engine::Time::time() + kWatchAfterSeconds;
        if (watchUntil >= 0 && engine::Time::time() >= watchUntil) break;
        if (watchUntil < 0 && engine::Time::unscaledTime() - closedAt > kResultsSeconds) {
            trace.Log("the result popups did not close");
            break;
        }
    }
    if (!run.matchOver) trace.Log("the run was stopped before its match over");
    run.callsPendingAfterMatchOver = watcher.PendingRunCalls();
    watcher.Summarise();
}

// The chapter's stage count, or 0 (said in the trace) when the definitions have no such chapter.
int StageCount(int chapter, ScenarioTrace& trace) {
    const drennvale::AssetManager& assets = drennvale::AssetStore::Get();
    if (chapter >= 0 && chapter < static_cast<int>(assets.stages.size()))
        return static_cast<int>(assets.stages[static_cast<size_t>(chapter)].size());
    trace.Log(Format("no chapter %.0f: the definitions hold %.0f", chapter, double(assets.stages.size())));
    return 0;
}

}  // namespace

std::vector<std::string> HintKeys() {
    std::vector<std::string> keys;
    for (drennvale::NPCDialogType hint : kHints) keys.push_back(drennvale::ToString(hint));
    return keys;
}

ChapterRun PlayLoadedChapter(engine::Engine& engine, const ChapterOptions& options) {
    ChapterRun run;
    ScenarioTrace trace(run.lines);
    run.stageCount = StageCount(options.chapter, trace);
    if (run.stageCount == 0) return run;
    std::vector<std::string> names;
    for (const auto& chapter : drennvale::AssetStore::Get().chapters)
        names.push_back(chapter ? chapter->chapterName : std::string());
    RunWatcher watcher(run, trace);
    ScriptedPlayer player =
        options.reviveWithHC ? ScriptedPlayer::RevivingWithHardCurrency() : ScriptedPlayer(options.fires);
    const bool bound = watcher.Bind() && player.Bind();
    if (!bound) trace.Log("the stage scene is incomplete");
    watcher.SetChapter(static_cast<size_t>(options.chapter), std::move(names));
    if (bound) Play(engine, watcher, player, options, run, trace);
    return run;
}

ChapterRun RunChapterScenario(const ChapterOptions& options) {
    ChapterRun run;
    ScenarioTrace trace(run.lines);
    const int stageCount = StageCount(options.chapter, trace);
    if (stageCount == 0) return run;
    engine::ScopedTempPrefs prefs;
    ResetScenarioState();
    auto server = std::make_shared<platform::FakeBackendService>();
    AnswerTheRun(*server, options.chapter, stageCount);
    platform::BackendService::Install(server);
    {
        engine::Engine engine;
        engine::Random::InitState(options.seed);
        ReturningPlayer(options.chapter);
        LoadCatalog();
        RegisterStageScene();
        RegisterMenuTemplates();  // the menu's wait overlay, shown while the run is entered
        // As the menu does: the stage scene comes in beside it and waits for the play button.
        engine::SceneManager::LoadSceneAsync(std::string(kStageScene), engine::LoadSceneMode::Additive);
        for (int i = 0; i < kStartFrames && !drennvale::StageManager::Instance(); ++i) engine.Step(kDt);
        engine.Step(kDt);
        run = PlayLoadedChapter(engine, options);
    }
    platform::BackendService::Install(nullptr);
    ResetScenarioState();
    return run;
}

}  // namespace content
