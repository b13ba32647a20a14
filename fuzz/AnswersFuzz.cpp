// The backend's answer records, applied to the sample account as the server actions apply them. The input
// is one JSON object laid out like the full profile: the currencies at its top level, each other record
// under the profile's key for it ("energyData", "timeReward", "items", ...), and the answers that are not
// part of the profile under their own keys ("error", "skillsData", "newSkills").
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/data/Json.h"
#include "fuzz/FuzzSupport.h"
#include "game/account/MyProfile.h"
#include "game/data/JsonRecords.h"
#include "game/data/PlayerProfile.h"
#include "platform/backend/BackendService.h"

namespace {

using namespace drennvale;

// Decodes the record under `key` (the whole object for an empty key); false when absent or malformed.
template <class T>
bool Answer(const engine::Json& json, const char* key, T& out) {
    if (!*key) return static_cast<bool>(engine::decode(json, out));
    auto it = json.find(key);
    return it != json.end() && engine::decode(*it, out);
}

// Decoded once at start-up and applied again for each accepted input, which spares reading the
// fixture every time.
Json::PlayerProfile s_Sample;

}  // namespace

// The account is loaded after the reset, which would wipe it. Title data and catalog are set up
// here once; the target itself resets only the two profile classes.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    fuzz::EnsureEngine();
    fuzz::ResetDataModel();
    fuzz::LoadSampleAccount();
    engine::decode_text(fuzz::ReadFixture("data/profile_midgame.json"), s_Sample);
    return 0;
}

// Applies the records one after another to the same profile, so a later block runs on what earlier
// blocks stored: the item checks, for example, run with the blueprints of the same input in place.
// A record that is absent or malformed just skips its block. Query results are dropped; the calls
// are there to run the code on unusual values.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Json json;
    // Rejected before the resets, so text that is not a JSON object costs only the parse.
    if (!engine::ParseJson(fuzz::AsText(data, size), json) || !json.is_object()) return 0;
    // Both classes hold static state: without the reset an input's outcome would depend on the
    // inputs before it, and a crash might not repeat from its input alone.
    PlayerProfile::Reset();
    MyProfile::Reset();
    PlayerProfile::SetData(s_Sample);
    MyProfile::SetBackendTimestamp(s_Sample.time);

    if (std::int64_t time = 0; Answer(json, "time", time)) {
        MyProfile::SetBackendTimestamp(time);
        MyProfile::backendTimestamp();
    }
    if (Json::CurrencyResponse currency; Answer(json, "", currency)) {
        PlayerProfile::hc = currency.HC;
        PlayerProfile::sc = currency.SC;
        PlayerProfile::silverKey = currency.SK;
        PlayerProfile::goldenKey = currency.GK;
        PlayerProfile::CanOpenCrate();
        PlayerProfile::CanBuySkill();
    }
    if (Json::EnergyData energy; Answer(json, "energyData", energy)) {
        PlayerProfile::energyData.Update(energy);
        PlayerProfile::energyData.IsFull();
    }
    if (Json::RewardedVideoData videos; Answer(json, "rewardedVideoData", videos)) {
        PlayerProfile::rewaredVideoData = PlayerProfile::RewardedVideoData::From(videos);
        PlayerProfile::rewaredVideoData.GetRemainingCount("energy");
    }
    // The difference needs the old blueprints, so it is taken before the assignment.
    if (Json::Blueprints blueprints; Answer(json, "blueprints", blueprints)) {
        (void)(blueprints - PlayerProfile::blueprints);
        PlayerProfile::blueprints = blueprints;
        PlayerProfile::CanUpgrade();
        PlayerProfile::CanFuseItems();
    }
    if (std::vector<Json::PlayerItem> items; Answer(json, "items", items)) {
        for (const auto& item : items) {
            // Stored first, so that the lookup by instanceId asks for an id that was just written;
            // the From() call checks the same record without going through the store.
            PlayerProfile::UpdateItemData(item.instanceId, item.id, item.type, item.rarity, item.level);
            PlayerProfile::PlayerItem::From(item).CanUpgrade();
            PlayerProfile::GetItemData(item.instanceId).CanUpgrade();
        }
        PlayerProfile::CanUpgrade();
        PlayerProfile::GetPlayerHP();
        // The list may be empty, and front() needs an element. Revoking comes last so that the
        // checks above run with the item still there.
        if (!items.empty()) PlayerProfile::RevokeItem(items.front().instanceId);
    }
    if (Json::GameSecurity security; Answer(json, "security", security)) {
        PlayerProfile::gameSecurity = PlayerProfile::GameSecurity::From(security);
        PlayerProfile::gameSecurity.random.NextInt();
    }
    if (Json::TimeReward reward; Answer(json, "timeReward", reward)) reward.CanCollect();
    if (Json::DailyRewardController daily; Answer(json, "dailyRewardController", daily)) daily.CanClaim();
    // The second key is tried only when the first gives no list, so "newSkills" wins when both are
    // present.
    if (std::vector<int> skills; Answer(json, "newSkills", skills) || Answer(json, "skills", skills)) {
        PlayerProfile::UpdateSkills(skills);
        PlayerProfile::GetTotalSkills();
        PlayerProfile::CanBuySkill();
    }
    if (Json::SkillsData skills; Answer(json, "skillsData", skills)) (void)skills.stats.size();
    if (std::vector<Json::PlayerChapterReward> rewards; Answer(json, "chapterRewards", rewards))
        PlayerProfile::chapterRewards = rewards;
    // Both numbers are needed: with one missing, the sample's stage and chapter stay together as a
    // pair.
    if (int stage = 0, chapter = 0; Answer(json, "stage", stage) && Answer(json, "chapter", chapter)) {
        PlayerProfile::stage = stage;
        PlayerProfile::chapter = chapter;
        PlayerProfile::CheckIfChapterIsCompleted(true);
        PlayerProfile::currentChapter();
    }
    // The exception is built only to read its code and is not thrown.
    if (platform::BackendError error; Answer(json, "error", error)) (void)platform::BackendException(error).code();
    return 0;
}
