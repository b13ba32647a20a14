// The account's server actions against the real local backend in the test process, its clock driven by
// the test: a whole run entered and reported, revives, crates, the soft-currency purchase, energy videos, the
// first-run flags and a rename.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/Json.h"
#include "engine/world/GameObject.h"
#include "game/account/MyProfile.h"
#include "game/backend/AnswerRecords.h"
#include "game/backend/BackendUtils.h"
#include "game/backend/CloudFunctionCall.h"
#include "game/backend/CloudFunctions.h"
#include "game/core/utilities/Const.h"
#include "game/data/Catalog.h"
#include "game/data/PlayerProfile.h"
#include "game/data/TitleData.h"
#include "game/stage/GameProgress.h"
#include "game/stage/StageManager.h"
#include "game/stage/UIPopupRevive.h"
#include "game/ui/UINetworkWait.h"
#include "tests/server/ServerFixture.h"

namespace drennvale::testing {
namespace {

// Each test signs in a device name of its own, acts through MyProfile or CloudFunctions, steps
// frames until the client's state shows the answer, and then compares that state with a fresh read
// of the server's record.
class AccountActionsServerTest : public ServerTest {
protected:
    // 2026-12-27 10:00 UTC.
    static constexpr std::int64_t kStart = 1798365600000LL;
    static constexpr std::int64_t kHour = 3600LL * 1000;

    void SetUp() override {
        ServerTest::SetUp();
        // The backend reads its time from `now`, which moves only when a test adds milliseconds to
        // it. The lambda holds the fixture's address, so the fixture has to outlive the backend's
        // use of the clock.
        backend->SetClock([this] { return now.load(); });
        // The menu's wait overlay, found by the actions.
        overlay = engine::GameObject::Create("Canvas_Blocker");
        overlay->AddComponent<UINetworkWait>();
        GameProgress::Reset();
        // Report takes this flag as its sign that a report has started; left set by an earlier
        // test, it would let that check pass with nothing sent.
        GameProgress::saving = false;
    }
    void TearDown() override {
        GameProgress::Reset();
        engine::Object::DestroyImmediate(overlay);
        ServerTest::TearDown();
    }

    // Signs the device in as the sign-in does: the ticket, the title data and the full profile.
    void SignIn(const std::string& device) {
        // The ASSERT checks return from the function they stand in, which is why the helpers using
        // them return void and hand their results over through the static profile state.
        const platform::LoginResult login = SignInDevice(device);
        ASSERT_FALSE(login.SessionTicket.empty());
        MyProfile::sessionTicket = login.SessionTicket;
        PlayerProfile::id = login.PlayerId;
        ASSERT_TRUE(login.InfoResultPayload && login.InfoResultPayload->TitleData);
        TitleData::TitleMap titles;
        // The payload is a list of key and value entries and SetTitleData takes a map; should a
        // key come twice, the later entry wins.
        for (const auto& entry : *login.InfoResultPayload->TitleData) titles[entry.Key] = entry.Value;
        ASSERT_TRUE(TitleData::SetTitleData(titles));
        const std::optional<Json::PlayerProfile> profile = Stored();
        ASSERT_TRUE(profile);
        ASSERT_TRUE(PlayerProfile::SetData(*profile));
    }
    // The player's record as the server holds it.
    std::optional<Json::PlayerProfile> Stored() {
        // This asks the server anew on each call, so comparing with it tests what was stored and
        // not the client's copy. The result is empty when no profile came back, and callers check
        // that first.
        return Await(BackendUtils::ExecuteCloudscript<Json::PlayerProfile>("getAllUserData"));
    }

