/*
 * Checks the catalogue of cloud functions against what the peer expects, then puts each function
 * through the same set of failures. Static assertions tie each entry to its answer record, a name
 * list fixes names and order, and one test compares the parameter object that each function sends.
 * The last test crosses the catalogue with the fault table: it enters the menu, installs a fresh
 * fake service, scripts one fault, makes the call and steps the engine past the policy's wait.
 * After each failure the profile data in the snapshot must be unchanged and the request must have
 * gone out only once.
 */
#include <gtest/gtest.h>

#include "engine/net/Http.h"
#include "engine/net/ScriptedHttpTransport.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/ScopedTempPrefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/world/Engine.h"
#include "engine/world/GameObject.h"
#include "game/account/MyProfile.h"
#include "game/backend/CloudFunctionCall.h"
#include "game/backend/GameOverHash.h"
#include "game/data/PlayerProfile.h"
#include "game/services/ConnectionStatus.h"
#include "platform/backend/FakeBackendService.h"
#include "tests/game/data/DataModelFixture.h"

namespace drennvale {
namespace {

namespace F = CloudFunctions;
using platform::FakeBackendService;

// The table as the peer knows it: the name and the answer record of each function, in the peer's order.
static_assert(std::tuple_size_v<F::Catalogue> == 21);
// A changed or swapped answer type stops the build here, before any test runs.
static_assert(std::is_same_v<F::GetAllUserData::Answer, Json::PlayerProfile>);
static_assert(std::is_same_v<F::PullInfo::Answer, Json::PulledInfo>);
static_assert(std::is_same_v<F::GetEnergy::Answer, Json::GetEnergyResponse>);
static_assert(std::is_same_v<F::GetPlayerInfoSmall::Answer, Json::PlayerInfoSmall>);
static_assert(std::is_same_v<F::ResetProfile::Answer, Json::SimpleResponse>);
static_assert(std::is_same_v<F::EnterGame::Answer, Json::EnterGameResponse>);
static_assert(std::is_same_v<F::GameOver::Answer, Json::GameOverResponse>);
static_assert(std::is_same_v<F::OpenCrate::Answer, Json::ItemModifyResponse>);
static_assert(std::is_same_v<F::ConvertSCtoHC::Answer, Json::SimpleCurrencyResponse>);
static_assert(std::is_same_v<F::OnRewaredVideo::Answer, Json::RewardedVideoReponse>);
static_assert(std::is_same_v<F::FtueCheck::Answer, Json::SimpleResponse>);
static_assert(std::is_same_v<F::ChangePlayerName::Answer, Json::NameChangeRequest>);
static_assert(std::is_same_v<F::BuyEnergy::Answer, Json::BuyEnergyResponse>);
static_assert(std::is_same_v<F::UpgradeItem::Answer, Json::ItemModifyResponse>);
static_assert(std::is_same_v<F::EquipItems::Answer, Json::EquipItemsResponse>);
static_assert(std::is_same_v<F::FuseItems::Answer, Json::ItemModifyResponse>);
static_assert(std::is_same_v<F::BuySkill::Answer, Json::BuySkillResponse>);
static_assert(std::is_same_v<F::CollectDailyReward::Answer, Json::CollectDailyRewardResponse>);
static_assert(std::is_same_v<F::CollectTimeReward::Answer, Json::CollectTimeRewardResponse>);
static_assert(std::is_same_v<F::CollectChapterReward::Answer, Json::CollectChapterRewardResponse>);
static_assert(std::is_same_v<F::Revive::Answer, Json::SimpleCurrencyResponse>);

// The order counts: the list is compared as a whole with the catalogue, and the request test
// matches its case at index i with kNames[i]. A new function needs the same position in the
// catalogue, in this list and in that case table, and both checks for 21 have to be raised.
const std::vector<std::string> kNames = {
    "getAllUserData", "pullInfo",         "getEnergy",          "getPlayerInfoSmall", "resetProfile",
    "enterGame",      "gameOver",         "openCrate",          "convertSCtoHC",      "onRewaredVideo",
    "ftueCheck",      "changePlayerName", "buyEnergy",          "upgradeItem",        "equipItems",
    "fuseItems",      "buySkill",         "collectDailyReward", "collectTimeReward",  "collectChapterReward",
    "revive"};

// Takes the names from the entry types, not from their values: std::apply unpacks a default-made
// tuple, and decltype leads to the static name of each element. The pack expands in tuple order,
// so the list can be compared with kNames directly.
std::vector<std::string> CatalogueNames() {
    return std::apply([](auto... f) { return std::vector<std::string>{std::string(decltype(f)::name)...}; },
                      F::Catalogue{});
}

// How one awaited call ended.
struct Outcome {
    bool done = false;
    // True only when a value came back; done alone says no more than that the call has ended.
    bool answered = false;
    std::optional<int> code;
    // Marks a reply that arrived but did not fit the answer record, a case that has no backend
    // code.
    bool undecodable = false;
    std::string otherError;
};

// Drops the returned value, so one Outcome type serves functions with different answer records.
// CloudScriptDecodeError needs its handler ahead of the one for std::exception, which would
// otherwise take it and leave undecodable false. The Outcome is held by reference and must outlive
// the call.
template <class T>
engine::Task<void> Watch(engine::Task<T> task, Outcome& outcome) {
    try {
        co_await task;
        outcome.answered = true;
    } catch (const BackendUtils::BackendException& e) {
        outcome.code = e.code();
    } catch (const CloudScriptDecodeError&) {
        outcome.undecodable = true;
    } catch (const std::exception& e) {
        outcome.otherError = e.what();
    }
    outcome.done = true;
}

// Filled by position: 120 is SC, 300 xp, 2 HC, then WB, AB, HB, BB, TB, stage 5 and chapter 1. The
// request test spells out the same values by key in runParameters, so the two must change
// together.
const F::GameOver::Parameters kRun{120, 300, 2, 1, 0, 3, 0, 4, 5, 1, "weapon_ak47,helmet_combat"};
// Of the two stages, the first counts 4 under Soldier and the second is empty, which shows that a
// stage without entries is still sent, as an empty object.
const F::GameOver::Analytics kRunAnalytics{{"ability_heal", "ability_rage"}, 17, 2, {{{"Soldier", 4}}, {}}, "Sniper"};

// Each function called once through its catalogue entry, with the given or sample parameters.
template <class Fn>
engine::Task<typename Fn::Answer> CallSample() {
    // GameOver takes a key and two more values for its hash, so it has its own call; if constexpr
    // compiles just the branch that fits Fn. The other functions go out with default parameters,
    // which is enough here because the fault test looks at how a call ends and not at what it
    // sent.
    if constexpr (std::is_same_v<Fn, F::GameOver>) {
        return F::ExecuteGameOver(kRun, kRunAnalytics, "run-key", 3, 99);
    } else {
        return F::Execute<Fn>();
    }
}

// Fixture that can replace its fake service in the middle of a test, because the fault test needs
// an empty request record for each run.
class CloudFunctionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing::ResetDataModel();
        engine::SceneManager::Register(0, "Start", [] {});
        engine::SceneManager::Register(1, "Menu", [] {});
        InstallFake();
        // Set after ResetDataModel, so the reset cannot undo it. The request tests expect this
        // ticket in what is sent.
        MyProfile::sessionTicket = "ticket-1";
    }
    void TearDown() override {
        testing::ResetDataModel();
        engine::SceneManager::ClearRegistry();
        engine::Http::SetTransport(nullptr);
    }

