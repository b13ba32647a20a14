/*
 * Turns the flags of the account, connection and data classes into a checklist of start-up steps,
 * each reported once. Reached reads the live flags and remembers in m_Done what it has reported;
 * Missing reads only that memory, so it is as fresh as the last Reached call.
 */
#include "content/scenarios/StartupSteps.h"

#include <utility>

#include "game/account/MyProfile.h"
#include "game/data/Catalog.h"
#include "game/data/PlayerProfile.h"
#include "game/data/TitleData.h"
#include "game/services/ConnectionStatus.h"

namespace content {
namespace {

using drennvale::MyProfile;

// Index i here, in the array built by Reached and in m_Done means the same step, so the three must
// keep one order and length.
constexpr const char* kNames[] = {"start-up scene", "connected", "signed in", "title data",
                                  "profile loaded", "catalog",   "menu scene"};

}  // namespace

StartupSteps::StartupSteps(std::function<bool()> menuReached) : m_MenuReached(std::move(menuReached)) {}

std::vector<std::string> StartupSteps::Reached() {
    const MyProfile* profile = MyProfile::Instance();
    const bool reached[kSteps] = {
        profile != nullptr,
        drennvale::ConnectionStatus::connected,
        profile && profile->accountInfoReady,
        drennvale::TitleData::loaded,
        drennvale::PlayerProfile::loaded,
        drennvale::Catalog::loaded,
        m_MenuReached && m_MenuReached(),
    };
    std::vector<std::string> lines;
    for (int i = 0; i < kSteps; ++i) {
        // A reported step stays done even if its flag drops later. Steps don't wait for earlier
        // ones.
        if (m_Done[i] || !reached[i]) continue;
        m_Done[i] = true;
        std::string line = kNames[i];
        // Step 2 is reached only with a profile present, so the pointer can be followed here.
        if (i == 2) line += profile->newlyCreated ? ": a new account" : ": this device's account";
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> StartupSteps::Missing() const {
    std::vector<std::string> missing;
    for (int i = 0; i < kSteps; ++i)
        if (!m_Done[i]) missing.push_back(kNames[i]);
    return missing;
}

}  // namespace content
