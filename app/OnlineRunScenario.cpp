/*
 * Plays one online session from cold start to a collected video reward and writes down what the
 * player's profile shows at each stage. Start-up, the chapter, the crate and the video form a
 * chain in which each step runs only if the one before it succeeded. OnlineRun drives the frames:
 * before each one it lets network traffic settle and sets the server's clock from the simulated
 * time. Progress is judged from the game's static profile and progress data, copied into Snapshots
 * so that the state before and after a run can be compared.
 */
#include "app/OnlineRunScenario.h"

#include <chrono>
#include <cstdio>
#include <string>

#include "app/StartupScenario.h"
#include "content/scenarios/ChapterScenario.h"
#include "content/scenarios/ScriptedPlayer.h"
#include "content/scenes/MenuScene.h"
#include "content/scenes/StageScene.h"
#include "engine/math/Random.h"
#include "engine/net/Http.h"
#include "engine/scene/SceneManager.h"
#include "engine/world/Engine.h"
#include "engine/world/Time.h"
#include "game/account/MyProfile.h"
#include "game/core/utilities/PrefsWrapper.h"
#include "game/data/PlayerProfile.h"
#include "game/stage/GameProgress.h"
#include "game/stage/StageManager.h"
#include "server/BackendServer.h"

namespace app {
namespace {

using drennvale::GameProgress;
using drennvale::MyProfile;
using drennvale::PlayerProfile;

// A power of two, so the step is exact in binary and adding it up does not drift. The frame limits
// below are written as 64 frames times seconds: 640 frames are 10 simulated seconds.
constexpr float kStep = 1.0f / 64.0f;
constexpr int kLoadFrames = 64 * 10;    // the loader's time to bring the stage scene in
constexpr int kActionFrames = 64 * 10;  // an account action's time for its answer
constexpr int kSampleChapter = 0;

// What the player sees of the profile.
struct Snapshot {
    long long xp = 0;
    int battles = 0, stage = 0, chapter = 0, sc = 0, hc = 0, silverKey = 0, goldenKey = 0, energy = 0, maxEnergy = 0,
        energyVideos = 0;
    long long blueprints = 0;
    std::size_t items = 0;

    // Copies the static profile values, which later answers overwrite in place. A copy taken
    // before a run therefore still holds the old figures when the run is over.
    static Snapshot Take() {
        Snapshot s;
        s.xp = PlayerProfile::xp;
        s.battles = PlayerProfile::battles;
        s.stage = PlayerProfile::stage;
        s.chapter = PlayerProfile::chapter;
        s.sc = PlayerProfile::sc;
        s.hc = PlayerProfile::hc;
        s.silverKey = PlayerProfile::silverKey;
        s.goldenKey = PlayerProfile::goldenKey;
        s.energy = PlayerProfile::energyData.energy;
        s.maxEnergy = PlayerProfile::energyData.maxEnergy;
        s.energyVideos = PlayerProfile::rewaredVideoData.energyCount;
        const auto& bp = PlayerProfile::blueprints;
        s.blueprints = bp.armor + bp.weapon + bp.helmet + bp.backpack + bp.tech;
        s.items = PlayerProfile::items.size();
        return s;
    }
    std::string Line() const {
        char line[256];
        std::snprintf(line, sizeof line,
                      "xp %lld, battles %d, stage %d of chapter %d, SC %d, HC %d, keys %d silver %d golden, "
                      "blueprints %lld, items %zu, energy %d/%d, energy videos left %d",
                      xp, battles, stage, chapter, sc, hc, silverKey, goldenKey, blueprints, items, energy, maxEnergy,
                      energyVideos);
        return line;
    }
};

class OnlineRun {
public:
    OnlineRun(engine::Engine& engine, std::vector<std::string>& trace, const std::function<void(double)>& setClock)
        : m_Engine(engine), m_Trace(trace), m_SetClock(setClock) {}