    template <class Predicate>
    bool Until(Predicate done) {
        // The condition is tested before each frame, so one that already holds costs no frame, and
        // the wait ends after 300 frames at the latest. It is evaluated once more for the result,
        // so it must have no side effects and must stay true once reached.
        for (int i = 0; i < 300 && !done(); ++i) Frame();
        return done();
    }
    // Enters a run as the play button does and waits for the server's agreement.
    void EnterRun() {
        // Agreement is recognised by the run key changing, so the old key has to be read before
        // EnterGame is called.
        const std::string before = PlayerProfile::gameSecurity.key;
        MyProfile::EnterGame(false, false);
        ASSERT_TRUE(Until([&] { return PlayerProfile::gameSecurity.key != before; }));
        Frame();
    }
    void Report() {
        // The saving flag must be up as soon as the call returns; its falling again marks the end
        // of the report. It falls for a refused report too, so callers must check the profile to
        // learn whether the report was accepted.
        MyProfile::GameOverCall();
        ASSERT_TRUE(GameProgress::saving);
        ASSERT_TRUE(Until([] { return !GameProgress::saving; }));
    }
    // The stage manager's stage reached, without its scene.
    void ReachStage(int stage) {
        // The first call builds the manager and later ones only change its stage. The object is
        // inactive while the component is added, so that the manager already has its stages when
        // it wakes.
        if (!stages) {
            engine::GameObject* object = engine::GameObject::Create("StageManager");
            object->SetActive(false);
            stages = object->AddComponent<StageManager>();
            stages->stages = assets->stages.front();  // the sample chapter, as its scene would place it
            object->SetActive(true);                  // woken, and inactive again before it could start
            object->SetActive(false);
        }
        stages->currentStage = stage;
    }
    void ExpectProfileIsStored() {
        // Items are compared by number alone, and a record without an item list counts as having
        // none.
        const std::optional<Json::PlayerProfile> stored = Stored();
        ASSERT_TRUE(stored);
        EXPECT_EQ(PlayerProfile::sc, stored->SC);
        EXPECT_EQ(PlayerProfile::hc, stored->HC);
        EXPECT_EQ(PlayerProfile::xp, stored->xp);
        EXPECT_EQ(PlayerProfile::stage, stored->stage);
        EXPECT_EQ(PlayerProfile::chapter, stored->chapter);
        EXPECT_EQ(PlayerProfile::battles, stored->battles);
        EXPECT_EQ(PlayerProfile::items.size(), stored->items ? stored->items->size() : 0u);
        EXPECT_EQ(PlayerProfile::blueprints.weapon, stored->blueprints.weapon);
    }

