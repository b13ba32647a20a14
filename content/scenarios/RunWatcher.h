#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "content/scenarios/ChapterScenario.h"
#include "engine/world/Object.h"

namespace drennvale {
class AbilitiesManager;
class BarrelsPool;
class CPlayerHealth;
class DropManager;
class EnemiesManager;
class Game;
class StageManager;
class TargetsPool;
class UIPopupManagerGame;
class UIXPAndLevelBar;
}  // namespace drennvale

namespace content {

class ScenarioTrace;

// Numbers into a line of text (printf's format, every value a double).
std::string Format(const char* format, double a = 0, double b = 0, double c = 0, double d = 0);

// Reads a run's state after each frame and prints what changed, as the player would see it happen: stage
// starts, spawns, kills, hits, drops collected, run levels and abilities, barrels and targets, stage
// clears, the death, the revive offer and the match over; its counts go to the run's summary.
class RunWatcher {
public:
    RunWatcher(ChapterRun& run, ScenarioTrace& trace) : m_Run(run), m_Trace(trace) {}
    bool Bind();
    bool matchOver() const { return m_MatchOver; }
    // After each frame: prints what changed since the last one.
    void Observe();

    // The delayed calls of the run that are still waiting.
    int PendingRunCalls() const;
    // The summary lines, added to the run's lines.
    void Summarise();
    // The chapter played and every chapter's name, for the summary.
    void SetChapter(size_t chapter, std::vector<std::string> names);

private:
    struct SpawnerSeen {
        int spawned = 0;
        int killed = 0;
    };
    void Event(const std::string& what);
    void StartStage(int stage);
    void Spawned(size_t spawner, int count);
    void Spawns();
    void Kills();
    void Hits();
    void DropsCollected();
    void Level();
    void Abilities();
    int StandingBarrels() const;
    int TargetsDown() const;
    void Props();
    void StageCleared();
    void MatchOver();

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

}  // namespace content
