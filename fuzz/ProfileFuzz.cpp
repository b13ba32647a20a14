// The full profile ("getAllUserData") decoded and applied over the sample account, then every derived
// stat asked of it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/data/Json.h"
#include "fuzz/FuzzSupport.h"
#include "game/account/MyProfile.h"
#include "game/data/Catalog.h"
#include "game/data/JsonRecords.h"
#include "game/data/PlayerProfile.h"

namespace {

using namespace drennvale;

// Results are dropped on purpose: the check is that each getter returns for whatever the profile
// load left behind, even a refused profile. The loops hand in raw integers cast to the enums, 0 to
// 8 for skills and 0 to 7 for weapons.
void AskDerivedStats() {
    PlayerProfile::level();
    PlayerProfile::GetTotalSkills();
    for (int kind = 0; kind < 9; ++kind) {
        PlayerProfile::GetSkillLevel(static_cast<SkillType>(kind));
        PlayerProfile::GetSkillValue(static_cast<SkillType>(kind));
    }
    PlayerProfile::GetPlayerHP();
    for (int weapon = 0; weapon <= 7; ++weapon) {
        PlayerProfile::GetPlayerDamage(static_cast<WeaponType>(weapon), false);
        PlayerProfile::GetPlayerDamage(static_cast<WeaponType>(weapon), true);
    }
    PlayerProfile::GetEquipedWeapon();
    PlayerProfile::GetPlayerMagazineBonus();
    PlayerProfile::GetPlayerFirerateBonus();
    PlayerProfile::GetTechDamageBonus();
    PlayerProfile::GetPlayerEquippedArmor();
    PlayerProfile::CanFuseItems();
    PlayerProfile::CanUpgrade();
    PlayerProfile::CanBuySkill();
    PlayerProfile::CanOpenCrate();
    PlayerProfile::AreCrateUnlocked();
    PlayerProfile::HasNewItem();
    // Starts below zero, so the lookup also has to cope with a negative value cast to the enum.
    for (int type = -1; type <= 4; ++type) PlayerProfile::GetBlueprint(static_cast<EquipType>(type));
    for (const auto& item : PlayerProfile::items) {
        item.CanUpgrade();
        item.Equipped();
    }
    PlayerProfile::rewaredVideoData.GetRemainingCount("energy");
    PlayerProfile::energyData.IsFull();
    PlayerProfile::timeReward.CanCollect();
    PlayerProfile::dailyRewardController.RemainingTime();
    PlayerProfile::dailyRewardController.CanClaim();
    MyProfile::backendTimestamp();
    Catalog::GetUserSCPack();
    Catalog::ConvertSCtoHC(1000);
    PlayerProfile::currentChapter();
    PlayerProfile::CheckIfChapterIsCompleted(false);
    PlayerProfile::SetCurrentChapter(PlayerProfile::chapter);
}

}  // namespace

// Runs once per process, before the first input, so whatever the two Reset calls of an input do
// not clear stays loaded for all of them.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    fuzz::EnsureEngine();
    fuzz::ResetDataModel();
    fuzz::LoadSampleAccount();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Json::PlayerProfile profile;
    if (!engine::decode_text(fuzz::AsText(data, size), profile)) return 0;
    // Both classes keep their state in statics, so without these resets a result could depend on
    // the input before it and a failure would not reproduce alone.
    PlayerProfile::Reset();
    MyProfile::Reset();
    // The profile's time reaches the clock only when the profile applies. Otherwise the clock
    // keeps its reset state, server time 0 plus the elapsed real time, and the stats are still
    // asked.
    if (PlayerProfile::SetData(profile)) MyProfile::SetBackendTimestamp(profile.time);
    AskDerivedStats();
    return 0;
}
