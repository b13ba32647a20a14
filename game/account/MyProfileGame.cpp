// The account's run actions: entering a game and reporting its end.
#include <algorithm>
#include <cctype>
#include <exception>
#include <string>
#include <utility>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/data/Json.h"
#include "engine/routine/Task.h"
#include "game/account/MyProfile.h"
#include "game/account/ServerActionFailure.h"
#include "game/backend/AnswerRecords.h"
#include "game/backend/CloudFunctionCall.h"
#include "game/backend/CloudFunctions.h"
#include "game/core/utilities/Const.h"
#include "game/data/JsonRecords.h"
#include "game/data/PlayerProfile.h"
#include "game/data/TitleData.h"
#include "game/stage/AbilitiesManager.h"
#include "game/stage/GameProgress.h"
#include "game/stage/StageManager.h"
#include "game/ui/CTAManager.h"
#include "game/ui/UIMainMenu.h"
#include "game/ui/UINetworkWait.h"
#include "game/ui/UIPopupManagerMain.h"
#include "game/ui/UITopBar.h"

namespace drennvale {
namespace {

// Opens a run with the server and reports its end, moving the results between GameProgress,
// GameResult and PlayerProfile. Entering stores the run's security data in PlayerProfile, and the
// end report later reads its key, iterations and seed from there, so the two belong in that order.
// GameOverCall gathers the report synchronously, and its detached task sends it and applies the
// answer. GameProgress::saving is true from the gathering until that task ends. Revive stands
// apart: it hands the answer to its caller and leaves the profile untouched.
std::string Lower(std::string text) {
    // The lambda takes an unsigned char because std::tolower is undefined for negative values,
    // which a plain char can hold for bytes outside ASCII.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The run's experience by the chapter's table; a chapter past the table earns nothing.
int ChapterXp(int chapter) {
    const auto& table = TitleData::xpPerChapter;
    // The chapter indexes the table directly, from zero. With three entries, chapters 0 to 2 have
    // a value, while 3 and -1 fall through to the logged 0.
    if (chapter >= 0 && chapter < static_cast<int>(table.size())) return table[static_cast<size_t>(chapter)];
    engine::Log::Error("MyProfile> the experience table has no chapter ", chapter, "; the run reports 0");
    return 0;
}

void ToggleWait(bool active) {
    if (UINetworkWait* wait = UINetworkWait::Instance()) wait->Toggle(active);
}

}  // namespace

void MyProfile::EnterGame(bool loadGame, bool tutorial) { EnterGameAsync(loadGame, tutorial).Forget(); }

// loadGame decides whether this task shows the wait overlay and starts the stage itself. Without
// it the energy, progress and security data are still updated, and no stage is started here.
engine::Task<void> MyProfile::EnterGameAsync(bool loadGame, bool tutorial) {
    // Energy equal to the cost is enough. The return comes before the overlay is raised and before
    // a request is made.
    if (PlayerProfile::energyData.energy < Const::ENERGY_PLAY_COST) {
        if (UIPopupManagerMain* popups = UIPopupManagerMain::Instance()) popups->ShowPopup(PopupType::BuyEnergy);
        co_return;
    }
    if (!tutorial) CTAManager::Instance()->Publish(CTAType::battle, true);
    if (loadGame) ToggleWait(true);
    try {
        CloudFunctions::EnterGame::Analytics analytics;
        analytics.chapter = PlayerProfile::currentChapter();
        const Json::EnterGameResponse answer =
            co_await CloudFunctions::Execute<CloudFunctions::EnterGame>({}, analytics);
        // Applied before success is looked at, so a refusal that states the energy also corrects
        // the local value.
        if (answer.energyData) PlayerProfile::energyData.Update(*answer.energyData);
        if (UITopBar* bar = UITopBar::Instance()) bar->OnRefreshButton(TopBarButtonType::Energy, true);
        if (answer.success) {
            // Clears the previous run's gains once the server has agreed, and before a stage can
            // start adding new ones. A refused entry leaves them alone.
            GameProgress::Reset();
            // An answer without the run's data keeps the last one; its report would then be refused.
            if (answer.security) {
                // GameOverAsync signs the run's report with these values, so they must be those of
                // the latest agreed entry.
                PlayerProfile::gameSecurity = PlayerProfile::GameSecurity::From(*answer.security);
            } else {
                engine::Log::Error("MyProfile> \"enterGame\" agreed without the run's data");
            }
            if (loadGame) {
                // The wait overlay stays up during this delay, as it is lowered at the end of the
                // task.
                co_await engine::Delay(kStartDelayMs);
                // A quit during the wait must not start a stage behind it.
                if (engine::Application::isPlaying()) {
                    if (UIMainMenu* menu = UIMainMenu::Instance()) menu->Hide();
                    if (StageManager* stages = StageManager::Instance()) stages->OnStartGame(false);
                }
            }
        }
    } catch (const std::exception& e) {
        ReportActionFailure(CloudFunctions::EnterGame::name, e);
    }
    if (loadGame) ToggleWait(false);
}

// Fills GameProgress first, since the report is built from its dictionary further down; a field
// set after that would not be sent.
void MyProfile::GameOverCall() {
    const int chapter = PlayerProfile::currentChapter();
    GameProgress::xp = ChapterXp(chapter);
    const StageManager* stages = StageManager::Instance();
    // Without a stage manager the run reports stage 0 and leaves out the enemies by stage.
    GameProgress::stage = stages ? stages->currentStage : 0;
    GameProgress::chapter = chapter;
    // Raised before the task starts, so whoever polls the flag sees the report as pending from the
    // first moment.
    GameProgress::saving = true;
    GameResult::currentXp = PlayerProfile::xp;
    // The before and after values are fixed now, because the answer will overwrite PlayerProfile.
    // With 100 experience and a chapter worth 25, currentXp is 100 and newXp 125; the profile
    // itself stays at 100 until the server answers.
    GameResult::newXp = PlayerProfile::xp + GameProgress::xp;
    GameResult::currentStage = PlayerProfile::stage;
    GameResult::newStage = GameProgress::stage;
    GameResult::currentChapter = PlayerProfile::chapter;
    GameResult::newChapter = GameProgress::chapter;

    CloudFunctions::GameOver::Parameters parameters;
    if (const engine::JsonResult read = engine::decode(engine::Json(GameProgress::ToDictionary()), parameters); !read)
        engine::Log::Error("MyProfile> the run's gains do not make a report: ", read.message);
    CloudFunctions::GameOver::Analytics analytics;
    if (const AbilitiesManager* abilities = AbilitiesManager::Instance())
        for (const std::string& name : abilities->GetAcquiredAbilitesNames()) analytics.powerups.push_back(Lower(name));
    analytics.kills = GameProgress::kills;
    analytics.hearts = GameProgress::hearts;
    if (stages) analytics.enemies_by_stage = stages->GetEnemiesByStage();
    analytics.killer_enemy = ToString(GameProgress::killer);
    // Both records are moved into the task, which keeps them alive while the request is out.
    GameOverAsync(std::move(parameters), std::move(analytics)).Forget();
}

engine::Task<void> MyProfile::GameOverAsync(CloudFunctions::GameOver::Parameters parameters,
                                            CloudFunctions::GameOver::Analytics analytics) {
    try {
        // The hash is taken over the very parameter object sent, and draws from a fresh generator of the
        // run's seed as the server does, whatever the run itself drew.
        const PlayerProfile::GameSecurity& security = PlayerProfile::gameSecurity;
        const Json::GameOverResponse answer = co_await CloudFunctions::ExecuteGameOver(
            parameters, analytics, security.key, security.iterations, security.randomSeed);
        // The presence of an error text, not a success flag, marks a refusal; the profile is then
        // left as it was.
        if (answer.error) {
            engine::Log::Info("MyProfile> the server refused the run's report: ", *answer.error);
        } else {
            if (answer.blueprints) PlayerProfile::blueprints = *answer.blueprints;
            // Stage, chapter and chapter rewards move only when the server says the run advanced.
            // Experience and battles below are taken from newStats even without an advance.
            if (answer.stageUp) {
                if (answer.chapterRewards) PlayerProfile::chapterRewards = *answer.chapterRewards;
                if (answer.newStats) {
                    PlayerProfile::stage = answer.newStats->stage;
                    PlayerProfile::chapter = answer.newStats->chapter;
                }
            }
            if (answer.newStats) PlayerProfile::xp = answer.newStats->xp;
            if (answer.virtualCurrency) {
                PlayerProfile::sc = answer.virtualCurrency->SC;
                PlayerProfile::hc = answer.virtualCurrency->HC;
            }
            if (answer.newStats) PlayerProfile::battles = answer.newStats->battles;
            // Items are handed over one by one, whereas the blueprints above are replaced as a
            // whole.
            if (answer.newItems)
                for (const Json::PlayerItem& item : *answer.newItems)
                    PlayerProfile::UpdateItemData(item.instanceId, item.id, item.type, item.rarity, item.level);
            if (UITopBar* bar = UITopBar::Instance()) bar->UpdateData(true);
            // Comes after the stage and chapter have been stored, so the check works on the values
            // the server confirmed.
            PlayerProfile::CheckIfChapterIsCompleted(true);
        }
    } catch (const std::exception& e) {
        ReportActionFailure(CloudFunctions::GameOver::name, e);
    }
    // Cleared after every outcome: a failed report must not hold the area-progress popup its full wait.
    GameProgress::saving = false;
}

// Has no try block: a failed request throws into the caller's co_await, which must handle it. The
// stage and chapter travel as analytics, while the request's own parameter is whether an ad pays.
engine::Task<Json::SimpleCurrencyResponse> MyProfile::Revive(bool forAds, int stage, int chapter) {
    CloudFunctions::Revive::Parameters parameters;
    parameters.ads = forAds;
    CloudFunctions::Revive::Analytics analytics;
    analytics.stage = stage;
    analytics.chapter = chapter;
    co_return co_await CloudFunctions::Execute<CloudFunctions::Revive>(parameters, analytics);
}

}  // namespace drennvale
