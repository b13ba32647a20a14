// The account's first-run flags and the player's name.
#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/routine/Task.h"
#include "game/account/MyProfile.h"
#include "game/account/ServerActionFailure.h"
#include "game/backend/AnswerRecords.h"
#include "game/backend/CloudFunctionCall.h"
#include "game/backend/CloudFunctions.h"
#include "game/data/PlayerProfile.h"

namespace drennvale {

bool MyProfile::FTUEIsDone(const std::string& key) {
    const auto it = PlayerProfile::ftueCheck.find(key);
    if (it != PlayerProfile::ftueCheck.end() && it->second) return true;
    // A full profile load replaces the map with the server's, which lacks the keys still on their way.
    if (savingFTUECheck && s_FtueInFlight == key) return true;
    return std::find(pendingFTUEChecks.begin(), pendingFTUEChecks.end(), key) != pendingFTUEChecks.end();
}

void MyProfile::FTUESetDone(const std::string& key) {
    if (FTUEIsDone(key)) return;
    PlayerProfile::ftueCheck[key] = true;
    SaveFTUECheck(key);
}

void MyProfile::SaveFTUECheck(const std::string& key) {
    if (savingFTUECheck) {
        pendingFTUEChecks.push_back(key);
        return;
    }
    SaveFTUECheckAsync(key).Forget();
}

engine::Task<void> MyProfile::SaveFTUECheckAsync(std::string key) {
    savingFTUECheck = true;
    s_FtueInFlight = key;
    bool failed = false;
    try {
        CloudFunctions::FtueCheck::Parameters parameters;
        parameters.key = key;
        // The answer is not read: a refusal is the server's last word on that key.
        co_await CloudFunctions::Execute<CloudFunctions::FtueCheck>(parameters);
        // A profile loaded while the request ran may predate the key; it stays set here as it was.
        PlayerProfile::ftueCheck[key] = true;
        s_FtueRetryMs = 0;
    } catch (const std::exception& e) {
        ReportActionFailure(CloudFunctions::FtueCheck::name, e);
        failed = true;
    }
    if (failed) {
        // Sent again after the keys set meanwhile, and not before a wait that grows while the server fails.
        pendingFTUEChecks.push_back(std::move(key));
        s_FtueRetryMs = s_FtueRetryMs == 0 ? kFtueRetryFirstMs : std::min(s_FtueRetryMs * 2, kFtueRetryMaxMs);
        co_await engine::Delay(s_FtueRetryMs);
    }
    s_FtueInFlight.clear();
    savingFTUECheck = false;
    if (!pendingFTUEChecks.empty()) {
        std::string next = std::move(pendingFTUEChecks.front());
        pendingFTUEChecks.pop_front();
        SaveFTUECheck(next);
    }
}

void MyProfile::SetPlayerName(const std::string& s, const std::string& country) {
    SetPlayerNameAsync(s, country).Forget();
}

engine::Task<void> MyProfile::SetPlayerNameAsync(std::string s, std::string country) {
    try {
        CloudFunctions::ChangePlayerName::Parameters parameters;
        parameters.name = s + country;
        const Json::NameChangeRequest answer =
            co_await CloudFunctions::Execute<CloudFunctions::ChangePlayerName>(parameters);
        if (answer.success) {
            const std::string stored = answer.status.value_or("");
            // The stored name ends with the code sent; anything else is not the name this asked for.
            const bool endsWithCountry = stored.size() >= country.size() &&
                                         stored.compare(stored.size() - country.size(), country.size(), country) == 0;
            if (answer.status && endsWithCountry && stored.size() > country.size()) {
                PlayerProfile::name = stored.substr(0, stored.size() - country.size());
                PlayerProfile::country = country;
            } else {
                engine::Log::Error("MyProfile> \"changePlayerName\" answered a name without the country sent");
            }
        }
    } catch (const std::exception& e) {
        ReportActionFailure(CloudFunctions::ChangePlayerName::name, e);
    }
}

void MyProfile::ResetServerActions() {
    pendingFTUEChecks.clear();
    savingFTUECheck = false;
    s_FtueInFlight.clear();
    s_FtueRetryMs = 0;
    s_OpeningCrate = false;
}

}  // namespace drennvale