    // Real answers first and the server's clock set, so every run steps alike.
    void BeforeFrame() {
        // Waits at most 15 seconds of real time. Without it, the number of frames an answer takes
        // would depend on the speed of the machine, and the stamps in the trace would vary with
        // it.
        engine::Http::WaitIdle(std::chrono::seconds(15));
        m_SetClock(engine::Time::realtimeSinceStartupAsDouble());
    }
    // Steps frames until done() holds or the limit is used up. The test comes before each frame,
    // so a condition that already holds costs none, and the last call counts one met in the final
    // frame. On success done() is called twice in a row, so it must have no side effects.
    template <class Done>
    bool Until(Done done, int frames) {
        for (int i = 0; i < frames && !done(); ++i) {
            BeforeFrame();
            m_Engine.Step(kStep);
        }
        return done();
    }
    void Log(const std::string& what) {
        char stamp[32];
        std::snprintf(stamp, sizeof stamp, "[%6.2f s] ", engine::Time::realtimeSinceStartupAsDouble());
        m_Trace.push_back(stamp + what);
    }

private:
    // References only: the engine, the trace and the clock function must outlive this object.
    engine::Engine& m_Engine;
    std::vector<std::string>& m_Trace;
    const std::function<void(double)>& m_SetClock;
};

// Reads the progress of the run just played, so it has to be called before another run replaces
// those values. BP holds separate counts, which are added into one figure.
std::string Gains() {
    long long blueprints = 0;
    for (int count : GameProgress::BP) blueprints += count;
    char line[256];
    std::snprintf(line, sizeof line,
                  "gains reported: stage %d of chapter %d, xp %d, SC %d, HC %d, blueprints %lld, items %zu, "
                  "kills %d, hearts %d",
                  GameProgress::stage, GameProgress::chapter, GameProgress::xp, GameProgress::SC, GameProgress::HC,
                  blueprints, GameProgress::collectedItems.size(), GameProgress::kills, GameProgress::hearts);
    return line;
}

// Prints changes with their sign, except the stage, which is the new value itself: SC going from
// 100 to 250 shows as +150. The item counts are unsigned and are cast before subtracting, so going
// from 5 to 3 gives -2 instead of a huge number.
std::string Answered(const Snapshot& before, const Snapshot& after) {
    char line[256];
    std::snprintf(line, sizeof line,
                  "rewards answered: xp %+lld, battles %+d, stage %d, SC %+d, HC %+d, keys %+d silver %+d golden, "
                  "blueprints %+lld, items %+lld",
                  after.xp - before.xp, after.battles - before.battles, after.stage, after.sc - before.sc,
                  after.hc - before.hc, after.silverKey - before.silverKey, after.goldenKey - before.goldenKey,
                  after.blueprints - before.blueprints,
                  static_cast<long long>(after.items) - static_cast<long long>(before.items));
    return line;
}

// A device that has played the first-run tutorial, before the stage scene could offer it again.
void PlayedTheTutorial() {
    drennvale::PrefsWrapper::SetInt(drennvale::PrefKeys::tutorial, 1);
    drennvale::PrefsWrapper::SetInt(drennvale::PrefKeys::tutorialDrag, 1);
}

// A player who has seen every in-stage hint: set at once, and told to the server one key at a time.
void SeenEveryHint() {
    // Hints already done are skipped, so no save is requested for them. The caller waits for the
    // queue of saves to empty before it goes on.
    for (const std::string& hint : content::HintKeys())
        if (!MyProfile::FTUEIsDone(hint)) MyProfile::FTUESetDone(hint);
}

}  // namespace

std::vector<std::string> RunOnlineRunScenario(server::BackendServer& server,
                                              const std::function<void(double)>& setClock, std::uint32_t seed,
                                              bool& ok) {
    std::vector<std::string> trace;
    ok = false;
    content::ResetScenarioState();
    {
        // The inner scope destroys the engine, and the scene objects with it, before the scenario
        // state is reset at the end.
        engine::Engine engine;
        engine::Random::InitState(seed);
        OnlineRun run(engine, trace, setClock);
        // Drops scenes left registered by an earlier scenario, so that only the menu and the stage
        // can be loaded here.
        engine::SceneManager::ClearRegistry();
        content::RegisterMenuScene();
        content::RegisterStageScene();
        trace.push_back("online-run scenario");
        PlayedTheTutorial();
        // Start-up counts as reached when the menu's root object exists. The second function makes
        // its frames follow the same network and clock rule as the rest of the run.
        const bool menu = StepStartup(
            engine, server, trace, [] { return content::FindMenuRoot() != nullptr; }, [&run] { run.BeforeFrame(); });
        if (menu) run.Log("profile: " + Snapshot::Take().Line());
        if (menu) SeenEveryHint();
        // The conditions short-circuit: without a menu neither wait is made. The second wait lets
        // the hint saves finish, so that none is still under way when the profile is copied and
        // play begins.
        const bool stageIn =
            menu && run.Until([] { return drennvale::StageManager::Instance() != nullptr; }, kLoadFrames) &&
            run.Until([] { return !MyProfile::savingFTUECheck && MyProfile::pendingFTUEChecks.empty(); },
                      kActionFrames);
        if (menu && !stageIn) trace.push_back("not reached: the stage scene beside the menu");

        bool played = false;
        if (stageIn) {
            run.Log("the stage scene is in; play");
            const Snapshot before = Snapshot::Take();
            content::ChapterOptions options;
            options.chapter = kSampleChapter;
            options.seed = seed;
            options.reviveWithHC = true;
            // The chapter player steps the engine itself, so it is given the hook to keep the
            // server's clock in line with its frames.
            options.beforeFrame = [&run] { run.BeforeFrame(); };
            const content::ChapterRun chapter = content::PlayLoadedChapter(engine, options);
            trace.insert(trace.end(), chapter.lines.begin(), chapter.lines.end());
            // The profile changes when the report is answered, so the second snapshot must wait
            // for that. A timeout is not tested here; it shows up as an unchanged battle count
            // below.
            run.Until([] { return !GameProgress::saving; }, kActionFrames);
            const Snapshot after = Snapshot::Take();
            run.Log(Gains());
            run.Log(Answered(before, after));
            run.Log("profile after the run: " + after.Line());
            // The match must be over, the revive used and exactly one battle added: with 4 battles
            // before, only 5 passes.
            played = chapter.matchOver && chapter.revived && after.battles == before.battles + 1;
            if (!played) trace.push_back("not reached: a revived run reported");
        }

        bool crate = false;
        if (played) {
            // The answer is recognised by a longer item list, so the size is taken before the
            // request. The new item is then read from the end of the list.
            const std::size_t items = PlayerProfile::items.size();
            MyProfile::OpenCrate("silver", 0, false);
            crate = run.Until([items] { return PlayerProfile::items.size() > items; }, kActionFrames);
            if (crate) {
                const PlayerProfile::PlayerItem& won = PlayerProfile::items.back();
                run.Log("silver crate opened: " + won.id + " of rarity " + std::to_string(won.rarity) + "; " +
                        Snapshot::Take().Line());
            } else {
                trace.push_back("not reached: a crate opened");
            }
        }
        bool video = false;
        if (crate) {
            // A change in either value counts as the answer, so a reward that leaves one of them
            // as it was is still noticed.
            const int energy = PlayerProfile::energyData.energy;
            const int left = PlayerProfile::rewaredVideoData.energyCount;
            MyProfile::OnRewardedVideo("energy");
            video = run.Until(
                [&] {
                    return PlayerProfile::energyData.energy != energy ||
                           PlayerProfile::rewaredVideoData.energyCount != left;
                },
                kActionFrames);
            if (video)
                run.Log("energy video collected: " + Snapshot::Take().Line());
            else
                trace.push_back("not reached: an energy video's reward");
        }
        // video can be true only if the menu, the stage, the run and the crate all came before it,
        // so it stands for the whole chain.
        ok = video;
        trace.push_back(ok ? "online-run scenario done" : "online-run scenario failed");
        engine::SceneManager::ClearRegistry();
        // Lets the remaining requests finish while the engine still exists.
        engine::Http::WaitIdle(std::chrono::seconds(15));
    }
    content::ResetScenarioState();
    return trace;
}

}  // namespace app