    // Answers still queued and requests already recorded stay behind with the previous fake, so
    // counts start again from zero.
    void InstallFake() {
        backend = std::make_shared<FakeBackendService>();
        platform::BackendService::Install(backend);
    }
    // The menu with the start-up services the error policy uses.
    void EnterMenu() {
        // A fresh profile service each time: a forced sign-in of an earlier case ends with its service.
        if (MyProfile* profile = MyProfile::Instance()) engine::Object::DestroyImmediate(profile->gameObject());
        // Scene 1 matters for code 1002: BackendUtilsTest expects the restart flag to stay false
        // when that code arrives in the start-up scene.
        engine::SceneManager::LoadScene(1);
        engine.Step(0.02f);
        if (!MyProfile::Instance()) engine::GameObject::Create("MyProfile")->AddComponent<MyProfile>();
        if (!ConnectionStatus::Instance()) {
            // The monitor finds its pages answering, so it never holds the game.
            auto pages = std::make_shared<engine::ScriptedHttpTransport>();
            pages->Answer("/status.html", 200, "ok");
            pages->Answer("/version2.html", 200, R"({"android": 1, "ios": 1})");
            engine::Http::SetTransport(pages);
            engine::GameObject::Create("ConnectionStatus")->AddComponent<ConnectionStatus>()->hosts = {
                "http://pages.test/"};
        }
        // The service's own start (it signs in once the monitor is connected) ends before a case starts.
        StepSeconds(1.1);
    }
    void StepSeconds(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 50 + 0.5); ++i) engine.Step(0.02f);
    }
    // Needs at least one request on record, since back() on an empty vector is undefined.
    const platform::ExecuteCloudScriptRequest& LastRequest() const {
        return backend->executeCloudScript.requests.back();
    }

    engine::Engine engine;
    engine::ScopedTempPrefs prefs;
    std::shared_ptr<FakeBackendService> backend;
};

