#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace content {

struct ChapterOptions {
    int chapter = 0;      // index of the chapter played
    uint32_t seed = 1;    // the engine's random source
    bool fires = true;    // false: the scripted player stays in cover and never fires
    int maxMinutes = 30;  // of game time, before the run is called stuck
    // The player fights unarmed until its first death, then pays the revive with hard currency.
    bool reviveWithHC = false;
    // Runs ahead of every frame (a real server's answers, a clock the caller drives); none by default.
    std::function<void()> beforeFrame;
};

// What a chapter run printed and what its summary counts.
struct ChapterRun {
    std::vector<std::string> lines;  // one per run event, then the summary
    bool matchOver = false;
    int stageCount = 0;    // stages of the chapter
    int stageReached = 0;  // the stage manager's stage at the match over (the stage count after the last)
    int stagesCleared = 0;
    int countedEnemies = 0;  // enemies to defeat of the cleared stages, as each stage counted them
    int kills = 0;           // counted enemies seen killed
    int runKills = 0;        // the run's kill counter
    float xp = 0;            // the run's experience
    float xpCollected = 0;   // what the collected experience drops gave
    int xpDrops = 0;
    int hearts = 0;
    int blueprints = 0;
    int items = 0;
    int level = 0;  // the run level reached
    std::vector<std::string> abilities;
    int hitsTaken = 0;
    int barrelsBlown = 0;
    int targetsHit = 0;
    std::vector<std::string> kindsMet;  // enemy kinds spawned, in order of first appearance
    bool died = false;
    bool reviveOffered = false;
    bool revived = false;
    int eventsAfterMatchOver = 0;        // run events seen in the frames stepped after the match over
    int callsPendingAfterMatchOver = 0;  // delayed calls of the run still waiting then
    int frames = 0;
    double gameSeconds = 0;
};

// A headless run of the sample chapter (or another), deterministic for a seed: the stage scene loaded
// beside where the menu would be, a returning player's profile (every tutorial and hint seen, one revive
// granted) and the game's cloud functions answered in process, so nothing leaves the machine. The
// account's enter-game action starts the run at the chapter's first stage; the scripted player fights
// through every stage until the match over, after which a few more seconds are watched. Preferences live
// in a temporary store for the run.
ChapterRun RunChapterScenario(const ChapterOptions& options);

// The first-run keys of every in-stage hint, all seen by a returning player.
std::vector<std::string> HintKeys();

// The run itself, in the stage scene already loaded beside the menu with the account signed in: the
// account's enter-game action (as the play button does), then the scripted player until the match over and
// the few seconds watched after it, printed as the chapter scenario prints it.
ChapterRun PlayLoadedChapter(engine::Engine& engine, const ChapterOptions& options);

}  // namespace content
