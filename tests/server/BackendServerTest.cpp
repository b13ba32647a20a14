/*
 * Runs the game's own client calls over HTTP against a backend in the test process, then checks
 * the answers, the store's file and the log. A test usually signs in first, because later calls
 * act for the account that signed in last; signing in again switches the account. `CodeOf` reduces
 * a call to its error code, with 0 for success, while `Await` hands over the result itself. Tests
 * that need a particular moment or failure reach around HTTP to `backend`, to set its clock,
 * expire tickets, ban a player or inject faults.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/world/GameObject.h"
#include "game/account/MyProfile.h"
#include "game/data/Catalog.h"
#include "game/data/JsonRecords.h"
#include "game/data/TitleData.h"
#include "game/services/ConnectionStatus.h"
#include "platform/device/DeviceBridge.h"
#include "tests/server/ServerFixture.h"

namespace drennvale {
namespace {

using testing::ServerTest;

// Rows of a query on the store's file, read beside the server.
std::vector<std::string> Query(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    std::vector<std::string> rows;
    // Read-only, so a query can neither create a missing file nor change the one the server is
    // using. A failed open or prepare yields no rows, which a caller expecting rows sees as a
    // mismatch.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK) {
            while (sqlite3_step(statement) == SQLITE_ROW) {
                // Column 0 alone is read. A NULL becomes an empty string, so the number of rows
                // still matches the query.
                const unsigned char* text = sqlite3_column_text(statement, 0);
                rows.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
            }
        }
        sqlite3_finalize(statement);
    }
    // Outside the `if` because SQLite can hand back a handle even when opening fails, and that
    // handle has to be closed too. Closing a null handle does nothing.
    sqlite3_close(db);
    return rows;
}

TEST_F(ServerTest, ADeviceSignInCreatesAnAccountAndASecondOneFindsIt) {
    const platform::LoginResult first = SignInDevice("device-a");
    EXPECT_TRUE(first.NewlyCreated);
    // The sign-in that creates the account has no earlier login to report; the second one below
    // does.
    EXPECT_FALSE(first.LastLoginTime);
    EXPECT_FALSE(first.PlayerId.empty());
    EXPECT_FALSE(first.SessionTicket.empty());
    // Stops the test here if a part is absent, since the next lines dereference both.
    ASSERT_TRUE(first.InfoResultPayload && first.InfoResultPayload->AccountInfo);
    EXPECT_EQ(first.InfoResultPayload->AccountInfo->AndroidDeviceInfo->AndroidDeviceId, "device-a");
    EXPECT_GT(first.InfoResultPayload->AccountInfo->Created, 0);
    ASSERT_TRUE(first.InfoResultPayload->PlayerProfile);
    EXPECT_EQ(first.InfoResultPayload->PlayerProfile->PlayerId, first.PlayerId);

    const platform::LoginResult second = SignInDevice("device-a");
    EXPECT_FALSE(second.NewlyCreated);
    EXPECT_EQ(second.PlayerId, first.PlayerId);
    ASSERT_TRUE(second.LastLoginTime);
    EXPECT_GT(*second.LastLoginTime, 0);
    // The account is the same but the session is not: a repeated sign-in gets a ticket of its own.
    EXPECT_NE(second.SessionTicket, first.SessionTicket);
    // The create flag is false here, so an unknown device answers 1001 instead of gaining an
    // account.
    EXPECT_EQ(CodeOf(BackendUtils::LoginWithAndroidDeviceID({"device-b", "Android", "", false, std::nullopt})), 1001);
}

TEST_F(ServerTest, ACustomSignInCreatesOnlyWhenAsked) {
    // Comes before the creating call on purpose: had this refused attempt left an account behind,
    // the next sign-in would find it and `NewlyCreated` would be false.
    EXPECT_EQ(CodeOf(BackendUtils::LoginWithCustomID({"custom-77", false, std::nullopt})),
              server::codes::kAccountNotFound);
    auto created = Await(BackendUtils::LoginWithCustomID({"custom-77", true, std::nullopt}));
    ASSERT_TRUE(created);
    EXPECT_TRUE(created->NewlyCreated);
    auto found = Await(BackendUtils::LoginWithCustomID({"custom-77", false, std::nullopt}));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->PlayerId, created->PlayerId);
    EXPECT_FALSE(found->NewlyCreated);
}

TEST_F(ServerTest, LinkingAndUnlinking) {
    // The links that follow go to this account, a, until the sign-in as device-b moves the session
    // to b.
    const std::string a = SignInDevice("device-a").PlayerId;
    EXPECT_EQ(CodeOf(BackendUtils::LinkAndroidDeviceID({"device-x", "Android", "", false})), 0);
    EXPECT_EQ(CodeOf(BackendUtils::LinkCustomID({"12345678", false})), 0);
    const std::string b = SignInDevice("device-b").PlayerId;
    // device-x already belongs to a and the session is now b's, so without the force flag the link
    // is refused.
    EXPECT_EQ(CodeOf(BackendUtils::LinkAndroidDeviceID({"device-x", "Android", "", false})),
              server::codes::kDeviceAlreadyLinked);
    EXPECT_EQ(CodeOf(BackendUtils::LinkCustomID({"12345678", false})), 1184);
    EXPECT_EQ(CodeOf(BackendUtils::LinkAndroidDeviceID({"device-x", "Android", "", true})), 0) << "forced: it moves";
    EXPECT_EQ(SignInDevice("device-x").PlayerId, b);
    // The account information gives the oldest device identity.
    EXPECT_EQ(SignInDevice("device-b").InfoResultPayload->AccountInfo->AndroidDeviceInfo->AndroidDeviceId, "device-b");

    // The custom id was not forced over to b, so it still leads to a. This sign-in also makes a
    // the current account again, which the unlink below relies on.
    auto transfer = Await(BackendUtils::LoginWithCustomID({"12345678", false, std::nullopt}));
    ASSERT_TRUE(transfer);
    EXPECT_EQ(transfer->PlayerId, a);
    EXPECT_EQ(CodeOf(BackendUtils::UnlinkCustomID({"12345678"})), 0);
    // With the link gone the id is unknown, and the false create flag keeps this call from making
    // a new account for it.
    EXPECT_EQ(CodeOf(BackendUtils::LoginWithCustomID({"12345678", false, std::nullopt})),
              server::codes::kAccountNotFound);
}

TEST_F(ServerTest, ATransferCodeExpires) {
    std::int64_t now = 1767225600000;
    // The clock reads `now` by reference, so changing the variable moves the server's time between
    // calls.
    backend->SetClock([&now] { return now; });
    SignInDevice("device-a");
    EXPECT_EQ(CodeOf(BackendUtils::LinkCustomID({"87654321", false})), 0);
    // Time stands still between calls, so the link is exactly 86,400,000 + 1 ms old at the
    // sign-in: one millisecond past 24 hours.
    now += 24LL * 3600 * 1000 + 1;
    EXPECT_EQ(CodeOf(BackendUtils::LoginWithCustomID({"87654321", false, std::nullopt})),
              server::codes::kAccountNotFound);
}

TEST_F(ServerTest, FailedCustomSignInsAreLimitedPerAddress) {
    // Uses up the allowance with a different id each time, so the count cannot be one kept per id.
    // Failures within the limit still answer 1001; the first one past it gets its own code.
    for (int i = 0; i < server::Settings{}.customFailureLimit; ++i) {
        ASSERT_EQ(CodeOf(BackendUtils::LoginWithCustomID({"guess-" + std::to_string(i), false, std::nullopt})), 1001);
    }
    EXPECT_EQ(CodeOf(BackendUtils::LoginWithCustomID({"guess-x", false, std::nullopt})),
              server::codes::kTooManyAttempts);
}

TEST_F(ServerTest, PlayerIdsFromPlatformIdsLeaveUnknownOnesOut) {
    const std::string a = SignInDevice("device-a").PlayerId;
    // Attached directly on the backend, with no client call involved.
    backend->AddGoogleIdentity(a, "g-1");
    auto result = Await(BackendUtils::GetBackendIDsFromGoogleIDs({{"g-unknown", "g-1"}}));
    ASSERT_TRUE(result);
    // Two ids go in and one entry comes out. Entries have to be matched by `GoogleId`, as their
    // positions need not follow the request's: g-1 was second there and is first here.
    ASSERT_EQ(result->Data.size(), 1u);
    EXPECT_EQ(result->Data[0].GoogleId, "g-1");
    EXPECT_EQ(result->Data[0].BackendPlayerId, a);
    EXPECT_EQ(SignInDevice("device-a").InfoResultPayload->AccountInfo->GoogleInfo->GoogleId, "g-1");
}

TEST_F(ServerTest, TheCatalogLoadsThroughTheGamesLoader) {
    ASSERT_TRUE(LoadProfile("profile_midgame.json"));
    SignInDevice("device-a");
    auto catalog = Await(BackendUtils::GetCatalogItems({"All_1"}));
    ASSERT_TRUE(catalog);
    std::string error;
    // `Apply` fills the static state of `Catalog`, which the checks below read.
    ASSERT_TRUE(Catalog::Apply(*catalog, &error)) << error;
    EXPECT_EQ(Catalog::scPacks.size(), 3u);
    EXPECT_EQ(Catalog::GetItem("weapon_ak47")->backendData.DisplayName, "AK-47");
    EXPECT_GE(Catalog::ConvertSCtoHC(1), 1);
    // A catalog version the server does not have is an error, not an empty catalog.
    EXPECT_NE(CodeOf(BackendUtils::GetCatalogItems({"All_9"})), 0);
}

TEST_F(ServerTest, TheSignInsTitleDataAppliesInTheServersOrder) {
    const platform::LoginResult login = SignInDevice("device-a");
    ASSERT_TRUE(login.InfoResultPayload && login.InfoResultPayload->TitleData);
    TitleData::TitleMap map;
    // Keeps the keys in the order the server sent them, which the lookup map is not relied on to
    // preserve.
    std::vector<std::string> keys;
    for (const auto& entry : *login.InfoResultPayload->TitleData) {
        map[entry.Key] = entry.Value;
        keys.push_back(entry.Key);
    }
    ASSERT_FALSE(keys.empty());
    EXPECT_EQ(keys.front(), "forceUpdate") << "the version gate comes first";
    EXPECT_EQ(keys.back(), "cloudscriptVersion_1");
    // Writes the static fields of `TitleData` checked below, so they show what the client made of
    // the server's text.
    ASSERT_TRUE(TitleData::SetTitleData(map));
    EXPECT_TRUE(TitleData::loaded);
    EXPECT_EQ(TitleData::cloudscriptVersion, 1);
    EXPECT_EQ(TitleData::energyData.maxEnergy, 30);
    EXPECT_EQ(TitleData::progressRewards.chapter.size(), 2u);

    // Asking by key narrows the answer to that entry, unlike the sign-in, which brought the whole
    // set.
    auto titleData = Await(BackendUtils::GetTitleData({{"energyData_1"}}));
    ASSERT_TRUE(titleData);
    ASSERT_EQ(titleData->Data.size(), 1u);
    EXPECT_EQ(titleData->Data[0].Key, "energyData_1");
}

TEST_F(ServerTest, PullInfoAnswersTheServerClockAndRecordsItsCall) {
    // A fixed clock lets the answered time be compared exactly, down to the last millisecond.
    backend->SetClock([] { return std::int64_t{1767225600123}; });
    SignInDevice("device-a");
    // Sets the revision the client asks for. The event has to keep it apart from the revision that
    // ran: 7 under `revisionAsked`, `kRevision` under `revisionRun`.
    TitleData::cloudscriptVersion = 7;
    // The note is a marker: n-1 must be absent from the recorded event's text.
    auto pulled = Await(BackendUtils::ExecuteCloudscript<Json::PulledInfo>("pullInfo", engine::Json{{"note", "n-1"}}));
    ASSERT_TRUE(pulled);
    EXPECT_EQ(pulled->backendTime, 1767225600123);
    const auto events = Query(dbFile, "SELECT body FROM events WHERE name = 'cloud_function'");
    // One row, so the sign-in before it left no `cloud_function` event.
    ASSERT_EQ(events.size(), 1u);
    const engine::Json event = engine::Json::parse(events[0]);
    EXPECT_EQ(event["function"], "pullInfo");
    EXPECT_EQ(event["revisionAsked"], 7);
    EXPECT_EQ(event["revisionRun"], server::Backend::kRevision);
    EXPECT_EQ(event["outcome"], "ok");
    EXPECT_EQ(events[0].find("n-1"), std::string::npos) << "never its parameters";
}

TEST_F(ServerTest, TicketProblemsAndBansGiveTheirCodesAndThePolicyReacts) {
    // Leaves the start-up scene, because the ban at the end is expected to bring the game back to
    // scene 0. The step lets the load take effect.
    engine::SceneManager::LoadScene(1);
    engine.Step(0.02f);
    // These two components give the client's error policy something to act on: the sign-ins it
    // forces show up in the static fields of `MyProfile`.
    engine::GameObject::Create("MyProfile")->AddComponent<MyProfile>();
    engine::GameObject::Create("ConnectionStatus")->AddComponent<ConnectionStatus>()->hosts = {http->address() + "/"};

    // Missing ticket: no sign-in yet.
    EXPECT_EQ(CodeOf(BackendUtils::ExecuteCloudscript<Json::PulledInfo>("pullInfo")), 1074);
    // The failed call returns its code first and the sign-in it triggers runs over later frames.
    // Ten frames bound the wait, which ends as soon as a ticket appears.
    for (int i = 0; i < 10 && MyProfile::sessionTicket.empty(); ++i) Frame();
    EXPECT_FALSE(MyProfile::sessionTicket.empty()) << "the forced sign-in ran against the server";
    EXPECT_TRUE(client->IsClientLoggedIn());
    const std::string player = PlayerProfile::id;
    ASSERT_FALSE(player.empty());

    // Unknown ticket.
    const server::Reply unknown = backend->Handle(platform::routes::kTitleData, "not-a-ticket", "{}", "127.0.0.1");
    EXPECT_NE(unknown.body.find("1074"), std::string::npos);

    // Expired ticket: a forced sign-in brings a fresh one.
    backend->ExpireTickets(player);
    // Copied before the call, because the forced sign-in replaces the static value and the loop
    // needs the old one to notice the change.
    const std::string expired = MyProfile::sessionTicket;
    EXPECT_EQ(CodeOf(BackendUtils::ExecuteCloudscript<Json::PulledInfo>("pullInfo")), 1153);
    for (int i = 0; i < 10 && MyProfile::sessionTicket == expired; ++i) Frame();
    EXPECT_NE(MyProfile::sessionTicket, expired);
    // The same function succeeds with the new ticket, so the recovery is complete and not just a
    // changed string.
    EXPECT_TRUE(Await(BackendUtils::ExecuteCloudscript<Json::PulledInfo>("pullInfo")));

    // Banned: calls and sign-ins answer 1002; outside the start-up scene the game restarts.
    ASSERT_TRUE(backend->Ban(player, true));
    EXPECT_EQ(CodeOf(BackendUtils::ExecuteCloudscript<Json::PulledInfo>("pullInfo")), 1002);
    // The flag is already up when the code has been read; the scene changes in the next frame.
    EXPECT_TRUE(MyProfile::restarting);
    Frame();
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->buildIndex(), 0);
    // The create flag is true here, yet a banned player's device gets 1002 and not a new account.
    EXPECT_EQ(CodeOf(BackendUtils::LoginWithAndroidDeviceID(
                  {platform::DeviceBridge::DeviceUniqueIdentifier(), "Android", "", true, std::nullopt})),
              1002);
}

TEST_F(ServerTest, AHeldAnswerTimesOutOnSimulatedRealTimeAndItsLateAnswerIsIgnored) {
    SignInDevice("device-a");
    backend->InjectFault("pullInfo", server::Fault::Hold);
    auto task = BackendUtils::ExecuteCloudscript<Json::PulledInfo>("pullInfo");
    // The answer is held on purpose: step simulated time without waiting for it.
    for (int i = 0; i < 100 && backend->heldCount() == 0; ++i)
        ASSERT_FALSE(engine::Http::WaitIdle(std::chrono::milliseconds(20)));
    // Makes sure the server has the call before time moves on; otherwise the time-out could be
    // that of a request which had not arrived.
    ASSERT_EQ(backend->heldCount(), 1);
    // At most 510 × 0.02 s = 10.2 s of simulated time, so the time-out has to come within that.
    for (int i = 0; i < 510 && !task.isCompleted(); ++i) engine.Step(0.02f);
    ASSERT_TRUE(task.isCompleted());
    // Stays 0 if `Result` does not throw, which then fails the comparison below.
    int code = 0;
    try {
        task.Result();
    } catch (const platform::BackendException& e) {
        code = e.code();
    }
    EXPECT_EQ(code, platform::kBackendTimedOut);
    // Released after the task has already failed. The two frames let the late answer come through,
    // and it must leave no request in flight.
    backend->ReleaseHeld();
    Frame();
    Frame();
    EXPECT_EQ(engine::Http::inFlight(), 0);
}

TEST_F(ServerTest, InjectedFaultsReachTheClientAsTheirCodes) {
    SignInDevice("device-a");
    // A fault is tied to a route here and to a function's name further down.
    backend->InjectFault(platform::routes::kTitleData, server::Fault::Drop);
    EXPECT_EQ(CodeOf(BackendUtils::GetTitleData({})), platform::kBackendUnreachable);
    // The injected code reaches the caller unchanged.
    backend->InjectFault(platform::routes::kTitleData, server::Fault::Fail, 1001);
    EXPECT_EQ(CodeOf(BackendUtils::GetTitleData({})), 1001);
    backend->InjectFault("pullInfo", server::Fault::NoResult);
    EXPECT_EQ(CodeOf(BackendUtils::ExecuteCloudscript<Json::PulledInfo>("pullInfo")), 1210);
    // A function the server does not know looks the same to the client as one that gave no result.
    EXPECT_EQ(CodeOf(BackendUtils::ExecuteCloudscript<Json::PulledInfo>("noSuchFunction")), 1210);
}

TEST_F(ServerTest, TwoCallsOfOnePlayerAtOnceLeaveAConsistentRecord) {
    const std::string player = SignInDevice("device-a").PlayerId;
    std::vector<engine::Task<platform::LinkResult>> links;
    // The four links and two function calls are started before any is awaited, so they can overlap
    // at the server under one ticket.
    for (int i = 0; i < 4; ++i) links.push_back(BackendUtils::LinkCustomID({"code-" + std::to_string(i), false}));
    auto first = BackendUtils::ExecuteCloudscript<Json::PulledInfo>("pullInfo");
    auto second = BackendUtils::ExecuteCloudscript<Json::PulledInfo>("pullInfo");
    for (auto& link : links) EXPECT_EQ(CodeOf(link), 0);
    EXPECT_TRUE(Await(first));
    EXPECT_TRUE(Await(second));
    // A lost or doubled write would show in these counts: two calls give two events and four codes
    // give four identities. `Query` returns text, hence the quoted numbers.
    EXPECT_EQ(Query(dbFile, "SELECT count(*) FROM events WHERE name = 'cloud_function'"),
              std::vector<std::string>{"2"});
    EXPECT_EQ(Query(dbFile, "SELECT count(*) FROM identities WHERE kind = 'custom'"), std::vector<std::string>{"4"});
    // One distinct player means that no overlapping call attached its identity to another account.
    EXPECT_EQ(Query(dbFile, "SELECT count(DISTINCT player_id) FROM identities"), std::vector<std::string>{"1"});
}

TEST_F(ServerTest, AServerStoppedAndStartedAgainKeepsTheAccount) {
    const std::string player = SignInDevice("device-a").PlayerId;
    // The new server has to find the account in the file, as the old one is gone by then.
    StopServer();
    StartServer();
    const platform::LoginResult again = SignInDevice("device-a");
    EXPECT_EQ(again.PlayerId, player);
    EXPECT_FALSE(again.NewlyCreated);
}

TEST_F(ServerTest, FilesItCannotTrustAreRefusedAndLeftAsTheyWere) {
    // The cases overwrite the store's file, so the running server has to let go of it first.
    StopServer();
    struct Case {
        const char* name;
        // Puts a file in place and returns its bytes, for comparison after the refused open. It is
        // a plain function pointer, so the lambdas below cannot capture anything.
        std::string (*make)(const std::filesystem::path&);
        const char* why;
    } cases[] = {
        {"corrupt",
         [](const std::filesystem::path& file) {
             // The stream is a temporary that closes at the end of this statement, so the read
             // below sees all 4096 bytes.
             std::ofstream(file, std::ios::binary | std::ios::trunc) << std::string(4096, '\x5a');
             return testing::ReadBytes(file);
         },
         "corrupt"},
        {"newer schema",
         [](const std::filesystem::path& file) {
             // Removed so that SQLite starts a new database instead of adding to the store of the
             // stopped server.
             std::filesystem::remove(file);
             sqlite3* db = nullptr;
             sqlite3_open(file.c_str(), &db);
             // The version number is what sets this case apart from the next, which leaves
             // `user_version` at SQLite's default of 0.
             sqlite3_exec(db, "CREATE TABLE x(a); PRAGMA user_version = 99;", nullptr, nullptr, nullptr);
             sqlite3_close(db);
             return testing::ReadBytes(file);
         },
         "newer"},
        {"unknown schema",
         [](const std::filesystem::path& file) {
             std::filesystem::remove(file);
             sqlite3* db = nullptr;
             sqlite3_open(file.c_str(), &db);
             // A valid database at version 0 that already has a table: it must not be mistaken for
             // a new, empty store.
             sqlite3_exec(db, "CREATE TABLE notes(a);", nullptr, nullptr, nullptr);
             sqlite3_close(db);
             return testing::ReadBytes(file);
         },
         "unknown schema"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string before = c.make(dbFile);
        try {
            // The constructor itself has to throw. The message must contain the case's own reason,
            // so being refused for a different one also fails.
            server::Backend refused(dbFile, std::filesystem::path(DRENN_CONTENT_DIR) / "backend");
            ADD_FAILURE() << "opened";
        } catch (const server::StoreError& e) {
            EXPECT_NE(std::string(e.what()).find(c.why), std::string::npos) << e.what();
        }
        // Byte for byte, so even a changed header field would show that the refused open wrote to
        // the file.
        EXPECT_EQ(testing::ReadBytes(dbFile), before);
    }
}

TEST_F(ServerTest, SecretsStayOutOfTheLogsAndTheFile) {
    // Started before the sign-in, so that the lines logged for it are captured too.
    engine::LogCapture capture;
    const platform::LoginResult login = SignInDevice("device-secret-4242");
    EXPECT_EQ(CodeOf(BackendUtils::LinkCustomID({"custom-secret-9191", false})), 0);
    // Linking an id again to the account that holds it succeeds, unlike linking one held by
    // another account.
    EXPECT_EQ(CodeOf(BackendUtils::LinkCustomID({"custom-secret-9191", false})), 0);
    EXPECT_TRUE(Await(BackendUtils::ExecuteCloudscript<Json::PulledInfo>("pullInfo")));
    backend->ExpireTickets(login.PlayerId);
    // Takes a failing call through the logs as well, since errors are logged on other paths than
    // successes.
    EXPECT_EQ(CodeOf(BackendUtils::ExecuteCloudscript<Json::PulledInfo>("pullInfo")), 1153);
    // Without this, the searches below would also pass on a log that held nothing from the server.
    EXPECT_TRUE(capture.Contains("backend> /login/device")) << "the server logs its calls";
    for (const auto& entry : capture.entries()) {
        EXPECT_EQ(entry.text.find(login.SessionTicket), std::string::npos) << entry.text;
        EXPECT_EQ(entry.text.find("device-secret-4242"), std::string::npos) << entry.text;
        EXPECT_EQ(entry.text.find("custom-secret-9191"), std::string::npos) << entry.text;
    }
    StopServer();
    std::string bytes = testing::ReadBytes(dbFile);
    // Covers the other files in the folder as well, since SQLite can keep data in side files next
    // to the database.
    for (const auto& entry : std::filesystem::directory_iterator(dir)) bytes += testing::ReadBytes(entry.path());
    EXPECT_EQ(bytes.find(login.SessionTicket), std::string::npos);
    EXPECT_EQ(bytes.find("custom-secret-9191"), std::string::npos);
    struct stat info {};
    ASSERT_EQ(stat(dbFile.c_str(), &info), 0);
    // The mask drops the file-type bits. What remains must be read and write for the owner and
    // nothing for group or others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(ServerTest, ControlRoutesExistOnlyWhenAsked) {
    const std::string player = SignInDevice("device-a").PlayerId;
    // Sends no ticket. If the transfer fails, the default response stands in, so the status can be
    // read without dereferencing an empty optional.
    auto post = [&](const std::string& base, const std::string& path, const std::string& body) {
        engine::HttpRequest request;
        request.method = "POST";
        request.url = base + path;
        request.body = body;
        auto task = engine::Http::SendAsync(request);
        return Await(task).value_or(engine::HttpResponse{});
    };
    engine::HttpRequest get;
    get.url = http->address() + "/titledata";
    EXPECT_EQ(Await(engine::Http::SendAsync(get)).value_or(engine::HttpResponse{}).status, 405) << "POST only";
    const engine::Json ban{{"playerId", player}, {"banned", true}};
    // The fixture's server runs without control routes, so the path does not exist there, and the
    // next sign-in shows that the ban had no effect.
    EXPECT_EQ(post(http->address(), "/control/ban", ban.dump()).status, 404);
    EXPECT_EQ(SignInDevice("device-a").PlayerId, player) << "not banned";

    // A second server on the same backend, this time with control routes. Port 0 lets the system
    // choose a free port.
    server::BackendServer controlled(backend, true);
    ASSERT_GT(controlled.Start("127.0.0.1", 0), 0);
    EXPECT_EQ(post(controlled.address(), "/control/ban", ban.dump()).status, 200);
    // Sent through the fixture's first server: the ban made on the second applies there because
    // both share one backend.
    EXPECT_EQ(CodeOf(BackendUtils::LoginWithAndroidDeviceID({"device-a", "Android", "", true, std::nullopt})), 1002);
    controlled.Stop();
}

}  // namespace
}  // namespace drennvale
