// Every server action against every way its call can fail: the profile stays as it was (but for what the
// action applied before its call), the overlay is off, the popups are as the action leaves them, the
// report is no longer saving, one line names the function, and the error policy follows for its codes.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/Json.h"
#include "engine/routine/Task.h"
#include "engine/scene/SceneManager.h"
#include "game/account/MyProfile.h"
#include "game/backend/AnswerRecords.h"
#include "game/data/PlayerProfile.h"
#include "game/stage/GameProgress.h"
#include "game/stage/UIPopupRevive.h"
#include "tests/game/account/ActionsFixture.h"

namespace drennvale::testing {
namespace {

// What a failed action may have touched, as one comparable record.
engine::Json Snapshot() {
    engine::Json items = engine::Json::array();
    for (const auto& item : PlayerProfile::items) items.push_back({item.instanceId, item.id, item.rarity, item.level});
    engine::Json flags = engine::Json::object();
    for (const char* key : {"meta_upgrade", "meta_battle", "meta_inventory", "meta_silver_crate", "FirstUIRevive"})
        flags[key] = MyProfile::FTUEIsDone(key);
    const auto& security = PlayerProfile::gameSecurity;
    return {{"sc", PlayerProfile::sc},
            {"hc", PlayerProfile::hc},
            {"keys", {PlayerProfile::silverKey, PlayerProfile::goldenKey}},
            {"xp", PlayerProfile::xp},
            {"energy", {PlayerProfile::energyData.energy, PlayerProfile::energyData.energyTime}},
            {"videos", {PlayerProfile::rewaredVideoData.energyCount, PlayerProfile::rewaredVideoData.energyResetTime}},
            {"blueprints", {PlayerProfile::blueprints.armor, PlayerProfile::blueprints.weapon}},
            {"progress", {PlayerProfile::stage, PlayerProfile::chapter, PlayerProfile::battles}},
            {"chapterRewards", PlayerProfile::chapterRewards.size()},
            {"name", {PlayerProfile::name, PlayerProfile::country}},
            {"security", {security.key, security.revives, security.canReviveForAds}},
            {"gains", {GameProgress::kills, GameProgress::hearts, GameProgress::SC}},
            {"items", items},
            {"flags", flags}};
}

struct Failure {
    const char* name;
    std::function<void(platform::FakeBackendService&)> queue;
    bool forcesSignIn;
    bool restarts;
};

std::vector<Failure> Failures() {
    auto code = [](int c) { return [c](platform::FakeBackendService& b) { b.executeCloudScript.QueueError(c); }; };
    return {
        {"banned 1002", code(1002), false, true},
        {"not authenticated 1074", code(1074), true, false},
        {"ticket expired 1153", code(1153), true, false},
        {"cloud function failed 1210", code(1210), true, false},
        {"account not found 1001", code(1001), false, false},
        {"no function result", [](platform::FakeBackendService& b) { b.QueueCloudScriptResult(nullptr); }, true, false},
        {"malformed answer",
         [](platform::FakeBackendService& b) {
             b.QueueCloudScriptResult(engine::Json::array({1, 2}));
         },
         false, false},
        {"refused connection", code(platform::kBackendUnreachable), false, false},
        {"time-out", code(platform::kBackendTimedOut), false, false},
    };
}

struct Action {
    const char* function;
    std::function<void()> start;
    // What the action applies before its call, to the snapshot taken before it.
    std::function<void(engine::Json&)> appliedFirst;
};

// The mid-game profile with the silver crate's first-run key done, so an opening sends only its own call.
engine::Json StartProfile() {
    engine::Json profile = engine::Json::parse(ReadFixture("profile_midgame.json"));
    profile["ftueCheck"] = R"({"meta_upgrade": true, "meta_battle": true, "meta_silver_crate": true})";
    return profile;
}

std::vector<Action> Actions(std::optional<engine::Task<bool>>& conversion, engine::Ref<UIPopupRevive>& revive) {
    return {
        {"revive", [&revive] { revive->OnClickRevive(); }, nullptr},
        {"enterGame", [] { MyProfile::EnterGame(true, false); }, nullptr},
        {"gameOver", [] { MyProfile::GameOverCall(); }, nullptr},
        {"openCrate", [] { MyProfile::OpenCrate("silver", 0, false); }, nullptr},
        {"convertSCtoHC", [&conversion] { conversion = MyProfile::ConvertHCtoSC(500, true); }, nullptr},
        {"onRewaredVideo", [] { MyProfile::OnRewardedVideo("energy"); }, nullptr},
        {"ftueCheck", [] { MyProfile::FTUESetDone("meta_inventory"); },
         [](engine::Json& before) { before["flags"]["meta_inventory"] = true; }},
        {"changePlayerName", [] { MyProfile::SetPlayerName("Ghost", "US"); }, nullptr},
    };
}

class ServerActionFailuresTest : public ActionsTest, public ::testing::WithParamInterface<std::tuple<int, int>> {
protected:
    void BeforeMenu() override {
        StartSignedIn();
        // The menu scene, so that a banned account restarts the game.
        engine::SceneManager::LoadScene(1);
        engine.Step(kDt);
        // The profile the forced sign-in loads again is the one the test starts from.
        backend->executeCloudScript.defaultResult.FunctionResult = StartProfile();
        ASSERT_TRUE(TitleData::SetTitleData(TitleFixture()));
        const std::optional<Json::PlayerProfile> start = engine::decode<Json::PlayerProfile>(StartProfile());
        ASSERT_TRUE(start && PlayerProfile::SetData(*start));
        GameProgress::kills = 4;
    }