    // Atomic, so that the backend's clock may be read on another thread while the test moves it.
    std::atomic<std::int64_t> now{kStart};
    StageManager* stages = nullptr;
    engine::GameObject* overlay = nullptr;
};

TEST_F(AccountActionsServerTest, ARunEnteredAndReportedCostsFiveEnergyAndTakesTheServersRewards) {
    SignIn("device-run");
    // The starting values come from the server's new account, so the checks below use differences
    // and not fixed balances.
    const int energy = PlayerProfile::energyData.energy;
    const int sc = PlayerProfile::sc;
    EnterRun();
    EXPECT_EQ(PlayerProfile::energyData.energy, energy - 5);
    EXPECT_EQ(PlayerProfile::gameSecurity.revives, 1);
    // Five minutes (300000 ms) pass on the server's clock between entering the run and reporting
    // it.
    now += 5 * 60 * 1000;
    // A run that claims more than one stage could give.
    GameProgress::SC = 1000000;
    GameProgress::HC = 500;
    // The first number is the weapon blueprints: 90 are claimed and 20 are granted below.
    GameProgress::BP = {90, 0, 0, 0, 1};
    // Two items are claimed without any stage reached, and one is kept.
    GameProgress::collectedItems = {"weapon_ak47", "weapon_ak47"};
    GameProgress::kills = 12;
    Report();
    // The xp comes from the title data's entry for the first chapter; the test itself claims none.
    EXPECT_EQ(GameResult::newXp, TitleData::xpPerChapter[0]);
    EXPECT_EQ(PlayerProfile::xp, TitleData::xpPerChapter[0]);
    EXPECT_EQ(PlayerProfile::battles, 1);
    EXPECT_EQ(PlayerProfile::sc - sc, 1000) << "the claim capped at one stage's worth";
    EXPECT_EQ(PlayerProfile::blueprints.weapon, 20);
    ASSERT_EQ(PlayerProfile::items.size(), 1u) << "one item for the one stage reached";
    EXPECT_EQ(PlayerProfile::items[0].id, "weapon_ak47");
    EXPECT_EQ(PlayerProfile::stage, 0) << "no stage-up at stage 0";
    ExpectProfileIsStored();
}

TEST_F(AccountActionsServerTest, AStageUpAddsTheChapterRewardsAndTheCrateKeyOpensASilverCrate) {
    SignIn("device-stage");
    EnterRun();
    // The stage must be set before Report, so that the report carries stage 10 and the profile
    // moves up from 0.
    ReachStage(10);
    Report();
    EXPECT_EQ(PlayerProfile::stage, 10);
    ASSERT_EQ(PlayerProfile::chapterRewards.size(), 1u);
    // The reward is identified by chapter 0 and id 0, the first one, and it is still to be
    // collected at this point.
    EXPECT_EQ(PlayerProfile::chapterRewards[0].chapter, 0);
    EXPECT_EQ(PlayerProfile::chapterRewards[0].id, 0);
    ExpectProfileIsStored();

    // The first chapter reward holds a silver key; the crate then opens with it, not with hard currency.
    CloudFunctions::CollectChapterReward::Parameters reward;
    const std::optional<Json::CollectChapterRewardResponse> collected =
        Await(CloudFunctions::Execute<CloudFunctions::CollectChapterReward>(reward));
    ASSERT_TRUE(collected && collected->virtualCurrency);
    // The reward is collected by a direct CloudFunctions call and not through MyProfile, so the
    // test copies the new key count into the profile itself.
    PlayerProfile::silverKey = collected->virtualCurrency->SK;
    ASSERT_EQ(PlayerProfile::silverKey, 1);
    const int hc = PlayerProfile::hc;
    MyProfile::OpenCrate("silver", 0, false);
    ASSERT_TRUE(Until([] { return PlayerProfile::items.size() == 1; }));
    Frame();
    EXPECT_EQ(PlayerProfile::silverKey, 0);
    // Unchanged hard currency, together with the key count going from 1 to 0, shows that the key
    // paid for the crate.
    EXPECT_EQ(PlayerProfile::hc, hc);
    ExpectProfileIsStored();
}

TEST_F(AccountActionsServerTest, TheSameReportAgainOrOneAlteredAfterHashingIsRefusedAndChangesNothing) {
    SignIn("device-twice");
    EnterRun();
    CloudFunctions::GameOver::Parameters gains;
    gains.SC = 300;
    gains.xp = TitleData::xpPerChapter[0];
    CloudFunctions::GameOver::Analytics analytics;
    analytics.killer_enemy = "None";
    // This is a copy, so both requests below are built from the same key, iterations and seed
    // whatever happens to the profile in between.
    const PlayerProfile::GameSecurity security = PlayerProfile::gameSecurity;

    // Altered after its hash was taken: refused, and the run stays open for the true report.
    platform::ExecuteCloudScriptRequest altered =
        CloudFunctions::NewGameOverRequest(gains, analytics, security.key, security.iterations, security.randomSeed);
    // The request was hashed with SC at 300; changing it to 999 afterwards leaves a hash that no
    // longer fits the parameters.
    altered.FunctionParameter["SC"] = 999;
    std::optional<Json::GameOverResponse> answer =
        Await(BackendUtils::ExecuteCloudscript<Json::GameOverResponse>(altered));
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->error);
    const std::optional<Json::PlayerProfile> before = Stored();
    ASSERT_TRUE(before);
    // No battle counted means that the refused report did not use up the run, which the true
    // report below still needs.
    EXPECT_EQ(before->battles, 0);