// ---- The catalogue ----

TEST_F(CloudFunctionsTest, TheTableNamesEveryFunctionAsThePeerDoes) { EXPECT_EQ(CatalogueNames(), kNames); }

TEST_F(CloudFunctionsTest, EachFunctionSendsItsNameAndParameterObject) {
    // Functions without analytics send null under that key, not an empty object and not a missing
    // entry.
    const engine::Json none = nullptr;
    // The JSON that kRun must turn into, leaving out the hash and the common entries, which the
    // loop handles.
    const engine::Json runParameters = {{"SC", 120},
                                        {"xp", 300},
                                        {"HC", 2},
                                        {"WB", 1},
                                        {"AB", 0},
                                        {"HB", 3},
                                        {"BB", 0},
                                        {"TB", 4},
                                        {"stage", 5},
                                        {"chapter", 1},
                                        {"collectedItems", "weapon_ak47,helmet_combat"}};
    // The empty stage is written as Json::object() because a bare pair of braces would make a null
    // value.
    const engine::Json runAnalytics = {{"powerups", {"ability_heal", "ability_rage"}},
                                       {"kills", 17},
                                       {"hearts", 2},
                                       {"enemies_by_stage", {{{"Soldier", 4}}, engine::Json::object()}},
                                       {"killer_enemy", "Sniper"}};
    struct Case {
        std::string name;
        // Hides the different answer types behind one signature, which lets all the functions
        // stand in one list.
        std::function<void()> send;
        engine::Json parameters;  // without the common entries
        engine::Json analytics;
    };
    // Listed in the order of kNames. Empty braces given as parameters make a null Json, which the
    // loop turns into an empty object before comparing.
    const std::vector<Case> cases = {
        {"getAllUserData", [] { F::Execute<F::GetAllUserData>().Forget(); }, {}, none},
        {"pullInfo", [] { F::Execute<F::PullInfo>().Forget(); }, {}, none},
        {"getEnergy", [] { F::Execute<F::GetEnergy>().Forget(); }, {}, none},
        {"getPlayerInfoSmall", [] { F::Execute<F::GetPlayerInfoSmall>({"P-2"}).Forget(); }, {{"userId", "P-2"}}, none},
        {"resetProfile", [] { F::Execute<F::ResetProfile>().Forget(); }, {}, none},
        {"enterGame", [] { F::Execute<F::EnterGame>({}, {2}).Forget(); }, {}, {{"chapter", 2}}},
        {"gameOver", [] { F::ExecuteGameOver(kRun, kRunAnalytics, "run-key", 3, 99).Forget(); }, runParameters,
         runAnalytics},
        {"openCrate",
         [] {
             F::Execute<F::OpenCrate>({"golden", 2, true}).Forget();
         },
         {{"crateType", "golden"}, {"openCount", 2}, {"isRewardedVideo", true}},
         none},
        {"convertSCtoHC", [] { F::Execute<F::ConvertSCtoHC>({1500}).Forget(); }, {{"amount", 1500}}, none},
        {"onRewaredVideo", [] { F::Execute<F::OnRewaredVideo>({"energy"}).Forget(); }, {{"type", "energy"}}, none},
        {"ftueCheck", [] { F::Execute<F::FtueCheck>({"meta_upgrade"}).Forget(); }, {{"key", "meta_upgrade"}}, none},
        {"changePlayerName", [] { F::Execute<F::ChangePlayerName>({"AnnaDE"}).Forget(); }, {{"name", "AnnaDE"}}, none},
        {"buyEnergy", [] { F::Execute<F::BuyEnergy>().Forget(); }, {}, none},
        {"upgradeItem", [] { F::Execute<F::UpgradeItem>({"i-1"}).Forget(); }, {{"instanceId", "i-1"}}, none},
        {"equipItems",
         [] {
             // Six places, of which the first, fourth and sixth are filled. The others must be
             // sent as null, so that the filled ones keep their positions.
             F::Execute<F::EquipItems>({{"i-1", std::nullopt, std::nullopt, "i-4", std::nullopt, "i-6"}}).Forget();
         },
         {{"equippedItems", {"i-1", nullptr, nullptr, "i-4", nullptr, "i-6"}}},
         none},
        {"fuseItems",
         [] {
             F::Execute<F::FuseItems>({{"a", "b", "c"}}).Forget();
         },
         {{"instanceIds", {"a", "b", "c"}}},
         none},
        {"buySkill", [] { F::Execute<F::BuySkill>().Forget(); }, {}, none},
        {"collectDailyReward", [] { F::Execute<F::CollectDailyReward>().Forget(); }, {}, none},
        {"collectTimeReward", [] { F::Execute<F::CollectTimeReward>().Forget(); }, {}, none},
        {"collectChapterReward",
         [] {
             F::Execute<F::CollectChapterReward>({1, 3}).Forget();
         },
         {{"chapter", 1}, {"id", 3}},
         none},
        {"revive",
         [] {
             // The first braces hold the parameters and the second the analytics, which must
             // arrive under their own key and not among the parameters.
             F::Execute<F::Revive>({true}, {4, 1}).Forget();
         },
         {{"ads", true}},
         {{"stage", 4}, {"chapter", 1}}},
    };
    // Holds the list to the length of the catalogue, so a function cannot be left out unnoticed.
    ASSERT_EQ(cases.size(), 21u);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.name, kNames[i]);
        c.send();
        // One fake records the whole loop, so the count grows by one with each case. It is read
        // without a step, as the request goes out within the call.
        ASSERT_EQ(backend->executeCloudScript.requests.size(), i + 1);
        const platform::ExecuteCloudScriptRequest& request = LastRequest();
        EXPECT_EQ(request.FunctionName, c.name);
        engine::Json expected = c.parameters.is_null() ? engine::Json::object() : c.parameters;
        expected["sessionTicket"] = "ticket-1";
        expected["version"] = "_1";
        expected["analytics"] = c.analytics;
        // A copy, because the hash is taken out of it below while the recorded request stays
        // whole.
        engine::Json sent = request.FunctionParameter;
        if (c.name == "gameOver") {
            ASSERT_TRUE(sent.contains("hash"));
            // Compute receives the object with the hash entry still in it, so its result must not
            // depend on that entry. The entry is then erased, and the rest can be compared with
            // expected.
            EXPECT_EQ(sent["hash"], GameOverHash::Compute(sent, "run-key", 3, 99));
            sent.erase("hash");
        }
        EXPECT_EQ(sent, expected);
    }
}