    void SetUp() override {
        ActionsTest::SetUp();
        // The stage's revive popup, open over a death; the run still has its revive.
        revive = engine::GameObject::Create("Revive")->AddComponent<UIPopupRevive>();
        PlayerProfile::gameSecurity.revives = 1;
    }

    std::optional<engine::Task<bool>> conversion;
    engine::Ref<UIPopupRevive> revive;
};

TEST_P(ServerActionFailuresTest, TheProfileTheOverlayAndThePopupsStayAsTheActionLeavesThem) {
    const Action action = Actions(conversion, revive)[static_cast<std::size_t>(std::get<0>(GetParam()))];
    const Failure failure = Failures()[static_cast<std::size_t>(std::get<1>(GetParam()))];
    SCOPED_TRACE(std::string(action.function) + " / " + failure.name);
    const std::size_t signIns = backend->loginWithAndroidDeviceID.requests.size();
    engine::Json expected = Snapshot();
    if (action.appliedFirst) action.appliedFirst(expected);
    failure.queue(*backend);
    engine::LogCapture log;
    action.start();
    // Past the policy's wait and the forced sign-in's profile load, short of a flag's resend.
    StepSeconds(0.9);

    ASSERT_FALSE(sent().empty());
    EXPECT_EQ(sent().front().FunctionName, action.function);
    EXPECT_EQ(Snapshot(), expected);
    EXPECT_FALSE(WaitShown());
    EXPECT_FALSE(PopupShown(PopupType::CrateReward));
    EXPECT_FALSE(PopupShown(PopupType::InsufficientHC));
    EXPECT_FALSE(PopupShown(PopupType::BuyEnergy));
    EXPECT_FALSE(GameProgress::saving);
    // The revive popup stays open with its countdown, unless the restart took the scene away.
    if (!failure.restarts) {
        EXPECT_TRUE(revive && revive->gameObject()->activeSelf());
    }
    if (conversion) {
        ASSERT_TRUE(conversion->isCompleted());
        EXPECT_FALSE(conversion->Result());
    }
    int naming = 0;
    const std::string quoted = std::string("\"") + action.function + "\"";
    for (const engine::LogEntry& entry : log.entries())
        if (entry.text.find(quoted) != std::string::npos) ++naming;
    EXPECT_EQ(naming, 1) << "one line names the function";
    EXPECT_EQ(backend->loginWithAndroidDeviceID.requests.size(), signIns + (failure.forcesSignIn ? 1 : 0));
    EXPECT_EQ(log.Contains("ConnectionStatus> restart"), failure.restarts);
}

INSTANTIATE_TEST_SUITE_P(EveryActionAndFailure, ServerActionFailuresTest,
                         ::testing::Combine(::testing::Range(0, 8), ::testing::Range(0, 9)));

}  // namespace
}  // namespace drennvale::testing
