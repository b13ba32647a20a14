#include "content/scenarios/ChapterScenario.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "content/scenarios/RunWatcher.h"
#include "content/scenarios/ScriptedPlayer.h"
#include "content/scenes/StageScene.h"
#include "content/templates/MenuTemplates.h"
#include "engine/core/Log.h"
#include "engine/data/Json.h"
#include "engine/data/ScopedTempPrefs.h"
#include "engine/data/TextFile.h"
#include "engine/math/Random.h"
#include "engine/scene/SceneManager.h"
#include "engine/world/Engine.h"
#include "engine/world/Time.h"
#include "game/account/MyProfile.h"
#include "game/core/utilities/PrefsWrapper.h"
#include "game/core/utilities/Utils.h"
#include "game/data/AssetStore.h"
#include "game/data/Catalog.h"
#include "game/data/NPCData.h"
#include "game/data/PlayerProfile.h"
#include "game/stage/StageManager.h"
#include "game/ui/CTAManager.h"
#include "platform/backend/BackendService.h"
#include "platform/backend/FakeBackendService.h"

namespace content {
namespace {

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
