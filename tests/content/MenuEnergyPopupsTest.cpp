// The energy purchase popup and the two insufficient-currency popups.
#include <string>
#include <vector>

#include "game/account/MyProfile.h"
#include "game/core/utilities/Utils.h"
#include "game/data/Catalog.h"
#include "game/data/PlayerProfile.h"
#include "game/data/TitleData.h"
#include "game/ui/UICurrencyAnimation.h"
#include "game/ui/UINetworkWait.h"
#include "game/ui/UIPopupManagerMain.h"
#include "game/ui/popups/UIPopupBuyEnergy.h"
#include "game/ui/popups/UIPopupInsufficientSC.h"
#include "tests/content/StoreSupport.h"

namespace content {
namespace {

using drennvale::Catalog;
using drennvale::PlayerProfile;
using drennvale::PopupType;
using drennvale::TitleData;
using drennvale::TopBarButtonType;
using drennvale::UICurrencyAnimation;

// Shared ground for the tests of both popups: a signed-in player, fixed energy amounts and a
// loaded store menu. The tests act through taps on widget paths and then compare the profile, the
// popup manager and the recorded cloud calls, so a change to the widget tree breaks them as surely
// as a change in behaviour.
class MenuEnergyPopupsTest : public StoreFixture {
protected:
    static constexpr const char* kEnergy = "Popups/BuyEnergy";

    void SetUp() override {
        StoreFixture::SetUp();
        SignedIn();
        // The three fives are what the first test reads back as "x5" on the popup. The refill cost
        // also sets the limit for buying: 4 HC is too little, and 100 HC leaves 95. The cap of 4
        // is the count shown once the reset time has passed.
        TitleData::energyData.refillAmount = 5;
        TitleData::energyData.refillCost = 5;
        TitleData::rewardedVideoData.energyAmount = 5;
        TitleData::rewardedVideoData.energyDailyCap = 4;
        LoadStoreMenu();
        popups = drennvale::UIPopupManagerMain::Instance();
    }
    // Has to stay void, because a failing ASSERT_TRUE returns without a value. Such a failure
    // leaves only this helper, and the calling test goes on with its next step.
    void OpenEnergy() {
        ASSERT_TRUE(Tap("TopBar/Energy"));
        Frames(1);
        ASSERT_TRUE(popups->IsShowing(PopupType::BuyEnergy));
    }
    bool WaitShown() const { return drennvale::UINetworkWait::Instance()->gameObject()->activeSelf(); }
    // Type, direction and the running flag must all match, so an animation that is still in the
    // list but no longer running does not count.
    static bool Running(TopBarButtonType type, UICurrencyAnimation::AnimationType animType) {
        for (const auto& animation : UICurrencyAnimation::Instance()->animations)
            if (animation->currencyType == type && animation->animType == animType && animation->running) return true;
        return false;
    }
    // The time is stamped when the call is made, so build the record close to its use. With the
    // maximum fixed at 30, EnergyRecord(30) is a full bar and ends up as "30/30" in the top bar.
    static engine::Json EnergyRecord(int energy) {
        return {{"energyTime", drennvale::MyProfile::backendTimestamp()},
                {"energy", energy},
                {"maxEnergy", 30},
                {"rechargeDuration", 300000}};
    }