TEST_F(CloudFunctionsTest, AFunctionWithoutParametersSendsTheThreeCommonEntries) {
    F::Execute<F::BuySkill>().Forget();
    // The outer parentheses are needed: braces do not keep the preprocessor from splitting macro
    // arguments at the commas inside them.
    EXPECT_EQ(LastRequest().FunctionParameter,
              (engine::Json{{"sessionTicket", "ticket-1"}, {"version", "_1"}, {"analytics", nullptr}}));
}

TEST_F(CloudFunctionsTest, ARunWithoutPickUpsSendsAnEmptyCollectedItemsText) {
    F::GameOver::Parameters run;
    // A run without items must give an empty text, not a null or missing entry. Two items give
    // "a,b", with no comma at the end.
    run.collectedItems = F::GameOver::Parameters::JoinCollectedItems({});
    F::ExecuteGameOver(run, {}, "k", 1, 5).Forget();
    EXPECT_EQ(LastRequest().FunctionParameter["collectedItems"], "");
    EXPECT_EQ(F::GameOver::Parameters::JoinCollectedItems({"a", "b"}), "a,b");
}

// ---- The call layer under every failure ----

// The parts of the profile a failed call must leave alone (the policy's own sign-in and restart clear
// only the loaded flag and store the signed-in player's id).
engine::Json ProfileSnapshot() {
    // Made an array from the start, so a profile without items yields an empty list and not null.
    engine::Json items = engine::Json::array();
    for (const auto& item : PlayerProfile::items)
        items.push_back({item.id, item.instanceId, item.rarity, item.level, static_cast<int>(item.type), item.isNew});
    const auto& e = PlayerProfile::energyData;
    const auto& v = PlayerProfile::rewaredVideoData;
    // The values are copied into JSON, so later changes to the static profile do not reach a
    // snapshot taken earlier.
    return {
        {"currencies", {PlayerProfile::sc, PlayerProfile::hc, PlayerProfile::goldenKey, PlayerProfile::silverKey}},
        {"xp", PlayerProfile::xp},
        {"energy", {e.energyTime, e.energy, e.maxEnergy, e.rechargeDuration}},
        {"video", {v.energyCount, v.energyResetTime, v.lastVideoTime, v.silverCrateResetTime, v.goldenCrateResetTime}},
        {"skills", PlayerProfile::skills},
        {"items", items},
        {"equipped", PlayerProfile::equippedItems},
        {"blueprints", engine::to_json(PlayerProfile::blueprints)},
        {"progress", {PlayerProfile::battles, PlayerProfile::stage, PlayerProfile::chapter}},
        {"chapterRewards", engine::to_json(PlayerProfile::chapterRewards)},
        {"timeReward", engine::to_json(PlayerProfile::timeReward)},
        {"daily", engine::to_json(PlayerProfile::dailyRewardController)},
        {"security", {PlayerProfile::gameSecurity.revives, PlayerProfile::gameSecurity.key}},
        {"name", {PlayerProfile::name, PlayerProfile::country}},
        {"ftue", PlayerProfile::ftueCheck}};
}

