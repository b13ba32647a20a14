// The account's run actions: entering a game, reporting its end, and the first-time flags.
#include <algorithm>
#include <cctype>
#include <string>
#include <type_traits>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/data/Json.h"
#include "engine/routine/Task.h"
#include "game/account/MyProfile.h"
#include "game/backend/BackendUtils.h"
#include "game/backend/CloudFunctionCall.h"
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

bool Succeeded(const engine::Json& answer) {
    auto it = answer.find("success");
    return it != answer.end() && it->is_boolean() && it->get<bool>();
}

bool CarriesError(const engine::Json& answer) {
    auto it = answer.find("error");
    return it != answer.end() && !it->is_null() && !(it->is_boolean() && !it->get<bool>());
}

template <class T>
void ReadIfPresent(const engine::Json& answer, const char* key, T& target) {
    auto it = answer.find(key);
    if (it == answer.end() || it->is_null()) return;
    if constexpr (engine::HasJsonFields<T>) {
        if (const engine::JsonResult read = engine::overwrite(*it, target); !read)
            engine::Log::Error("MyProfile> the answer's \"", key, "\" does not read: ", read.message);
    } else if ((std::is_same_v<T, bool> && it->is_boolean()) || (!std::is_same_v<T, bool> && it->is_number_integer())) {
        target = it->template get<T>();
    } else {
        engine::Log::Error("MyProfile> the answer's \"", key, "\" has the wrong type");
    }
}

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
    engine::Json analytics = engine::Json::object();
    analytics["chapter"] = PlayerProfile::currentChapter();
    engine::Json answer;
    try {
        answer = co_await BackendUtils::RunCloudScript(
            BackendUtils::NewCloudScriptRequest("enterGame", engine::Json::object(), std::move(analytics)));
    } catch (const std::exception& e) {
        engine::Log::Error("MyProfile> enterGame failed: ", e.what());
        co_return;
    }
    if (!answer.is_object()) co_return;
    Json::EnergyData energy;
    ReadIfPresent(answer, "energy", energy);
    PlayerProfile::energyData.Update(energy);
    if (Succeeded(answer)) {
        GameProgress::Reset();
        Json::GameSecurity security;
        ReadIfPresent(answer, "gameSecurity", security);
        PlayerProfile::gameSecurity = PlayerProfile::GameSecurity::From(security);
        if (loadGame) {
            co_await engine::Delay(kStartDelayMs);
            if (engine::Application::isPlaying()) {
                if (UIMainMenu* menu = UIMainMenu::Instance()) menu->Hide();
                if (StageManager* stages = StageManager::Instance()) stages->OnStartGame(false);
            }
        }
    }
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

    engine::Json powerups = engine::Json::array();
    if (const AbilitiesManager* abilities = AbilitiesManager::Instance())
        for (const std::string& name : abilities->GetAcquiredAbilitesNames()) powerups.push_back(Lower(name));
    engine::Json byStage = engine::Json::array();
    if (stages)
        for (const auto& counts : stages->GetEnemiesByStage()) byStage.push_back(engine::Json(counts));
    engine::Json analytics = {{"powerups", std::move(powerups)},
                              {"kills", GameProgress::kills},
                              {"hearts", GameProgress::hearts},
                              {"enemies_by_stage", std::move(byStage)},
                              {"killer_enemy", ToString(GameProgress::killer)}};
    GameOverAsync(GameProgress::ToDictionary(), std::move(analytics)).Forget();
}

engine::Task<void> MyProfile::GameOverAsync(engine::Json parameters, engine::Json analytics) {
    engine::Json answer;
    try {
        answer = co_await BackendUtils::RunCloudScript(
            BackendUtils::NewCloudScriptRequest("gameOver", std::move(parameters), std::move(analytics)));
    } catch (const std::exception& e) {
        // A failed report must not leave the result popup waiting for it forever.
        GameProgress::saving = false;
        engine::Log::Error("MyProfile> gameOver failed: ", e.what());
        co_return;
    }
    GameProgress::saving = false;
    if (!answer.is_object() || CarriesError(answer)) co_return;
    Json::CurrencyResponse currencies{PlayerProfile::hc, PlayerProfile::sc, PlayerProfile::silverKey,
                                      PlayerProfile::goldenKey};
    ReadIfPresent(answer, "currencies", currencies);
    PlayerProfile::hc = currencies.HC;
    PlayerProfile::sc = currencies.SC;
    PlayerProfile::silverKey = currencies.SK;
    PlayerProfile::goldenKey = currencies.GK;
    ReadIfPresent(answer, "blueprints", PlayerProfile::blueprints);
    ReadIfPresent(answer, "battles", PlayerProfile::battles);
    ReadIfPresent(answer, "xp", PlayerProfile::xp);
    bool stageUp = false;
    ReadIfPresent(answer, "stageUp", stageUp);
    if (stageUp) {
        ReadIfPresent(answer, "stage", PlayerProfile::stage);
        ReadIfPresent(answer, "chapter", PlayerProfile::chapter);
    }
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