    drennvale::UIPopupManagerMain* popups = nullptr;
};

TEST_F(MenuEnergyPopupsTest, ShowsTheAmountsAndTheVideosLeftToday) {
    struct Case {
        int count;
        std::int64_t reset;  // relative to the clock
        const char* remaining;
        bool offer;
    };
    // The last two rows store the same count of 0 and differ only in the reset time. Ahead of the
    // clock the count stands and the offer is hidden; behind the clock the count is ignored and
    // the cap applies.
    const Case cases[] = {
        {3, 3600000, "3 REMAINING TODAY", true},
        {0, 3600000, "0 REMAINING TODAY", false},
        {0, -1000, "4 REMAINING TODAY", true},  // a new day: the full cap again
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.remaining);
        PlayerProfile::rewaredVideoData.energyCount = c.count;
        PlayerProfile::rewaredVideoData.energyResetTime = drennvale::MyProfile::backendTimestamp() + c.reset;
        OpenEnergy();
        EXPECT_EQ(Text(std::string(kEnergy) + "/panel/refillWithHC/refillAmountHC"), "x5");
        EXPECT_EQ(Text(std::string(kEnergy) + "/panel/refillWithHC/btnBuy/costRefillInHC"), "x5");
        EXPECT_EQ(Text(std::string(kEnergy) + "/panel/refillWithAdGO/refillAmountAd"), "x5");
        // The label is compared in the second row too, where the offer is hidden, so the popup has
        // to fill in the text whether or not the block is shown.
        EXPECT_EQ(Text(std::string(kEnergy) + "/panel/refillWithAdGO/remainingAdsToday"), c.remaining);
        EXPECT_EQ(Shown(std::string(kEnergy) + "/panel/refillWithAdGO"), c.offer);
        // Closing it makes the next round open the popup again, with that round's count and reset
        // time.
        ASSERT_TRUE(Tap(std::string(kEnergy) + "/panel/btnClose"));
        Frames(1);
    }
    // No video left: a press that still reaches the button only logs.
    PlayerProfile::rewaredVideoData.energyCount = 0;
    PlayerProfile::rewaredVideoData.energyResetTime = drennvale::MyProfile::backendTimestamp() + 3600000;
    OpenEnergy();
    // With a count of 0 the block holding the button is hidden, as the second row showed, so the
    // handler is called directly instead of through a tap.
    Get<drennvale::UIPopupBuyEnergy>(kEnergy)->OnClickVideo();
    EXPECT_TRUE(log.Contains("no more ads for today, wait until tomorrow"));
    EXPECT_TRUE(ads->shown.empty());
}

TEST_F(MenuEnergyPopupsTest, BuyingWithTooLittleHardCurrencyOpensInsufficientHCAboveItAndSendsNothing) {
    // One below the refill cost of 5, the closest amount that must still be turned down.
    PlayerProfile::hc = 4;
    OpenEnergy();
    ASSERT_TRUE(Tap(std::string(kEnergy) + "/panel/refillWithHC/btnBuy"));
    Frames(1);
    EXPECT_TRUE(popups->IsShowing(PopupType::InsufficientHC));
    EXPECT_TRUE(popups->IsShowing(PopupType::BuyEnergy));
    // The shortage is found on the client: the second popup opens without a request to the
    // backend.
    EXPECT_TRUE(CloudCalls().empty());
    EXPECT_TRUE(Tap("Popups/InsufficientHC/panel/btnClose")) << "InsufficientHC is in front";
}

TEST_F(MenuEnergyPopupsTest, ASuccessAppliesBothAndOnlyTheEnergyGainAnimatesOnceThePopupIsGone) {
    PlayerProfile::hc = 100;
    OpenEnergy();
    Seconds(1);
    // The answer is held back so that the time between request and answer can be observed. Without
    // this the wait panel could be gone before the check below.
    backend->HoldAnswers(true);
    // 95 is the starting 100 less the cost of 5. The profile takes over the balance in the answer,
    // so the two numbers must be kept in step by hand.
    backend->QueueCloudScriptResult(
        {{"success", true}, {"energyData", EnergyRecord(30)}, {"virtualCurrency", {{"HC", 95}}}});
    ASSERT_TRUE(Tap(std::string(kEnergy) + "/panel/refillWithHC/btnBuy"));
    Frames(1);
    ASSERT_EQ(CloudCalls(), std::vector<std::string>{"buyEnergy"});
    EXPECT_EQ(Parameters(0), engine::Json::object()) << "the common request only";
    EXPECT_TRUE(WaitShown());
    backend->ReleaseNext();
    Frames(1);
    EXPECT_EQ(PlayerProfile::hc, 95);
    EXPECT_EQ(PlayerProfile::energyData.energy, 30);
    EXPECT_FALSE(WaitShown());
    EXPECT_FALSE(popups->IsShowing(PopupType::BuyEnergy));
    EXPECT_FALSE(Running(TopBarButtonType::HC, UICurrencyAnimation::AnimationType::substract))
        << "the loss came while the popup was open";
    // The gain may start a little after the popup has gone, so it is looked for after a quarter of
    // a second rather than in the same frame.
    Seconds(0.25f);
    EXPECT_TRUE(Running(TopBarButtonType::Energy, UICurrencyAnimation::AnimationType::add));
    // Leaves the animation time to finish, so that the labels are compared at their final values
    // and not while counting.
    Seconds(4);
    EXPECT_EQ(Text("TopBar/HC/btnText"), "95");
    EXPECT_EQ(Text("TopBar/Energy/btnText"), "30/30");
}

TEST_F(MenuEnergyPopupsTest, AFailureOrAnIncompleteAnswerChangesNothingAndHidesThePopup) {
    struct Case {
        const char* name;
        bool error;
        engine::Json answer;
        int hc;
        int energy;
    };
    // Read before any answer arrives, since the first two rows must leave exactly this value in
    // place.
    const int energy = PlayerProfile::energyData.energy;
    // The rows build on each other and their order matters, because the profile is not reset
    // between them. The refusal carries HC 1, which must be ignored. The third answer has only
    // energy, so HC stays 100 and energy becomes 29; the fourth has only currency, so HC becomes
    // 80 and the 29 remains.
    const Case cases[] = {
        {"error", true, {}, 100, energy},
        {"refused", false, {{"success", false}, {"virtualCurrency", {{"HC", 1}}}}, 100, energy},
        {"no currency", false, {{"success", true}, {"energyData", EnergyRecord(29)}}, 100, 29},
        {"no energy", false, {{"success", true}, {"virtualCurrency", {{"HC", 80}}}}, 80, 29},
    };
    PlayerProfile::hc = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.error)
            backend->executeCloudScript.QueueError(1001);
        else
            backend->QueueCloudScriptResult(c.answer);
        OpenEnergy();
        ASSERT_TRUE(Tap(std::string(kEnergy) + "/panel/refillWithHC/btnBuy"));
        Frames(3);
        EXPECT_FALSE(WaitShown());
        EXPECT_FALSE(popups->IsShowing(PopupType::BuyEnergy));
        EXPECT_EQ(PlayerProfile::hc, c.hc);
        EXPECT_EQ(PlayerProfile::energyData.energy, c.energy);
    }
}