// NoResult and Malformed are scripted as answers that the service delivers; the others are errors
// that it reports with a code.
enum class Fault {
    Banned,
    NotAuthenticated,
    TicketExpired,
    CloudScriptFailed,
    NotFound,
    NoResult,
    Malformed,
    Refused,
    TimedOut
};

struct FaultCase {
    const char* name;
    Fault fault;
    std::optional<int> code;  // the BackendException's code; none: the decoder's exception
    bool delayed;             // the caller sees it 500 ms later, after the forced sign-in started
    // True when exactly one sign-in request must be on record after the wait; false means none at
    // all.
    bool signIn;
    bool restart;
};

// The three codes 1074, 1153 and 1210 share the wait and the sign-in, and a missing result joins
// them because the caller sees it as 1210. Only 1002 restarts the game. Nine faults for 21
// functions make 189 runs.
const FaultCase kFaults[] = {
    {"1002", Fault::Banned, 1002, false, false, true},
    {"1074", Fault::NotAuthenticated, 1074, true, true, false},
    {"1153", Fault::TicketExpired, 1153, true, true, false},
    {"1210", Fault::CloudScriptFailed, 1210, true, true, false},
    {"1001", Fault::NotFound, 1001, false, false, false},
    {"missing result", Fault::NoResult, 1210, true, true, false},
    {"malformed result", Fault::Malformed, std::nullopt, false, false, false},
    {"refused connection", Fault::Refused, platform::kBackendUnreachable, false, false, false},
    {"time-out", Fault::TimedOut, platform::kBackendTimedOut, false, false, false},
};