    const platform::ExecuteCloudScriptRequest report =
        CloudFunctions::NewGameOverRequest(gains, analytics, security.key, security.iterations, security.randomSeed);
    answer = Await(BackendUtils::ExecuteCloudscript<Json::GameOverResponse>(report));
    ASSERT_TRUE(answer);
    EXPECT_FALSE(answer->error);
    const std::optional<Json::PlayerProfile> reported = Stored();
    ASSERT_TRUE(reported);
    EXPECT_EQ(reported->battles, 1);
    // The claim of 300 lies under the cap of 1000 seen for a run at stage 0, so it is granted in
    // full.
    EXPECT_EQ(reported->SC, before->SC + 300);

    // The very same request object is sent again, so its hash is still right and only the
    // repetition can be the reason for refusing it.
    answer = Await(BackendUtils::ExecuteCloudscript<Json::GameOverResponse>(report));
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->error) << "the same report again";
    const std::optional<Json::PlayerProfile> after = Stored();
    ASSERT_TRUE(after);
    EXPECT_EQ(after->battles, 1);
    EXPECT_EQ(after->SC, reported->SC);

    // Through the account: the refused report changes nothing of the profile.
    ASSERT_TRUE(PlayerProfile::SetData(*after));
    Report();
    EXPECT_EQ(PlayerProfile::battles, 1);
    EXPECT_EQ(PlayerProfile::sc, after->SC);
    EXPECT_EQ(PlayerProfile::xp, after->xp);
}

TEST_F(AccountActionsServerTest, RevivesArePaidWithHardCurrencyOrByVideoOncePerRun) {
    SignIn("device-revive");
    // The stage's revive popup, opened as a death opens it.
    engine::GameObject* object = engine::GameObject::Create("Revive");
    object->SetActive(false);
    const engine::Ref<UIPopupRevive> popup = object->AddComponent<UIPopupRevive>();
    // Switching the object off first makes switching it on count as a new opening even when the
    // popup is still showing from the last offer.
    const auto offer = [&] {
        object->SetActive(false);
        object->SetActive(true);
    };
    const auto stored = [&] {
        const std::optional<Json::PlayerProfile> profile = Stored();
        // A missing answer becomes -1, so the comparison fails with a readable value instead of
        // reading an empty optional.
        return profile ? profile->HC : -1;
    };

    // A run revived with hard currency; the second revive of that run, even by video, is refused.
    EnterRun();
    const int hc = PlayerProfile::hc;
    // The new account must be able to pay for one revive, or the checks below would say nothing
    // about the price.
    ASSERT_GE(hc, Const::REVIVE_COST_IN_HC);
    offer();
    // The argument chooses the payment: false is hard currency, true is a video.
    popup->ReviveInternal(false);
    ASSERT_TRUE(Until([&] { return !object->activeSelf(); })) << "revived, the popup closes";
    EXPECT_EQ(PlayerProfile::hc, hc - Const::REVIVE_COST_IN_HC);
    EXPECT_EQ(PlayerProfile::gameSecurity.revives, 0);
    // Paying with hard currency also withdraws the video offer, as both draw on the one revive of
    // the run.
    EXPECT_FALSE(PlayerProfile::gameSecurity.canReviveForAds);
    EXPECT_EQ(stored(), PlayerProfile::hc);
    offer();
    popup->ReviveInternal(true);
    // A refused revive leaves the popup open, so its busy state is the only sign that the answer
    // has come.
    ASSERT_TRUE(Until([&] { return !popup->busy(); }));
    EXPECT_TRUE(object->activeSelf()) << "refused: the popup stays for the player to give up";
    EXPECT_EQ(PlayerProfile::hc, hc - Const::REVIVE_COST_IN_HC);
    EXPECT_EQ(stored(), PlayerProfile::hc);
    object->SetActive(false);
    // The first run is reported before the second is entered further down.
    Report();

    // Hard currency spent below a revive's price: a paid revive is refused and costs nothing.
    for (int i = 0; i < 10 && PlayerProfile::hc >= Const::REVIVE_COST_IN_HC; ++i) {
        const std::size_t items = PlayerProfile::items.size();
        MyProfile::OpenCrate("silver", 0, false);
        ASSERT_TRUE(Until([&] { return PlayerProfile::items.size() > items; }));
    }
    ASSERT_LT(PlayerProfile::hc, Const::REVIVE_COST_IN_HC);
    const int poor = PlayerProfile::hc;
    EnterRun();
    // Calling MyProfile::Revive directly gives the test the server's answer itself, where the
    // popup would show only that it stayed open.
    const std::optional<Json::SimpleCurrencyResponse> refused = Await(MyProfile::Revive(false, 0, 0));
    ASSERT_TRUE(refused);
    EXPECT_FALSE(refused->success);
    EXPECT_EQ(stored(), poor);

    // The same run revived by video, at no cost; the video is then withdrawn with the revive.
    offer();
    popup->ReviveInternal(true);
    ASSERT_TRUE(Until([&] { return !object->activeSelf(); }));
    EXPECT_EQ(PlayerProfile::hc, poor);
    EXPECT_EQ(PlayerProfile::gameSecurity.revives, 0);
    EXPECT_FALSE(PlayerProfile::gameSecurity.canReviveForAds);
    const std::optional<Json::SimpleCurrencyResponse> again = Await(MyProfile::Revive(true, 0, 0));
    ASSERT_TRUE(again);
    EXPECT_FALSE(again->success) << "a video revive after the video was withdrawn";
    EXPECT_EQ(stored(), poor);
    // The popup's object belongs to this test alone; TearDown destroys only the overlay.
    engine::Object::DestroyImmediate(object);
}

