#include "game/stage/GameProgress.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/data/Json.h"
#include "game/combat/CPlayerHealth.h"
#include "game/core/utilities/Const.h"
#include "game/core/utilities/PrefsWrapper.h"
#include "game/data/AssetManager.h"
#include "game/data/PlayerProfile.h"
#include "game/stage/AbilitiesManager.h"
#include "game/stage/Game.h"

namespace drennvale {

void GameProgress::Reset() {
    SC = 0;
    xp = 0;
    HC = 0;
    BP = {};
    collectedItems.clear();
    collectedItems.reserve(10);
    stage = 0;
    chapter = 0;
    kills = 0;
    hearts = 0;
}

void GameProgress::SaveGame(int stageIndex) {
    if (stageIndex < 0 || !PlayerProfile::loaded) return;
    const Game* game = Game::Current();
    // An ended run's saved run is gone for good, whoever asks to save it (a pick-up, a revive).
    if (game && game->matchOver()) return;
    SavedGame saved;
    saved.SC = SC;
    saved.xp = xp;
    saved.HC = HC;
    saved.BP.assign(BP.begin(), BP.end());
    saved.collectedItems = collectedItems;
    saved.stage = stageIndex;
    saved.chapter = PlayerProfile::currentChapter();
    if (const AbilitiesManager* abilities = AbilitiesManager::Instance())
        saved.abilities = abilities->GetAcquiredAbilitesNames();
    const CPlayerHealth* player = game && game->player ? game->player.get() : CPlayerHealth::Instance();
    saved.hp = player ? player->hp() : 0;
    saved.kills = kills;
    saved.hearts = hearts;
    PrefsWrapper::SetString(PrefKeys::saved_game, ToJson(saved));
    PrefsWrapper::RequestSave();  // written at the next safe point, never inside the frame
}

std::optional<GameProgress::SavedGame> GameProgress::GetSavedGame() {
    if (!PlayerProfile::loaded || !PrefsWrapper::HasKey(PrefKeys::saved_game)) return std::nullopt;
    std::string reason;
    std::optional<SavedGame> saved = FromJson(PrefsWrapper::GetString(PrefKeys::saved_game), &reason);
    if (!saved) return std::nullopt;  // a corrupt text counts as no saved run and stays until replaced
    // A run saved in a chapter or stage the current definitions no longer have cannot resume.
    const AssetManager* assets = AssetManager::Instance();
    const bool known = saved->chapter < static_cast<int>(assets->stages.size()) &&
                       saved->stage < static_cast<int>(assets->stages[static_cast<size_t>(saved->chapter)].size());
    if (!known) {
        engine::Log::Error("GameProgress> the saved run names chapter ", saved->chapter, " stage ", saved->stage,
                           ", which do not exist; not offered");
        return std::nullopt;
    }
    return saved;
}

void GameProgress::DeleteSavedGame() {
    PrefsWrapper::DeleteKey(PrefKeys::saved_game);
    PrefsWrapper::RequestSave();  // asked for on the frame the player dies: no file written in it
}

void GameProgress::RestoreFromSaved(const SavedGame& saved) {
    collectedItems = saved.collectedItems;
    BP = {};
    std::copy_n(saved.BP.begin(), std::min(saved.BP.size(), BP.size()), BP.begin());
    // Hard currency is never earned in a run, so a stored amount can only be a tampered one.
    HC = 0;
    xp = saved.xp;
    SC = saved.SC;
    kills = saved.kills;
    hearts = saved.hearts;
}

engine::OrderedJson GameProgress::ToDictionary() {
    engine::OrderedJson dictionary = engine::OrderedJson::object();
    dictionary["SC"] = SC;
    dictionary["xp"] = xp;
    dictionary["HC"] = HC;
    for (size_t i = 0; i < BP.size() && i < Const::blueprintToKey.size(); ++i)
        dictionary[std::string(Const::blueprintToKey[i])] = BP[i];
    dictionary["stage"] = stage;
    dictionary["chapter"] = chapter;
    std::string items;
    for (const std::string& item : collectedItems) {
        if (!items.empty()) items += ',';
        items += item;
    }
    dictionary["collectedItems"] = items;
    return dictionary;
}

std::string GameProgress::ToJson(const SavedGame& saved) { return engine::DumpJson(engine::to_ordered_json(saved)); }

std::optional<GameProgress::SavedGame> GameProgress::FromJson(const std::string& text, std::string* reason) {
    SavedGame saved;
    if (const engine::JsonResult decoded = engine::decode_text(text, saved); !decoded) {
        if (reason) *reason = decoded.key + ": " + decoded.message;
        return std::nullopt;
    }
    const char* bad = nullptr;
    if (saved.stage < 0)
        bad = "a negative stage";
    else if (saved.chapter < 0)
        bad = "a negative chapter";
    else if (saved.hp < 0)
        bad = "negative hit points";
    else if (!saved.BP.empty() && saved.BP.size() != static_cast<size_t>(kBlueprintTypes))
        bad = "a wrong blueprint count";
    else if (std::any_of(saved.abilities.begin(), saved.abilities.end(),
                         [](const std::string& n) { return n.empty(); }))
        bad = "an empty ability name";
    if (bad) {
        if (reason) *reason = bad;
        return std::nullopt;
    }
    return saved;
}

}  // namespace drennvale
