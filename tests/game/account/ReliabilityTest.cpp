// Every account call failing in every way: the profile, the stored preferences and the linked state stay
// as they were, the call layer names the call once per failed request, and no log line holds a secret.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/PlayerPrefs.h"
#include "game/core/utilities/PrefsWrapper.h"
#include "tests/game/account/AccountFixture.h"

namespace drennvale {
namespace {

using platform::FakeBackendService;

// Starts account calls one at a time, makes each fail in several ways, and checks that the
// player's state is the same shortly afterwards. A table gives each call its name, its recovery
// codes and a function that starts it; the test pairs it with the failures that apply. For every
// pair the fixture is rebuilt and signed in, a Snapshot is taken, the failure is queued and the
// call is started. A second Snapshot is then compared with the first, and the captured log is
// searched for the call's name and for secrets. Snapshot and capture must come after the sign-in,
// or its own changes and log lines would be judged too.
struct Snapshot {
    std::string id;
    int sc, hc;
    std::int64_t xp, energyTime;
    int energy, maxEnergy;
    std::string deviceId;
    int tutorial;
    bool linked;
    std::optional<std::string> socialId;
    int linkedCount;
    std::string ticket;

    // The braces fill the fields by position, so this order must match the declarations. Swapping
    // neighbours of one type, such as sc and hc, would still compile. The values come from static
    // profile data, stored preferences and the service object itself.
    static Snapshot Take(const MyProfile& p) {
        return {PlayerProfile::id,
                PlayerProfile::sc,
                PlayerProfile::hc,
                PlayerProfile::xp,
                PlayerProfile::energyData.energyTime,
                PlayerProfile::energyData.energy,
                PlayerProfile::energyData.maxEnergy,
                PrefsWrapper::GetString("deviceId"),
                PrefsWrapper::GetInt("tutorial"),
                p.linkedToGooglePlus,
                p.socialId,
                p.linkedAccountCount,
                MyProfile::sessionTicket};
    }
    // Holds references, not copies, so the tuple must not outlive the snapshot. A field missing
    // here is left out of the comparison without any warning.
    auto Tie() const {
        return std::tie(id, sc, hc, xp, energyTime, energy, maxEnergy, deviceId, tutorial, linked, socialId,
                        linkedCount, ticket);
    }
    bool operator==(const Snapshot& o) const { return Tie() == o.Tie(); }
};

// The numeric value appears in the failure trace, so "failure 3" means malformed. For calls that
// are not cloud functions the kinds differ only in the error code that is queued.
enum class Failure { code, notFound, missingResult, malformed, refused, timedOut };

struct Call {
    // Cloud function names include their quotation marks, because this exact text is searched for
    // in the log.
    const char* name;        // as the call layer names it
    std::vector<int> codes;  // the codes its recovery names
    // Cloud functions share one answer queue whatever their name; the other operations each have a
    // queue of their own.
    bool cloud;
    std::function<void(MyProfile&)> start;
};

class ReliabilityTest : public testing::AccountTest {
protected:
    // Queues `count` answers of the failure for the named operation.
    void QueueFailure(const Call& call, Failure failure, int code, int count) {
        // Several copies are queued so that a further request to the same operation fails as well,
        // instead of getting a default answer that could change the state.
        for (int i = 0; i < count; ++i) {
            if (call.cloud) {
                if (failure == Failure::missingResult) {
                    backend->QueueCloudScriptResult(engine::Json());
                } else if (failure == Failure::malformed) {
                    // Well-formed JSON whose values have the wrong kind, such as text for
                    // backendTime and a number for energyData. Parsing succeeds, and the failure
                    // only arises when the fields are read.
                    backend->QueueCloudScriptResult(engine::Json::parse(
                        R"({"backendTime": "soon", "energyData": 7, "time": "now", "success": "yes",)"
                        R"( "error": 3, "name": 1, "HC": "lots"})"));
                } else {
                    backend->executeCloudScript.QueueError(code);
                }
                continue;
            }
            // A name without a match below queues nothing, so a new table row for a direct
            // operation also needs a line here.
            const std::string op = call.name;
            if (op == "LoginWithAndroidDeviceID") backend->loginWithAndroidDeviceID.QueueError(code);
            if (op == "LoginWithGoogleAccount") backend->loginWithGoogleAccount.QueueError(code);
            if (op == "LoginWithCustomID") backend->loginWithCustomID.QueueError(code);
            if (op == "LinkGoogleAccount") backend->linkGoogleAccount.QueueError(code);
            if (op == "LinkAndroidDeviceID") backend->linkAndroidDeviceID.QueueError(code);
            if (op == "LinkCustomID") backend->linkCustomID.QueueError(code);
            if (op == "UnlinkCustomID") backend->unlinkCustomID.QueueError(code);
            if (op == "GetBackendIDsFromGoogleIDs") backend->getBackendIDsFromGoogleIDs.QueueError(code);
        }
    }
};

TEST_F(ReliabilityTest, EveryAccountCallFailingChangesNothingAndLogsNoSecret) {
    // The lookup has to succeed before "getPlayerInfoSmall" is sent, so that row needs this answer
    // to reach the call it tests.
    auto lookupFinds = [](FakeBackendService& b) {
        platform::GetBackendIDsFromGoogleIDsResult ids;
        ids.Data.push_back({"g-user-1", "player-B"});
        b.getBackendIDsFromGoogleIDs.Queue(ids);
    };
    const std::vector<Call> calls = {
        {"LoginWithAndroidDeviceID", {1002}, false, [](MyProfile& p) { p.Login(true); }},
        {"LoginWithGoogleAccount",
         {1002},
         false,
         [](MyProfile& p) {
             // Set inside the starter, after the round's ordinary sign-in has finished, so only
             // the forced sign-in under test uses this login type.
             MyProfile::loginType = LoginType::social;
             p.Login(true);
         }},
        {"LoginWithCustomID",
         {1002},
         false,
         [](MyProfile& p) {
             MyProfile::loginType = LoginType::custom;
             MyProfile::customLinkId = "31415926";
             p.Login(true);
         }},
        {"LinkGoogleAccount", {1012, 1026}, false, [](MyProfile& p) { p.LinkSocial(false).Forget(); }},
        {"LinkAndroidDeviceID", {1011}, false, [](MyProfile& p) { p.LinkDeviceId(false).Forget(); }},
        {"LinkCustomID", {1184}, false, [](MyProfile& p) { p.GenerateCustomLink(nullptr).Forget(); }},
        {"UnlinkCustomID", {1185}, false, [](MyProfile& p) { p.CustomUnlink("27182818").Forget(); }},
        {"GetBackendIDsFromGoogleIDs", {1000}, false, [](MyProfile& p) { p.GetProfileFromSocialId().Forget(); }},
        {"\"getAllUserData\"", {1500}, true, [](MyProfile& p) { p.GetAllData().Forget(); }},
        {"\"getEnergy\"", {1500}, true, [](MyProfile& p) { p.UpdateEnergy().Forget(); }},
        {"\"pullInfo\"", {1500}, true, [](MyProfile& p) { p.StartPullInfo(true); }},
        {"\"getPlayerInfoSmall\"", {1500}, true, [](MyProfile& p) { p.GetProfileFromSocialId().Forget(); }},
        {"\"resetProfile\"", {1500}, true, [](MyProfile& p) { p.RemoveProfile().Forget(); }},
    };
    for (const Call& call : calls) {
        // A direct operation with one recovery code gets five rounds: that code, not found,
        // malformed, refused and timed out. A cloud function gets a sixth, the missing result.
        std::vector<std::pair<Failure, int>> failures;
        for (int code : call.codes) failures.emplace_back(Failure::code, code);
        failures.emplace_back(Failure::notFound, 1001);
        if (call.cloud) failures.emplace_back(Failure::missingResult, 0);
        failures.emplace_back(Failure::malformed, platform::kBackendBadAnswer);
        failures.emplace_back(Failure::refused, platform::kBackendUnreachable);
        failures.emplace_back(Failure::timedOut, platform::kBackendTimedOut);
        for (const auto& [failure, code] : failures) {
            SCOPED_TRACE(std::string(call.name) + " failure " + std::to_string(static_cast<int>(failure)) + " code " +
                         std::to_string(code));
            // The framework has already run SetUp once and will run TearDown after the body.
            // Calling them in this order keeps the pairs matched and gives each round a fresh
            // backend and profile.
            TearDown();
            SetUp();
            PrefsWrapper::SetString("deviceId", "adopted-7");
            PrefsWrapper::SetInt("tutorial", 3);
            MyProfile* profile = StartSignedIn();
            ASSERT_TRUE(PlayerProfile::loaded);
            GameServicesMgr::userId = "g-user-1";
            GameServicesMgr::loginKey = "code-1";
            gameServices->authenticated = true;
            gameServices->defaultCode = "code-2";
            if (std::string(call.name) == "\"getPlayerInfoSmall\"") lookupFinds(*backend);
            const Snapshot before = Snapshot::Take(*profile);
            const std::size_t requestsBefore = backend->calls().size();

            engine::LogCapture capture;
            // Queued only after the sign-in, which would otherwise consume the failures itself.
            QueueFailure(call, failure, code, 3);
            call.start(*profile);
            // Before any retry or forced sign-in that follows a failure (500 ms and more).
            StepSeconds(0.4);

            Snapshot after = Snapshot::Take(*profile);
            // A device sign-in whose answer rejects the identifier forgets it, and nothing else.
            if (std::string(call.name) == "LoginWithAndroidDeviceID" && code == 1001) {
                EXPECT_FALSE(PrefsWrapper::HasKey("deviceId"));
                // The loss of the identifier is expected here and was checked just above, so the
                // old value is put back to let the comparison cover the remaining fields.
                after.deviceId = before.deviceId;
            }
            EXPECT_TRUE(after == before);
            // Reads the engine's store directly, whereas the snapshot goes through the wrapper, so
            // both views must still hold the 3.
            EXPECT_EQ(engine::PlayerPrefs::GetInt("tutorial"), 3) << "no preference lost";

            int named = 0;
            for (const engine::LogEntry& entry : capture.entries())
                if (entry.text.find(call.name) != std::string::npos) ++named;
            EXPECT_GE(named, 1) << "a log line names the call";
            // The limit is the number of requests sent since the snapshot, because one starter can
            // send more than one, as the social lookup does.
            EXPECT_LE(named, static_cast<int>(backend->calls().size() - requestsBefore));
            for (const char* secret : {"ticket-A", "adopted-7", "code-1", "code-2", "31415926", "27182818",
                                       "engine-device-1", "fake-id-token"})
                EXPECT_FALSE(capture.Contains(secret)) << secret;
            // A transfer code is not known in advance, so it is read back from the requests that
            // carried it. In rounds that send no such request the loop is empty.
            for (const auto& request : backend->linkCustomID.requests)
                EXPECT_FALSE(capture.Contains(request.CustomId)) << "a transfer code";
        }
    }
}

}  // namespace
}  // namespace drennvale
