// The account's run actions: entering a game, reporting its end, and the first-time flags.
#include <algorithm>
#include <cctype>
#include <string>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/data/Json.h"
#include "engine/routine/Task.h"
#include "game/account/MyProfile.h"
#include "game/backend/AnswerRecords.h"
#include "game/backend/BackendUtils.h"
#include "game/backend/CloudFunctionCall.h"
#include "game/backend/CloudFunctions.h"
#include "game/core/utilities/Const.h"
#include "game/data/JsonRecords.h"
#include "game/data/PlayerProfile.h"
#include "game/data/TitleData.h"
#include "game/stage/AbilitiesManager.h"
#include "game/stage/GameProgress.h"
#include "game/stage/StageManager.h"
#include "game/ui/UIMainMenu.h"
#include "game/ui/UIPopupManagerMain.h"

namespace drennvale {
namespace {

constexpr int kStartDelayMs = 500;

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

void MyProfile::EnterGame(bool loadGame, bool tutorial) { EnterGameAsync(loadGame, tutorial).Forget(); }

engine::Task<void> MyProfile::EnterGameAsync(bool loadGame, bool tutorial) {
    if (PlayerProfile::energyData.energy < Const::ENERGY_PLAY_COST) {
        if (UIPopupManagerMain* popups = UIPopupManagerMain::Instance()) popups->ShowPopup(PopupType::BuyEnergy);
        co_return;
    }
    (void)tutorial;  // the battle call-to-action comes with the menu's hubs
    CloudFunctions::EnterGame::Analytics analytics;
    analytics.chapter = PlayerProfile::currentChapter();
    Json::EnterGameResponse answer;
    try {
        answer = co_await CloudFunctions::Execute<CloudFunctions::EnterGame>({}, analytics);
    } catch (const std::exception& e) {
        engine::Log::Error("MyProfile> enterGame failed: ", e.what());
        co_return;
    }
    if (answer.energyData) PlayerProfile::energyData.Update(*answer.energyData);
    if (!answer.success) co_return;
    GameProgress::Reset();
    if (answer.security) PlayerProfile::gameSecurity = PlayerProfile::GameSecurity::From(*answer.security);
    if (!loadGame) co_return;
    co_await engine::Delay(kStartDelayMs);
    if (!engine::Application::isPlaying()) co_return;
    if (UIMainMenu* menu = UIMainMenu::Instance()) menu->Hide();
    if (StageManager* stages = StageManager::Instance()) stages->OnStartGame(false);
}

void MyProfile::GameOverCall() {
    const int chapter = PlayerProfile::currentChapter();
    const bool known = chapter >= 0 && chapter < static_cast<int>(TitleData::xpPerChapter.size());
    if (!known) engine::Log::Error("MyProfile> no experience for chapter ", chapter, "; the run reports 0");
    GameProgress::xp = known ? TitleData::xpPerChapter[static_cast<size_t>(chapter)] : 0;
    const StageManager* stages = StageManager::Instance();
    GameProgress::stage = stages ? stages->currentStage : 0;
    GameProgress::chapter = chapter;
    GameProgress::saving = true;
    GameResult::currentXp = PlayerProfile::xp;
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
    GameOverAsync(std::move(parameters), std::move(analytics)).Forget();
}

engine::Task<void> MyProfile::GameOverAsync(CloudFunctions::GameOver::Parameters parameters,
                                            CloudFunctions::GameOver::Analytics analytics) {
    const PlayerProfile::GameSecurity& security = PlayerProfile::gameSecurity;
    Json::GameOverResponse answer;
    try {
        answer = co_await CloudFunctions::ExecuteGameOver(parameters, analytics, security.key, security.iterations,
                                                          security.randomSeed);
    } catch (const std::exception& e) {
        // A failed report must not leave the result popup waiting for it forever.
        GameProgress::saving = false;
        engine::Log::Error("MyProfile> gameOver failed: ", e.what());
        co_return;
    }
    GameProgress::saving = false;
    if (answer.error) {
        engine::Log::Error("MyProfile> the server refused the run: ", *answer.error);
        co_return;
    }
    if (answer.virtualCurrency) {
        PlayerProfile::hc = answer.virtualCurrency->HC;
        PlayerProfile::sc = answer.virtualCurrency->SC;
        PlayerProfile::silverKey = answer.virtualCurrency->SK;
        PlayerProfile::goldenKey = answer.virtualCurrency->GK;
    }
    if (answer.blueprints) PlayerProfile::blueprints = *answer.blueprints;
    if (answer.newStats) {
        PlayerProfile::battles = answer.newStats->battles;
        PlayerProfile::xp = answer.newStats->xp;
        if (answer.stageUp) {
            if (answer.chapterRewards) PlayerProfile::chapterRewards = *answer.chapterRewards;
            PlayerProfile::stage = answer.newStats->stage;
            PlayerProfile::chapter = answer.newStats->chapter;
        }
    }
    if (answer.newItems)
        for (const Json::PlayerItem& item : *answer.newItems)
            PlayerProfile::UpdateItemData(item.instanceId, item.id, item.type, item.rarity, item.level);
    PlayerProfile::CheckIfChapterIsCompleted(true);
}

engine::Task<Json::SimpleCurrencyResponse> MyProfile::Revive(bool forAds, int stage, int chapter) {
    CloudFunctions::Revive::Parameters parameters;
    parameters.ads = forAds;
    CloudFunctions::Revive::Analytics analytics;
    analytics.stage = stage;
    analytics.chapter = chapter;
    co_return co_await CloudFunctions::Execute<CloudFunctions::Revive>(parameters, analytics);
}

bool MyProfile::FTUEIsDone(const std::string& key) {
    auto it = PlayerProfile::ftueCheck.find(key);
    return it != PlayerProfile::ftueCheck.end() && it->second;
}

void MyProfile::FTUESetDone(const std::string& key) {
    if (FTUEIsDone(key)) return;
    PlayerProfile::ftueCheck[key] = true;
    s_FtueQueue.push_back(key);
    if (!s_FtueSending) SendFTUEKeys().Forget();
}

engine::Task<void> MyProfile::SendFTUEKeys() {
    s_FtueSending = true;
    while (!s_FtueQueue.empty()) {
        std::string key = std::move(s_FtueQueue.front());
        s_FtueQueue.pop_front();
        engine::Json parameters = engine::Json::object();
        parameters["key"] = key;
        try {
            co_await BackendUtils::RunCloudScript(
                BackendUtils::NewCloudScriptRequest("ftueCheck", std::move(parameters)));
        } catch (const std::exception&) {
            // The flag is kept locally; the next full profile brings the server's view back.
        }
    }
    s_FtueSending = false;
}

}  // namespace drennvale
