/*
 * Answers whether timed rewards are due, by comparing stored server times with the server clock
 * kept by MyProfile rather than the device clock.
 */
#include "game/data/JsonRecords.h"

#include "game/account/MyProfile.h"
#include "game/data/PlayerProfile.h"
#include "game/data/SaturatingMath.h"
#include "game/data/TitleData.h"

namespace drennvale::Json {

bool TimeReward::CanCollect() const {
    if (!drennvale::PlayerProfile::loaded || drennvale::PlayerProfile::GetSkillLevel(SkillType::Benefits) == -1)
        return false;
    return SubSat(MyProfile::backendTimestamp(), startTime) >= TitleData::timeRewardData.minTime;
}

// Negative once the claim time has passed, which CanClaim treats as due.
std::int64_t DailyRewardController::RemainingTime() const { return SubSat(nextClaim, MyProfile::backendTimestamp()); }

}  // namespace drennvale::Json
