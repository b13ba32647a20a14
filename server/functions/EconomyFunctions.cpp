// The economy's functions: crates, the soft-currency purchase, the energy video and the energy refill.
#include <algorithm>
#include <stdexcept>

#include "server/functions/FunctionSupport.h"

namespace server {
namespace {

// Reads the state as it stands when called: after the changes on success, from the untouched copy
// on a refusal.
engine::Json ItemAnswer(const PlayerState& state, bool success) {
    return {{"success", success},
            {"virtualCurrency", state.Currencies()},
            {"blueprints", engine::to_json(state.profile.blueprints)},
            {"rewardedVideoData", engine::to_json(state.profile.rewardedVideoData)}};
}

// Takes one payment, draws a rarity, then draws an item of that rarity and adds it to the player's
// items. The crate kind is settled first, by binding references to that crate's rules, reset time
// and key count, so the steps after it are the same for silver and golden.
engine::Json OpenCrate(FunctionEnv& env, FunctionCall& call) {
    const auto sent = call.Parameters<drennvale::CloudFunctions::OpenCrate::Parameters>();
    const std::string& kind = sent.crateType;
    if (kind != "silver" && kind != "golden") throw Refusal{"unknown crate"};
    const bool silver = kind == "silver";
    const auto& crate = silver ? env.rules.crates.silver : env.rules.crates.golden;
    // The lower bound of 0 keeps the later cast to an unsigned index from turning a negative count
    // into a huge one.
    const int openCount = InRange(sent.openCount, 0, INT32_MAX, "openCount");
    const bool video = sent.isRewardedVideo;
    auto& profile = call.state.profile;
    auto& videos = profile.rewardedVideoData;
    std::int64_t& resetTime = silver ? videos.silverCrateResetTime : videos.goldenCrateResetTime;
    int& keys = silver ? profile.SK : profile.GK;

    // Payment in the client's order: a video (only once the crate's wait is over), else a key, else the price.
    if (video) {
        // The wait is checked before the reset time moves. With a reset time of 1000, a call at
        // 999 is refused and one at 1000 goes through.
        if (call.now < resetTime) throw Refusal{"crate video not ready"};
        // A negative wait counts as 0, so the reset time is not set before now.
        resetTime = call.now + std::max<std::int64_t>(env.rules.rewardedVideo.waitAmount, 0);
        videos.lastVideoTime = call.now;
    } else if (keys >= 1) {
        --keys;
    } else {
        // An empty price list has to refuse here, since size() - 1 below would wrap around.
        if (crate.price.empty()) throw Refusal{"crate has no price"};
        // The open count picks the price and the last price holds from there on: with prices 10,
        // 20 and 30, count 0 pays 10, count 2 pays 30 and count 7 still pays 30.
        const int price =
            crate.price[std::min<std::size_t>(static_cast<std::size_t>(openCount), crate.price.size() - 1)];
        if (profile.HC < price) throw Refusal{"not enough hard currency"};
        profile.HC -= price;
    }

    // A failed draw is a fault of the rules and not of the call, so it throws a runtime_error
    // instead of a Refusal. It passes through Run before the save, and the payment above is not
    // written.
    const int rarity = env.draws.Weighted(crate.rarityChance);
    if (rarity < 0) throw std::runtime_error("the crate's rarity chances are all 0");
    const std::vector<const CatalogItem*> candidates = env.rules.ItemsOfRarity(rarity);
    if (candidates.empty()) throw std::runtime_error("no catalog item of the drawn rarity");
    const CatalogItem& chosen = *candidates[env.draws.Range(0, static_cast<std::int64_t>(candidates.size()) - 1)];
    const drennvale::Json::PlayerItem item = NewItem(env, chosen, rarity);
    profile.items->push_back(item);

    // Built after the payment and the new item, so the currencies are what the player has left.
    engine::Json answer = ItemAnswer(call.state, true);
    PutItem(answer, item);
    return answer;
}

// Grants energy for a video, a limited number of times per UTC day. energyCount holds the videos
// left, not the videos seen: with a daily cap of 3 the first video of a day leaves 2, and after
// the third the count is 0 and the call refuses until the next midnight.
engine::Json OnRewardedVideo(FunctionEnv& env, FunctionCall& call) {
    const auto sent = call.Parameters<drennvale::CloudFunctions::OnRewaredVideo::Parameters>();
    if (sent.type != "energy") throw Refusal{"unknown video reward"};
    auto& videos = call.state.profile.rewardedVideoData;
    if (call.now >= videos.energyResetTime) {  // a new video day
        videos.energyCount = env.rules.rewardedVideo.energyDailyCap;
        videos.energyResetTime = NextUtcMidnight(call.now);
    }
    // Checked after the new-day reset, so a count used up yesterday does not block today; a cap of
    // 0 or less refuses even on a new day.
    if (videos.energyCount <= 0) throw Refusal{"no energy video left today"};
    --videos.energyCount;
    auto& energy = call.state.profile.energyData;
    // The sum is not cut at maxEnergy, so a video can take a player above it.
    energy.energy += std::max(env.rules.rewardedVideo.energyAmount, 0);
    // Energy at or over the maximum stamps energyTime with now; below it the older time stays.
    if (energy.energy >= energy.maxEnergy) energy.energyTime = call.now;
    videos.lastVideoTime = call.now;
    return {{"success", true}, {"energyData", engine::to_json(energy)}, {"rewardedVideoData", engine::to_json(videos)}};
}

// Trades hard currency for a fixed amount of energy. All checks come before the first change, and
// as with the video the result may pass maxEnergy.
engine::Json BuyEnergy(FunctionEnv& env, FunctionCall& call) {
    auto& profile = call.state.profile;
    const auto& rule = env.rules.energy;
    // A cost of 0 is accepted as a free refill; a negative one would add currency when subtracted,
    // so it refuses.
    if (rule.refillAmount <= 0 || rule.refillCost < 0) throw Refusal{"no refill"};
    if (profile.HC < rule.refillCost) throw Refusal{"not enough hard currency"};
    profile.HC -= rule.refillCost;
    profile.energyData.energy += rule.refillAmount;
    if (profile.energyData.energy >= profile.energyData.maxEnergy) profile.energyData.energyTime = call.now;
    return {{"success", true},
            {"energyData", engine::to_json(profile.energyData)},
            {"virtualCurrency", call.state.Currencies()}};
}

}  // namespace

// Pairs each function with its refusal record under the exact name Run looks up. Only the crate's
// record has an "error" field; the other two drop the code, which then shows just in the outcome
// and the log.
void AddEconomyFunctions(FunctionTable& table) {
    table["openCrate"] = {OpenCrate, [](FunctionEnv&, const FunctionCall& call, const std::string& code) {
                              engine::Json answer = ItemAnswer(call.state, false);
                              answer["error"] = code;
                              return answer;
                          }};
    table["onRewaredVideo"] = {OnRewardedVideo, [](FunctionEnv&, const FunctionCall& call, const std::string&) {
                                   return engine::Json{
                                       {"success", false},
                                       {"energyData", engine::to_json(call.state.profile.energyData)},
                                       {"rewardedVideoData", engine::to_json(call.state.profile.rewardedVideoData)}};
                               }};
    table["buyEnergy"] = {BuyEnergy, [](FunctionEnv&, const FunctionCall& call, const std::string&) {
                              return engine::Json{{"success", false},
                                                  {"energyData", engine::to_json(call.state.profile.energyData)},
                                                  {"virtualCurrency", call.state.Currencies()}};
                          }};
}

}  // namespace server
