// A run's functions: entering a game, reviving in it and reporting it. The report is checked against the
// run the server issued, and every gain it claims is capped by what the run could have given.
#include <algorithm>
#include <array>
#include <sstream>

#include "game/backend/GameOverHash.h"
#include "game/core/utilities/Const.h"
#include "server/functions/FunctionSupport.h"

namespace server {
namespace {

using drennvale::Const;

constexpr std::size_t kMaxCollectedText = 4096;

engine::Json EnterGame(FunctionEnv& env, FunctionCall& call) {
    auto& profile = call.state.profile;
    if (profile.energyData.energy < Const::ENERGY_PLAY_COST) throw Refusal{"not enough energy"};
    if (env.rules.Chapters() <= 0) throw Refusal{"no chapters"};
    const int last = std::min(profile.chapter, env.rules.Chapters() - 1);
    const std::optional<int> asked = call.AnalyticsInt("chapter");
    const int chapter = asked && *asked >= 0 && *asked <= last ? *asked : last;

    const bool wasFull = profile.energyData.energy >= profile.energyData.maxEnergy;
    profile.energyData.energy -= Const::ENERGY_PLAY_COST;
    if (wasFull) profile.energyData.energyTime = call.now;  // a full bar counts from now

    auto& security = profile.security;
    security.time = call.now;
    security.key = env.draws.Hex(16);
    security.iterations = static_cast<int>(
        env.draws.Range(std::max(1, env.rules.settings.minIterations),
                        std::max(std::max(1, env.rules.settings.minIterations), env.rules.settings.maxIterations)));
    security.randomSeed = env.draws.Range(0, 2147483646);
    security.revives = Const::REVIVE_CHANCES;
    security.canReviveForAds = true;
    call.state.server.run = {true, chapter};  // an unreported earlier run is dropped
    return {{"success", true},
            {"energyData", engine::to_json(profile.energyData)},
            {"security", engine::to_json(security)}};
}

engine::Json CurrencyAnswer(const PlayerState& state, bool success) {
    return {{"success", success},
            {"virtualCurrency", state.Currencies()},
            {"blueprints", engine::to_json(state.profile.blueprints)}};
}

engine::Json Revive(FunctionEnv&, FunctionCall& call) {
    const bool ads = call.Parameters<drennvale::CloudFunctions::Revive::Parameters>().ads;
    auto& profile = call.state.profile;
    auto& security = profile.security;
    if (!call.state.server.run.open) throw Refusal{"no run under way"};
    if (security.revives <= 0) throw Refusal{"no revive left"};
    if (ads) {
        if (!security.canReviveForAds) throw Refusal{"no video revive"};
    } else {
        if (profile.HC < Const::REVIVE_COST_IN_HC) throw Refusal{"not enough hard currency"};
        profile.HC -= Const::REVIVE_COST_IN_HC;
    }
    --security.revives;
    security.canReviveForAds = false;
    return CurrencyAnswer(call.state, true);
}

std::vector<std::string> SplitIds(const std::string& text) {
    std::vector<std::string> ids;
    std::stringstream in(text);
    std::string id;
    while (std::getline(in, id, ',')) {
        if (!id.empty()) ids.push_back(id);
    }
    return ids;
}

engine::Json Stats(const PlayerState& state) {
    const auto& p = state.profile;
    return {{"stage", p.stage}, {"chapter", p.chapter}, {"xp", p.xp}, {"battles", p.battles}};
}

engine::Json GameOverAnswer(const FunctionRules& rules, const PlayerState& state) {
    return {{"virtualCurrency", state.Currencies()},
            {"blueprints", engine::to_json(state.profile.blueprints)},
            {"newItems", engine::Json::array()},
            {"newStats", Stats(state)},
            {"levelUpData", {{"levelUp", false}, {"reward", 0}, {"level", state.Level(rules)}}},
            {"stageUp", false},
            {"chapterRewards", engine::to_json(*state.profile.chapterRewards)}};
}

engine::Json GameOver(FunctionEnv& env, FunctionCall& call) {
    const FunctionRules& rules = env.rules;
    auto& profile = call.state.profile;
    const ServerRun run = call.state.server.run;
    if (!run.open) throw Refusal{"no run under way"};
    const auto hash = call.params.find("hash");
    if (hash == call.params.end() || !hash->is_string()) throw Refusal{"no hash"};
    const auto& security = profile.security;
    if (hash->get<std::string>() !=
        drennvale::GameOverHash::Compute(call.params, security.key, security.iterations, security.randomSeed)) {
        throw Refusal{"hash mismatch"};
    }
    const auto gains = call.Parameters<drennvale::CloudFunctions::GameOver::Parameters>();
    const int chapter = InRange(gains.chapter, 0, INT32_MAX, "chapter");
    if (chapter != run.chapter) throw Refusal{"not the run's chapter"};
    const int maxStage = std::max(rules.progressRewards.GetMaxStage(chapter), 0);
    const int stage = std::min(InRange(gains.stage, 0, INT32_MAX, "stage"), maxStage);
    const std::int64_t reached = stage + 1;
    const auto cap = [&](int claimed, const char* key, int perStage) {
        return static_cast<int>(std::min<std::int64_t>(InRange(claimed, 0, INT32_MAX, key), perStage * reached));
    };
    const int sc = cap(gains.SC, "SC", rules.settings.scPerStage);
    const int hc = cap(gains.HC, "HC", rules.settings.hcPerStage);
    const int perKind = rules.settings.blueprintsPerStage;
    const std::array<int, 5> blueprints = {cap(gains.WB, "WB", perKind), cap(gains.AB, "AB", perKind),
                                           cap(gains.HB, "HB", perKind), cap(gains.BB, "BB", perKind),
                                           cap(gains.TB, "TB", perKind)};
    InRange(gains.xp, 0, INT32_MAX, "xp");  // checked; the chapter's table decides the experience
    if (gains.collectedItems.size() > kMaxCollectedText) throw Refusal{"bad collected items"};
    std::vector<std::string> itemIds = SplitIds(gains.collectedItems);
    for (const std::string& id : itemIds) {
        if (!rules.Droppable(id)) throw Refusal{"an item no drop gives"};
    }
    if (itemIds.size() > static_cast<std::size_t>(reached)) itemIds.resize(static_cast<std::size_t>(reached));

    // Gains.
    profile.SC += sc;
    profile.HC += hc;
    call.state.AddBlueprints(blueprints);
    engine::Json newItems = engine::Json::array();
    for (const std::string& id : itemIds) {
        const drennvale::Json::PlayerItem item = NewItem(env, rules.items.at(id), 0);
        profile.items->push_back(item);
        newItems.push_back(engine::to_json(item));
    }

    // Progress: only the player's own chapter moves, and only forward.
    bool stageUp = false;
    if (chapter == profile.chapter && stage > profile.stage) {
        const int before = profile.stage;
        if (chapter < rules.Chapters()) {
            const auto& list = rules.progressRewards.chapter[chapter].data;
            for (std::size_t i = 0; i < list.size(); ++i) {
                const drennvale::Json::PlayerChapterReward reward{chapter, static_cast<int>(i)};
                auto& pending = *profile.chapterRewards;
                if (list[i].stage > before && list[i].stage <= stage &&
                    std::find(pending.begin(), pending.end(), reward) == pending.end()) {
                    pending.push_back(reward);
                }
            }
        }
        profile.stage = stage;
        stageUp = true;
        const int completion = rules.progressRewards.GetMaxStage(profile.chapter);
        if (completion >= 0 && profile.stage >= completion) {
            ++profile.chapter;
            profile.stage = 0;
        }
    }

    // Experience and the level reached.
    const int levelBefore = rules.Level(profile.xp);
    profile.xp += rules.XpPerChapter(chapter);
    const int levelAfter = rules.Level(profile.xp);
    int levelReward = 0;
    const auto& levelRewards = rules.progressRewards.level;
    for (int level = levelBefore + 1; level <= levelAfter; ++level) {
        if (static_cast<std::size_t>(level) < levelRewards.size()) levelReward += std::max(levelRewards[level], 0);
    }
    profile.HC += levelReward;  // the level-up screen shows it as hard currency
    ++profile.battles;
    call.state.server.run.open = false;

    engine::Json answer = GameOverAnswer(rules, call.state);
    answer["newItems"] = std::move(newItems);
    answer["levelUpData"] = {{"levelUp", levelAfter > levelBefore}, {"reward", levelReward}, {"level", levelAfter}};
    answer["stageUp"] = stageUp;
    return answer;
}

}  // namespace

void AddRunFunctions(FunctionTable& table) {
    table["enterGame"] = {
        EnterGame, [](FunctionEnv&, const FunctionCall& call, const std::string&) {
            return engine::Json{{"success", false}, {"energyData", engine::to_json(call.state.profile.energyData)}};
        }};
    table["revive"] = {Revive, [](FunctionEnv&, const FunctionCall& call, const std::string&) {
                           return CurrencyAnswer(call.state, false);
                       }};
    table["gameOver"] = {GameOver, [](FunctionEnv& env, const FunctionCall& call, const std::string& code) {
                             engine::Json answer = GameOverAnswer(env.rules, call.state);
                             answer["error"] = code;
                             return answer;
                         }};
}

}  // namespace server