TEST_F(MenuEnergyPopupsTest, OnlyAFinishedVideoIsReportedAndThePopupClosesWhatever) {
    // Two videos left and a reset still ahead keep the offer visible, so its button can be tapped
    // in every step below.
    PlayerProfile::rewaredVideoData.energyCount = 2;
    PlayerProfile::rewaredVideoData.energyResetTime = drennvale::MyProfile::backendTimestamp() + 3600000;
    for (platform::ShowResult result : {platform::ShowResult::Skipped, platform::ShowResult::Failed}) {
        OpenEnergy();
        ASSERT_TRUE(Tap(std::string(kEnergy) + "/panel/refillWithAdGO/btnVideo"));
        ASSERT_TRUE(ads->Finish(result));
        Frames(1);
        EXPECT_FALSE(popups->IsShowing(PopupType::BuyEnergy));
        EXPECT_TRUE(CloudCalls().empty());
    }
    // No video ready: the popup stays.
    ads->ready = false;
    OpenEnergy();
    ASSERT_TRUE(Tap(std::string(kEnergy) + "/panel/refillWithAdGO/btnVideo"));
    Frames(1);
    EXPECT_TRUE(popups->IsShowing(PopupType::BuyEnergy));
    ads->ready = true;
    backend->QueueCloudScriptResult({{"success", true}, {"energyData", EnergyRecord(27)}});
    ASSERT_TRUE(Tap(std::string(kEnergy) + "/panel/refillWithAdGO/btnVideo"));
    ASSERT_TRUE(ads->Finish(platform::ShowResult::Finished));
    Frames(3);
    EXPECT_FALSE(popups->IsShowing(PopupType::BuyEnergy));
    // A single call in the whole test: the skipped, the failed and the unavailable video have
    // added none.
    ASSERT_EQ(CloudCalls(), std::vector<std::string>{"onRewaredVideo"});
    EXPECT_EQ(Parameters(0), (engine::Json{{"type", "energy"}}));
    EXPECT_EQ(PlayerProfile::energyData.energy, 27);
}

