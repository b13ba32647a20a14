// The rewards' functions: skills, the daily, timed and chapter rewards, and the soft-currency purchase
// (which rests on the same Benefits scaling as the timed reward).
#include <algorithm>
#include <stdexcept>

#include "game/backend/CurrencyConversion.h"
#include "game/backend/TimeRewardCalculator.h"
#include "server/functions/FunctionSupport.h"

namespace server {
namespace {

using drennvale::SkillType;

engine::Json CurrencyAnswer(const PlayerState& state, bool success) {
    return {{"success", success},
            {"virtualCurrency", state.Currencies()},
            {"blueprints", engine::to_json(state.profile.blueprints)}};
}

// ---- Soft currency for hard currency ----

engine::Json ConvertSCtoHC(FunctionEnv& env, FunctionCall& call) {
    const int amount = InRange(call.Parameters<drennvale::CloudFunctions::ConvertSCtoHC::Parameters>().amount, 1,
                               std::max(1, env.rules.settings.convertCap), "amount");
    if (env.rules.scPacks.empty()) throw Refusal{"no currency packs"};
    std::vector<drennvale::CurrencyConversion::CurrencyPack> packs;
    for (const CurrencyPack& pack : env.rules.scPacks) packs.push_back({pack.price, pack.amount, pack.id});
    const std::int64_t benefits =
        drennvale::CurrencyConversion::BenefitsStat(env.rules.skills, call.state.SkillLevel(SkillType::Benefits));
    const int price = drennvale::CurrencyConversion::ConvertSCtoHC(
        drennvale::CurrencyConversion::UserSCPacks(packs, benefits), amount);
    auto& profile = call.state.profile;
    if (profile.HC < price) throw Refusal{"not enough hard currency"};
    if (profile.SC > INT32_MAX - amount) throw Refusal{"too much soft currency"};
    profile.HC -= price;
    profile.SC += amount;
    return CurrencyAnswer(call.state, true);
}

// ---- Skills ----

engine::Json NewAccrual(FunctionEnv& env, FunctionCall& call) {
    call.state.profile.timeReward = {call.now, env.draws.Range(0, 2147483646)};
    return engine::to_json(call.state.profile.timeReward);
}

engine::Json SkillAnswer(const PlayerState& state, bool success) {
    return {{"success", success},
            {"skills", *state.profile.skills},
            {"virtualCurrency", state.Currencies()},
            {"timeReward", engine::to_json(drennvale::Json::TimeReward{})}};
}

engine::Json BuySkill(FunctionEnv& env, FunctionCall& call) {
    PlayerState& state = call.state;
    auto& skills = *state.profile.skills;
    const auto& table = env.rules.skills;
    int bought = 0;
    for (int level : skills) bought += std::max(level, -1) + 1;
    const auto n = static_cast<std::size_t>(bought);
    if (n >= table.levelRequirement.size() || n >= table.cost.size()) throw Refusal{"no more upgrades"};
    if (state.Level(env.rules) < table.levelRequirement[n]) throw Refusal{"level too low"};
    if (state.profile.SC < table.cost[n]) throw Refusal{"not enough soft currency"};
    std::vector<int> open;
    for (std::size_t kind = 0; kind < table.stats.size() && kind < skills.size(); ++kind) {
        if (skills[kind] < table.GetSkillMaxLevel(static_cast<SkillType>(kind))) open.push_back(static_cast<int>(kind));
    }
    if (open.empty()) throw Refusal{"every skill at its maximum"};
    const int chosen = open[env.draws.Range(0, static_cast<std::int64_t>(open.size()) - 1)];
    state.profile.SC -= table.cost[n];
    const bool benefitsBefore = skills[chosen] >= 0;
    skills[chosen] = std::max(skills[chosen], -1) + 1;
    engine::Json answer = SkillAnswer(state, true);
    if (chosen == static_cast<int>(SkillType::Benefits) && !benefitsBefore)
        answer["timeReward"] = NewAccrual(env, call);
    return answer;
}

// ---- Daily reward ----

engine::Json DailyAnswer(const PlayerState& state, bool success) {
    return {{"success", success},
            {"virtualCurrency", state.Currencies()},
            {"blueprints", engine::to_json(state.profile.blueprints)},
            {"dailyRewardController", engine::to_json(state.profile.dailyRewardController)},
            {"energyData", engine::to_json(state.profile.energyData)}};
}

engine::Json CollectDailyReward(FunctionEnv& env, FunctionCall& call) {
    PlayerState& state = call.state;
    auto& profile = state.profile;
    auto& daily = profile.dailyRewardController;
    const auto& rewards = env.rules.dailyRewards;
    if (rewards.empty()) throw Refusal{"no daily rewards"};
    if (call.now < daily.nextClaim) throw Refusal{"not yet"};
    const int day =
        daily.dayCount >= 0 && static_cast<std::size_t>(daily.dayCount) < rewards.size() ? daily.dayCount : 0;
    const auto& reward = rewards[day];
    profile.HC += std::max(reward.HC, 0);
    profile.SK += std::max(reward.SK, 0);
    profile.GK += std::max(reward.GK, 0);
    if (reward.energy > 0) {
        profile.energyData.energy += reward.energy;
        if (profile.energyData.energy >= profile.energyData.maxEnergy) profile.energyData.energyTime = call.now;
    }
    if (reward.blueprint > 0) {
        static constexpr const char* kKinds[] = {"weapon", "armor", "helmet", "backpack", "tech"};
        *state.BlueprintsOf(kKinds[env.draws.Range(0, 4)]) += reward.blueprint;
    }
    std::optional<drennvale::Json::PlayerItem> item;
    if (reward.randomItemRarity >= 0) {
        const std::vector<const CatalogItem*> candidates = env.rules.ItemsOfRarity(reward.randomItemRarity);
        if (candidates.empty()) throw std::runtime_error("no catalog item of the daily reward's rarity");
        item = NewItem(env, *candidates[env.draws.Range(0, static_cast<std::int64_t>(candidates.size()) - 1)],
                       reward.randomItemRarity);
        profile.items->push_back(*item);
    }
    daily.dayCount = static_cast<std::size_t>(day) + 1 >= rewards.size() ? 0 : day + 1;
    daily.nextClaim = NextUtcMidnight(call.now);
    engine::Json answer = DailyAnswer(state, true);
    if (item) PutItem(answer, *item);
    return answer;
}

// ---- Timed reward ----

engine::Json CollectTimeReward(FunctionEnv& env, FunctionCall& call) {
    PlayerState& state = call.state;
    const int benefits = state.SkillLevel(SkillType::Benefits);
    if (benefits < 0) throw Refusal{"benefits not owned"};
    using Calculator = drennvale::TimeRewardCalculator;
    const auto& rule = env.rules.timeReward;
    const std::int64_t elapsed = Calculator::Elapsed(state.profile.timeReward.startTime, call.now);
    if (elapsed < rule.minTime) throw Refusal{"not yet"};
    const Calculator::Award award =
        Calculator::Calculate(state.profile.timeReward, call.now, rule.maxTime, rule.blueprintMaxTime,
                              env.rules.skills.GetSkillStat(SkillType::Benefits, benefits));
    auto& profile = state.profile;
    profile.SC = static_cast<int>(std::min<std::int64_t>(std::int64_t{profile.SC} + award.sc, INT32_MAX));
    state.AddBlueprints(award.blueprints);
    engine::Json answer = CurrencyAnswer(state, true);
    answer["timeReward"] = NewAccrual(env, call);
    return answer;
}

// ---- Chapter rewards ----

engine::Json ChapterAnswer(const PlayerState& state) {
    return {{"virtualCurrency", state.Currencies()},
            {"chapterRewards", engine::to_json(*state.profile.chapterRewards)},
            {"energyData", engine::to_json(state.profile.energyData)}};
}

engine::Json CollectChapterReward(FunctionEnv& env, FunctionCall& call) {
    const auto sent = call.Parameters<drennvale::CloudFunctions::CollectChapterReward::Parameters>();
    const drennvale::Json::PlayerChapterReward wanted{sent.chapter, sent.id};
    auto& profile = call.state.profile;
    auto& pending = *profile.chapterRewards;
    const auto found = std::find(pending.begin(), pending.end(), wanted);
    if (found == pending.end()) throw Refusal{"not an earned reward"};
    const auto* reward = env.rules.progressRewards.Find(wanted);
    if (!reward) throw Refusal{"no such reward"};
    profile.HC += std::max(reward->HC, 0);
    profile.SK += std::max(reward->SK, 0);
    profile.GK += std::max(reward->GK, 0);
    if (reward->energy > 0) {
        profile.energyData.energy += reward->energy;
        if (profile.energyData.energy >= profile.energyData.maxEnergy) profile.energyData.energyTime = call.now;
    }
    pending.erase(found);
    return ChapterAnswer(call.state);
}

}  // namespace

void AddRewardFunctions(FunctionTable& table) {
    table["convertSCtoHC"] = {ConvertSCtoHC, [](FunctionEnv&, const FunctionCall& call, const std::string&) {
                                  return CurrencyAnswer(call.state, false);
                              }};
    table["buySkill"] = {BuySkill, [](FunctionEnv&, const FunctionCall& call, const std::string& code) {
                             engine::Json answer = SkillAnswer(call.state, false);
                             answer["errorCode"] = code;
                             return answer;
                         }};
    table["collectDailyReward"] = {CollectDailyReward, [](FunctionEnv&, const FunctionCall& call, const std::string&) {
                                       return DailyAnswer(call.state, false);
                                   }};
    table["collectTimeReward"] = {CollectTimeReward, [](FunctionEnv&, const FunctionCall& call, const std::string&) {
                                      engine::Json answer = CurrencyAnswer(call.state, false);
                                      answer["timeReward"] = engine::to_json(call.state.profile.timeReward);
                                      return answer;
                                  }};
    table["collectChapterReward"] = {CollectChapterReward,
                                     [](FunctionEnv&, const FunctionCall& call, const std::string& code) {
                                         engine::Json answer = ChapterAnswer(call.state);
                                         answer["error"] = code;
                                         return answer;
                                     }};
}

}  // namespace server