TEST_F(AccountActionsServerTest, CratesOpenWithHardCurrencyAndOnceByVideoUntilTheResetTime) {
    SignIn("device-crates");
    const int hc = PlayerProfile::hc;
    // The price at index 0 matches the 0 passed to OpenCrate below.
    const int price = TitleData::cratesData.silver.price[0];
    MyProfile::OpenCrate("silver", 0, false);
    ASSERT_TRUE(Until([] { return PlayerProfile::items.size() == 1; }));
    Frame();
    EXPECT_EQ(PlayerProfile::hc, hc - price);

    MyProfile::OpenCrate("golden", 0, true);
    ASSERT_TRUE(Until([] { return PlayerProfile::items.size() == 2; }));
    Frame();
    EXPECT_EQ(PlayerProfile::hc, hc - price) << "a video opening costs nothing";
    // The opening by video sets a reset time ahead of the server's present time, and it is this
    // that blocks the second attempt.
    EXPECT_GT(PlayerProfile::rewaredVideoData.goldenCrateResetTime, now.load());
    ExpectProfileIsStored();

    // Half an hour (1800000 ms) goes by, which still lies before the reset time.
    now += kHour / 2;
    MyProfile::OpenCrate("golden", 0, true);
    // A refusal changes nothing that could be waited for, so a fixed 20 frames give a wrongly
    // granted crate time to show up.
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_EQ(PlayerProfile::items.size(), 2u) << "refused before the reset time";
    ExpectProfileIsStored();
}