// Queues a single answer for the next cloud-function call, so it must run after the fake has been
// replaced and before the call is made.
void Script(FakeBackendService& backend, Fault fault) {
    auto& script = backend.executeCloudScript;
    switch (fault) {
        case Fault::Banned: script.QueueError(1002, "AccountBanned", ""); break;
        case Fault::NotAuthenticated: script.QueueError(1074, "NotAuthenticated", ""); break;
        case Fault::TicketExpired: script.QueueError(1153, "ExpiredTicket", ""); break;
        case Fault::CloudScriptFailed: script.QueueError(1210, "CloudScriptFailed", ""); break;
        case Fault::NotFound: script.QueueError(1001, "AccountNotFound", ""); break;
        case Fault::NoResult: backend.QueueCloudScriptResult(nullptr); break;
        // Valid JSON, but an array of two numbers where the answer records need an object, so the
        // call itself succeeds and the decoding fails.
        case Fault::Malformed: backend.QueueCloudScriptResult(engine::Json::array({1, 2})); break;
        case Fault::Refused: script.QueueError(platform::kBackendUnreachable, "Unreachable", ""); break;
        case Fault::TimedOut: script.QueueError(platform::kBackendTimedOut, "TimedOut", ""); break;
    }
}

TEST_F(CloudFunctionsTest, EveryFunctionUnderEveryFailure) {
    // The argument only carries the type of the catalogue entry. A failing ASSERT returns from
    // this lambda, so it skips the remaining faults of that function while the next functions
    // still run.
    auto run = [&](auto function) {
        using Fn = decltype(function);
        for (const FaultCase& c : kFaults) {
            SCOPED_TRACE(std::string(Fn::name) + " / " + c.name);
            EnterMenu();
            // Has to follow EnterMenu: the profile service may sign in while the menu starts, and
            // that request would spoil the sign-in count if it were on this fake.
            InstallFake();
            Script(*backend, c.fault);
            // Filled again for each run, after the menu has started, so the snapshot holds data
            // that a failed call could damage.
            ASSERT_TRUE(PlayerProfile::SetData(testing::DecodeFixture<Json::PlayerProfile>("profile_midgame.json")));
            MyProfile::restarting = false;
            const engine::Json before = ProfileSnapshot();
            // Opened after the set-up, so warnings from entering the menu are not counted.
            engine::LogCapture capture;

            Outcome outcome;
            Watch(CallSample<Fn>(), outcome).Forget();
            // These 23 steps, 0.46 s, end before the 500 ms wait, and 5 more reach 0.56 s. In
            // between, a delayed call must be unfinished with no sign-in sent, while the other
            // faults have already reached the caller.
            StepSeconds(0.46);
            EXPECT_EQ(outcome.done, !c.delayed);
            EXPECT_TRUE(backend->loginWithAndroidDeviceID.requests.empty()) << "no sign-in before the wait";
            StepSeconds(0.1);
            ASSERT_TRUE(outcome.done);
            EXPECT_FALSE(outcome.answered);
            EXPECT_TRUE(outcome.otherError.empty()) << outcome.otherError;
            EXPECT_EQ(outcome.code, c.code);
            // The malformed answer is the one case without a code, so a failure must show up
            // either as a code or as undecodable, not as both.
            EXPECT_EQ(outcome.undecodable, !c.code.has_value());
            EXPECT_EQ(backend->loginWithAndroidDeviceID.requests.size(), c.signIn ? 1u : 0u);
            EXPECT_EQ(MyProfile::restarting, c.restart);
            EXPECT_EQ(backend->executeCloudScript.requests.size(), 1u) << "never sent again";
            const auto warnings = capture.Texts(engine::LogLevel::Warning);
            ASSERT_EQ(warnings.size(), 1u);
            // The quotes make the match cover the whole name, so a longer name that merely
            // contains it would not pass.
            EXPECT_NE(warnings[0].find("\"" + std::string(Fn::name) + "\""), std::string::npos) << warnings[0];
            EXPECT_TRUE(capture.Errors().empty()) << (capture.Errors().empty() ? "" : capture.Errors()[0]);
            // Compared after the wait, so it also covers what the policy does and not only the
            // failed call.
            EXPECT_EQ(ProfileSnapshot(), before);
        }
    };
    // The comma fold runs the functions one after another in catalogue order, so each starts from
    // a state that EnterMenu sets up again.
    std::apply([&](auto... function) { (run(function), ...); }, F::Catalogue{});
}

}  // namespace
}  // namespace drennvale