// Reuses the menu setup of the energy tests for the soft currency popup. Show opens it straight
// through the manager, without a purchase that fails first, and the callback given to Setup stands
// in for that purchase by counting its calls.
class MenuInsufficientSCTest : public MenuEnergyPopupsTest {
protected:
    drennvale::UIPopupInsufficientSC* Show(int missing) {
        auto* popup = popups->ShowPopup<drennvale::UIPopupInsufficientSC>(PopupType::InsufficientSC);
        popup->Setup(missing, [this] { ++retries; });
        return popup;
    }
    int retries = 0;
};

TEST_F(MenuInsufficientSCTest, ThePriceIsTheConversionOfExactlyTheMissingAmount) {
    for (int missing : {1, 250, 1000, 123456}) {
        SCOPED_TRACE(missing);
        // The popup is not hidden between rounds, so each Setup has to repaint the price over the
        // previous one.
        Show(missing);
        // The expected price comes from the catalog's own conversion. The test therefore proves
        // that the popup passes on the missing amount unrounded and formats the result, not that
        // the rate itself is right.
        EXPECT_EQ(Text("Popups/InsufficientSC/panel/btnBuy/hcPrice"),
                  "x" + drennvale::Utils::Utils::GetFormattedNumber(Catalog::ConvertSCtoHC(missing)));
    }
}

TEST_F(MenuInsufficientSCTest, ASuccessfulConversionRetriesBeforeHidingARefusalDoesNot) {
    PlayerProfile::hc = 10000;
    auto* popup = Show(500);
    bool shownAtRetry = false;
    // Replaces the callback from Setup to record whether the popup is still showing at the moment
    // of the retry. It refers to a local variable, and the next Show puts the plain counter back.
    popup->callback = [&] {
        ++retries;
        shownAtRetry = popups->IsShowing(PopupType::InsufficientSC);
    };
    backend->QueueCloudScriptResult({{"success", true}, {"virtualCurrency", {{"HC", 9990}, {"SC", 20000}}}});
    ASSERT_TRUE(Tap("Popups/InsufficientSC/panel/btnBuy"));
    Frames(3);
    EXPECT_EQ(retries, 1);
    EXPECT_TRUE(shownAtRetry) << "the purchase runs again before the popup hides";
    EXPECT_FALSE(popups->IsShowing(PopupType::InsufficientSC));
    ASSERT_EQ(CloudCalls(), std::vector<std::string>{"convertSCtoHC"});
    // The request names the missing SC amount, not the HC price shown on the button.
    EXPECT_EQ(Parameters(0), (engine::Json{{"amount", 500}}));

    Show(500);
    backend->QueueCloudScriptResult({{"success", false}});
    ASSERT_TRUE(Tap("Popups/InsufficientSC/panel/btnBuy"));
    Frames(3);
    EXPECT_EQ(retries, 1);
    EXPECT_FALSE(popups->IsShowing(PopupType::InsufficientSC));

    // Too little hard currency: InsufficientHC stays open, nothing sent, no retry.
    PlayerProfile::hc = 0;
    Show(500);
    ASSERT_TRUE(Tap("Popups/InsufficientSC/panel/btnBuy"));
    Frames(3);
    EXPECT_EQ(retries, 1);
    // These two are the accepted and the refused conversion above, so the third tap has sent
    // nothing.
    EXPECT_EQ(CloudCalls().size(), 2u);
    EXPECT_FALSE(popups->IsShowing(PopupType::InsufficientSC));
    EXPECT_TRUE(popups->IsShowing(PopupType::InsufficientHC));
}

}  // namespace
}  // namespace content