TEST_F(AccountActionsServerTest, SoftCurrencyIsBoughtAtTheCatalogsPrice) {
    SignIn("device-convert");
    platform::GetCatalogItemsRequest request{"All_" + std::to_string(Const::backendVersion)};
    const std::optional<platform::GetCatalogItemsResult> catalog = Await(BackendUtils::GetCatalogItems(request));
    std::string failure;
    // The catalog has to be applied before ConvertSCtoHC is asked for a price; on failure Apply's
    // own text goes into the test's message.
    ASSERT_TRUE(catalog && Catalog::Apply(*catalog, &failure)) << failure;
    // A run far enough for the hard currency the purchase costs.
    EnterRun();
    // Stage 10 is set before the claim of 500 is reported, since the server limits what a run may
    // bring by the stages reached.
    ReachStage(10);
    GameProgress::HC = 500;
    Report();
    // The balances are read after the report, so its rewards do not count as part of the purchase.
    const int sc = PlayerProfile::sc;
    const int hc = PlayerProfile::hc;
    const int amount = 50;
    const int cost = Catalog::ConvertSCtoHC(amount);
    // The cost comes from the catalog, so this checks that the run brought enough; otherwise a
    // refused purchase would look like a wrong price.
    ASSERT_LE(cost, hc);
    const std::optional<bool> sold = Await(MyProfile::ConvertHCtoSC(amount, true));
    ASSERT_TRUE(sold);
    EXPECT_TRUE(*sold);
    EXPECT_EQ(PlayerProfile::sc, sc + amount);
    EXPECT_EQ(PlayerProfile::hc, hc - cost);
    ExpectProfileIsStored();
}

TEST_F(AccountActionsServerTest, EnergyVideosPayUpToTheDailyCapThenAreRefused) {
    SignIn("device-videos");
    const int cap = TitleData::rewardedVideoData.energyDailyCap;
    ASSERT_GT(cap, 0);
    int energy = PlayerProfile::energyData.energy;
    for (int video = 0; video < cap; ++video) {
        SCOPED_TRACE(video);
        MyProfile::OnRewardedVideo("energy");
        // The wait compares with the energy after the video before, which is why that value is
        // renewed in each round.
        ASSERT_TRUE(Until([&] { return PlayerProfile::energyData.energy != energy; }));
        EXPECT_EQ(PlayerProfile::energyData.energy, energy + TitleData::rewardedVideoData.energyAmount);
        energy = PlayerProfile::energyData.energy;
        // The count runs down to zero: with a cap of 3 it would read 2, 1 and 0 after the three
        // videos.
        EXPECT_EQ(PlayerProfile::rewaredVideoData.energyCount, cap - video - 1);
        now += 60 * 1000;
    }
    // This is one video more than the cap. Twenty frames pass because a refusal gives no change to
    // wait for.
    MyProfile::OnRewardedVideo("energy");
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_EQ(PlayerProfile::energyData.energy, energy);
    EXPECT_EQ(PlayerProfile::rewaredVideoData.energyCount, 0);
    ExpectProfileIsStored();
}

TEST_F(AccountActionsServerTest, FlagsAreSavedAndBackAfterANewSignInAndARenameIsStored) {
    SignIn("device-flags");
    MyProfile::FTUESetDone("meta_inventory");
    MyProfile::FTUESetDone("FirstUIRevive");
    // Two flags are set in a row, so waiting for the running save alone could miss one still
    // pending; both conditions must hold.
    ASSERT_TRUE(Until([] { return !MyProfile::savingFTUECheck && MyProfile::pendingFTUEChecks.empty(); }));
    MyProfile::SetPlayerName("Ghost", "US");
    ASSERT_TRUE(Until([] { return PlayerProfile::name == "Ghost"; }));
    EXPECT_EQ(PlayerProfile::country, "US");

    // The client's profile is emptied, so the name and country checked below must have come back
    // from the server.
    PlayerProfile::Reset();
    SignIn("device-flags");
    EXPECT_TRUE(MyProfile::FTUEIsDone("meta_inventory"));
    EXPECT_TRUE(MyProfile::FTUEIsDone("FirstUIRevive"));
    // A flag that was not set must still read as not done, which shows that the two checks above
    // do not pass for just any name.
    EXPECT_FALSE(MyProfile::FTUEIsDone("meta_battle"));
    EXPECT_EQ(PlayerProfile::name, "Ghost");
    EXPECT_EQ(PlayerProfile::country, "US");
}

}  // namespace
}  // namespace drennvale::testing
