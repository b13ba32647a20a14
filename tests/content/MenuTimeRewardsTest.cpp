/*
 * Checks the time reward popup: what it shows for the time accrued, which blueprints it predicts,
 * and what a claim sends and applies. The prediction must match the backend draw for draw, so a
 * generator written apart from the game gives the counts to compare with. Open and Predict put the
 * clock, the start time and, for Predict, the seed and cost bound into the static profile and
 * title data, and the popup works from those. They must therefore be set before the popup is shown
 * or asked. Claims go to the fake backend, whose answers are queued beforehand and can be held to
 * look at the state in between.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/data/Json.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/account/MyProfile.h"
#include "game/data/PlayerProfile.h"
#include "game/data/SkillType.h"
#include "game/data/TitleData.h"
#include "game/ui/AlertManager.h"
#include "game/ui/UILootItem.h"
#include "game/ui/UINetworkWait.h"
#include "game/ui/UIPopupManagerMain.h"
#include "game/ui/popups/UIPopupTimeReward.h"
#include "tests/content/MenuRewardsSupport.h"

namespace content {
namespace {

using drennvale::PlayerProfile;
using drennvale::PopupType;
using drennvale::TitleData;
using drennvale::UIPopupTimeReward;
using Counts = std::array<int, 5>;

constexpr std::int64_t kNow = 4102444800123;  // the mid-game profile's server time
// Times are in milliseconds, like the backend clock; only the blueprint costs are in seconds.
constexpr std::int64_t kMinute = 60000;
constexpr std::int64_t kHour = 60 * kMinute;

// The backend's seeded generator written out afresh from its rules, to check the popup's replay against:
// state = (1664525 × state + 1013904223) mod (2^31 - 1), wrapping at 64 bits, the remainder taking the
// dividend's sign; a range draw rejects draws at or above the largest multiple of its width.
class ReferenceGenerator {
public:
    explicit ReferenceGenerator(std::int64_t seed) : m_State(seed) {}
    // The product is taken in unsigned arithmetic, where wrapping is defined, as signed overflow
    // would not be. From seed 1 the first state is 1664525 + 1013904223 = 1015568748. After one
    // step the state is smaller than the modulus in size, so only a large seed can wrap.
    std::int64_t Next() {
        const std::uint64_t wrapped =
            static_cast<std::uint64_t>(m_State) * 1664525u + static_cast<std::uint64_t>(1013904223);
        const bool negative = static_cast<std::int64_t>(wrapped) < 0;
        // Negating the unsigned value gives the size of a negative dividend, and the sign goes
        // back on below. That is how C++'s own remainder behaves: -7 % 5 is -2.
        const auto magnitude = static_cast<std::int64_t>((negative ? 0 - wrapped : wrapped) % kModulus);
        m_State = negative ? -magnitude : magnitude;
        return m_State;
    }
    // Both ends are included. For 0 to 4 the width is 5 and the step 429496729, so draws from
    // 2147483645 up are thrown away and 1015568748 gives 2. Without the rejection those last draws
    // would land on 5. The maximum must not lie below the minimum, since a width of 0 would never
    // leave the loop.
    std::int64_t Range(std::int64_t min, std::int64_t max) {
        const double width = static_cast<double>(max - min + 1);
        const double step = std::floor(static_cast<double>(kModulus - 1) / width);
        double v = 0;
        do {
            v = static_cast<double>(Next());
        } while (!(v < step * width));
        return min + static_cast<std::int64_t>(std::floor(v / step));
    }

private:
    static constexpr std::int64_t kModulus = 2147483647;
    std::int64_t m_State;
};

// The blueprints the backend awards for a capped time: cost draws in whole seconds, each paid one followed
// by the draw of its kind.
Counts ReferenceCounts(std::int64_t seed, std::int64_t capped, std::int64_t maxCost) {
    // The first draw is always a cost, and the kind is drawn only once that cost is paid. Any
    // other order would shift every later draw. With seed 1 and a bound of 600 the first cost is
    // 284 s, which leaves 3316 s of an hour.
    ReferenceGenerator generator(seed);
    Counts counts{};
    for (std::int64_t left = capped;;) {
        left -= generator.Range(0, maxCost) * 1000;
        // Only a negative rest ends the run, so a cost that uses up the time exactly still earns
        // its blueprint.
        if (left < 0) return counts;
        ++counts[static_cast<std::size_t>(generator.Range(0, 4))];
    }
}

class MenuTimeRewardsTest : public MenuRewardsFixture {
protected:
    // The popup as the map's button opens it, `elapsed` ms after the accrual's start.
    UIPopupTimeReward* Open(std::int64_t elapsed) {
        drennvale::MyProfile::SetBackendTimestamp(kNow);
        // A negative elapsed time puts the start ahead of the clock.
        PlayerProfile::timeReward.startTime = kNow - elapsed;
        return popups->ShowPopup<UIPopupTimeReward>(PopupType::TimeRewards);
    }
    // The prediction for a capped time, on the clock as it stands.
    Counts Predict(std::int64_t seed, std::int64_t capped, std::int64_t maxCost) {
        // Bound and seed stay changed for the rest of the test. The capped time goes in as plain
        // elapsed time, so it matches the reference only up to the popup's 8-hour maximum.
        TitleData::timeRewardData.blueprintMaxTime = maxCost;
        PlayerProfile::timeReward.blueprintSeed = seed;
        drennvale::MyProfile::SetBackendTimestamp(kNow);
        PlayerProfile::timeReward.startTime = kNow - capped;
        return popup()->CalculateBlueprints();
    }
    UIPopupTimeReward* popup() const { return Get<UIPopupTimeReward>("Popups/TimeRewards"); }
    // Slot 0 is the soft currency, and slots 1 to 5 are the blueprint kinds in the order of
    // Counts, so kind k sits in slot k + 1.
    drennvale::UILootItem* Loot(int i) const {
        return Get<drennvale::UILootItem>("Popups/TimeRewards/panel/Loot/Loot" + std::to_string(i));
    }
    std::string Timer() const { return Get<engine::Text>("Popups/TimeRewards/panel/timer")->text(); }
    // Looks at the whole chain of parents, so a closed popup also counts as no claim button.
    bool ClaimShown() const { return Find("Popups/TimeRewards/panel/collectButton")->activeInHierarchy(); }
};

// Seed, capped time, cost bound and the counts by kind (weapon, armor, helmet, backpack, tech), worked out
// apart from the game's code, from the generator's rules alone.
struct Vector {
    std::int64_t seed;
    std::int64_t capped;
    std::int64_t maxCost;
    Counts counts;
};

TEST_F(MenuTimeRewardsTest, ThePredictionReplaysTheBackendsDraws) {
    // The seeds include 0, a negative one, the largest possible remainder and one above the
    // modulus. The bounds run from 5 to 1800 seconds, so the runs range from a handful of draws to
    // many hundreds.
    const Vector vectors[] = {
        {2971215073, 2 * kHour, 1800, {2, 0, 2, 1, 1}},
        {2971215073, 8 * kHour, 1800, {6, 6, 5, 4, 10}},
        {1, kHour, 600, {2, 2, 3, 4, 1}},
        {123456789, 8 * kHour, 60, {203, 173, 182, 204, 179}},
        {0, 10 * kMinute, 10, {28, 24, 33, 23, 24}},
        {2147483646, 8 * kHour, 1800, {7, 5, 8, 4, 7}},
        {-5, 100000, 5, {13, 8, 3, 10, 10}},
    };
    Open(kHour);
    for (const Vector& v : vectors) {
        SCOPED_TRACE(v.seed);
        // Holding the reference to the fixed counts as well shows which side has moved when the
        // popup disagrees.
        EXPECT_EQ(ReferenceCounts(v.seed, v.capped, v.maxCost), v.counts);
        EXPECT_EQ(Predict(v.seed, v.capped, v.maxCost), v.counts);
    }
}

TEST_F(MenuTimeRewardsTest, ACostThatLeavesExactlyNothingStillEarnsItsBlueprint) {
    Open(kHour);
    // The time of the first three paid costs, the third one above 0.
    constexpr std::int64_t kSeed = 2971215073;
    ReferenceGenerator generator(kSeed);
    std::int64_t spent = 0;
    for (int i = 0; i < 3; ++i) {
        const std::int64_t cost = generator.Range(0, 1800);
        // If the third cost were 0, one millisecond less would already miss the second cost, and
        // the expected 2 below would be wrong.
        if (i == 2) {
            ASSERT_GT(cost, 0);
        }
        spent += cost * 1000;
        // The kind is not needed here but must be drawn, or the next cost would come from the
        // wrong place in the sequence.
        generator.Range(0, 4);
    }
    auto total = [](const Counts& c) { return c[0] + c[1] + c[2] + c[3] + c[4]; };
    // The third cost brings the rest to exactly 0 and still counts. That the total stops at 3 also
    // rests on this seed's fourth cost being above 0.
    EXPECT_EQ(total(Predict(kSeed, spent, 1800)), 3);
    // One millisecond less leaves -1 after the third cost, so only two are paid.
    EXPECT_EQ(total(Predict(kSeed, spent - 1, 1800)), 2);
    EXPECT_EQ(Predict(kSeed, spent, 1800), ReferenceCounts(kSeed, spent, 1800));
}

TEST_F(MenuTimeRewardsTest, TheSameInputsGiveTheSameCountsAndALongerTimeNeverFewer) {
    Open(kHour);
    Counts previous{};
    // The times must ascend. With one seed a longer time repeats the shorter one's draws and then
    // goes on, so no kind can lose a blueprint.
    for (const std::int64_t capped : {0 * kHour, kHour, 2 * kHour, 4 * kHour, 8 * kHour}) {
        SCOPED_TRACE(capped);
        const Counts counts = Predict(77, capped, 900);
        // Asking twice must not move the seed on or carry a generator over from the first call.
        EXPECT_EQ(Predict(77, capped, 900), counts);
        for (std::size_t k = 0; k < counts.size(); ++k) EXPECT_GE(counts[k], previous[k]) << k;
        previous = counts;
    }
}

TEST_F(MenuTimeRewardsTest, TheTimerCountsOnPastTheMaximumWhileThePredictionsStop) {
    // Exactly the maximum of 8 hours. Its numbers are kept to compare with the later opening, 65
    // minutes past it.
    Open(8 * kHour);
    const std::string atMax = Timer();
    const Counts counts = popup()->CalculateBlueprints();
    const std::string sc = Loot(0)->amount->text();
    popups->HideAllPopups();
    Open(9 * kHour + 5 * kMinute);
    EXPECT_EQ(atMax, "TOTAL PLAYTIME\n<color=yellow>8h 0m</color>");
    EXPECT_EQ(Timer(), "TOTAL PLAYTIME\n<color=yellow>9h 5m</color>");
    // Blueprints and soft currency stay at the 8-hour values while the timer goes on to 9h 5m.
    EXPECT_EQ(popup()->CalculateBlueprints(), counts);
    EXPECT_EQ(sc, "x480") << "480 minutes at the Benefits skill's first level, 1 a minute";
    EXPECT_EQ(Loot(0)->amount->text(), sc);
    for (int kind = 0; kind < 5; ++kind) {
        drennvale::UILootItem* loot = Loot(kind + 1);
        // A kind with no blueprints hides its slot instead of showing x0.
        EXPECT_EQ(loot->gameObject()->activeSelf(), counts[static_cast<std::size_t>(kind)] > 0) << kind;
        if (counts[static_cast<std::size_t>(kind)] > 0) {
            EXPECT_EQ(loot->amount->text(), "x" + std::to_string(counts[static_cast<std::size_t>(kind)]));
        }
    }
    EXPECT_EQ(Loot(5)->icon->sprite().name, "icon_bp_tech");
    EXPECT_TRUE(ClaimShown());
    EXPECT_EQ(Get<engine::Text>("Popups/TimeRewards/panel/rewardPerMinute")->text(), "+1/m");
}

TEST_F(MenuTimeRewardsTest, AClockBehindTheStartShowsNothingToClaim) {
    // The start lies 5 seconds ahead of the clock. The time counts as 0 and not as negative, so
    // all six slots and the claim button stay hidden.
    Open(-5000);
    EXPECT_EQ(Timer(), "TOTAL PLAYTIME\n<color=yellow>0s</color>");
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(Loot(i)->gameObject()->activeSelf()) << i;
    EXPECT_FALSE(ClaimShown());
    EXPECT_EQ(popup()->CalculateSC(), 0);
    EXPECT_EQ(popup()->CalculateBlueprints(), Counts{});
}

TEST_F(MenuTimeRewardsTest, TheClaimOpensAtExactlyTheMinimum) {
    // One millisecond short of the one-hour minimum.
    Open(kHour - 1);
    EXPECT_FALSE(ClaimShown());
    const int clicks = Played("UIButtonGeneric");
    // Called directly, because a hidden button cannot be tapped. The handler has to refuse by
    // itself and not rely on the button being out of sight.
    popup()->OnClickClaim();
    EXPECT_TRUE(backend->executeCloudScript.requests.empty());
    EXPECT_EQ(Played("UIButtonGeneric"), clicks) << "too early: no sound either";
    popups->HideAllPopups();
    Open(kHour);
    EXPECT_TRUE(ClaimShown());
    // The held answer keeps the claim pending, so the waiting overlay can still be seen
    // afterwards.
    backend->HoldAnswers(true);
    ASSERT_TRUE(Tap("Popups/TimeRewards/panel/collectButton"));
    ASSERT_EQ(backend->executeCloudScript.requests.size(), 1u);
    EXPECT_EQ(Played("UIButtonGeneric"), clicks + 1);
    EXPECT_TRUE(drennvale::UINetworkWait::Instance()->shown());
}

TEST_F(MenuTimeRewardsTest, TheRateFollowsTheBenefitsSkillPerWholeMinute) {
    struct Case {
        int level;
        std::int64_t elapsed;
        std::string rate;
        bool shown;
        std::string amount;
    };
    // The shown rate is one above the level, and level -1 earns nothing. Only whole minutes pay:
    // 59999 ms give 0 and hide the slot, while 90 minutes and 59999 ms still give x90.
    const Case cases[] = {
        {-1, 2 * kHour, "+0/m", false, ""},
        {2, kMinute - 1, "+3/m", false, ""},
        {2, kMinute, "+3/m", true, "x3"},
        {0, 90 * kMinute + 59999, "+1/m", true, "x90"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.elapsed);
        // Set before the popup opens, as the rate and amount are worked out for the display then.
        PlayerProfile::skills[static_cast<std::size_t>(drennvale::SkillType::Benefits)] = c.level;
        Open(c.elapsed);
        EXPECT_EQ(Get<engine::Text>("Popups/TimeRewards/panel/rewardPerMinute")->text(), c.rate);
        EXPECT_EQ(Loot(0)->gameObject()->activeSelf(), c.shown);
        if (c.shown) {
            EXPECT_EQ(Loot(0)->amount->text(), c.amount);
        }
        popups->HideAllPopups();
    }
}

TEST_F(MenuTimeRewardsTest, TheRefreshRunsEveryHalfSecondWhileOpenOnly) {
    Open(2 * kHour);
    const std::string first = Timer();
    EXPECT_EQ(first, "TOTAL PLAYTIME\n<color=yellow>2h 0m</color>");
    // The clock jumps an hour while the popup is open, so the text shows whether a refresh has
    // run.
    drennvale::MyProfile::SetBackendTimestamp(kNow + kHour);
    Seconds(0.25f);
    EXPECT_EQ(Timer(), first) << "not refreshed before its half second";
    Seconds(0.25f);
    // The two waits make 32 frames, exactly half a second. One more frame keeps the check off the
    // edge of the tick.
    Frames(1);
    EXPECT_EQ(Timer(), "TOTAL PLAYTIME\n<color=yellow>3h 0m</color>");
    ASSERT_TRUE(Tap("Popups/TimeRewards/panel/btnClose"));
    EXPECT_FALSE(popup()->IsInvoking("UpdateInfo"));
    // Another jump, then a full second of waiting, which would be two refreshes if the timer were
    // still running.
    drennvale::MyProfile::SetBackendTimestamp(kNow + 3 * kHour);
    Seconds(1);
    EXPECT_EQ(Timer(), "TOTAL PLAYTIME\n<color=yellow>3h 0m</color>");
}

TEST_F(MenuTimeRewardsTest, AClaimAppliesTheCurrenciesBlueprintsAndNewAccrualButNotTheKeys) {
    Open(2 * kHour);
    // Raised first, so that its absence after the claim means the claim cleared it.
    drennvale::AlertManager::Instance()->Publish(drennvale::AlertType::hasTimeReward);
    EXPECT_TRUE(drennvale::AlertManager::Instance()->GetAlert(drennvale::AlertType::hasTimeReward));
    backend->HoldAnswers(true);
    // The key totals of 9 differ from the profile's 5 and 2, which must stay. The tech count is
    // beyond 32 bits, so a narrower type on the way would show.
    backend->QueueCloudScriptResult(engine::Json{
        {"success", true},
        {"virtualCurrency", {{"HC", 2460}, {"SC", 38870}, {"SK", 9}, {"GK", 9}}},
        {"blueprints", {{"armor", 15}, {"weapon", 10}, {"helmet", 4}, {"backpack", 1}, {"tech", 6000000002}}},
        {"timeReward", {{"startTime", kNow}, {"blueprintSeed", 4242}}}});
    const int closes = Played("UIPopupClose");
    ASSERT_TRUE(Tap("Popups/TimeRewards/panel/collectButton"));
    const auto& request = backend->executeCloudScript.requests.at(0);
    EXPECT_EQ(request.FunctionName, "collectTimeReward");
    // The claim sends no amounts of its own, so the popup's prediction is for display and the
    // answer decides what is gained.
    EXPECT_EQ(OwnParameters(), "{}");
    ReleaseAnswers();
    EXPECT_FALSE(popups->IsShowing(PopupType::TimeRewards));
    EXPECT_FALSE(drennvale::UINetworkWait::Instance()->shown());
    // A popup closed by the claim makes no closing sound, unlike one the player closes.
    EXPECT_EQ(Played("UIPopupClose"), closes);
    EXPECT_EQ(PlayerProfile::hc, 2460);
    EXPECT_EQ(PlayerProfile::sc, 38870);
    EXPECT_EQ(PlayerProfile::silverKey, 5);
    EXPECT_EQ(PlayerProfile::goldenKey, 2);
    EXPECT_EQ(PlayerProfile::blueprints.backpack, 1);
    EXPECT_EQ(PlayerProfile::blueprints.tech, 6000000002);
    EXPECT_EQ(PlayerProfile::timeReward.startTime, kNow);
    EXPECT_EQ(PlayerProfile::timeReward.blueprintSeed, 4242);
    EXPECT_FALSE(drennvale::AlertManager::Instance()->GetAlert(drennvale::AlertType::hasTimeReward));
    Seconds(4);  // the gained icons drift, fly and count up
    EXPECT_EQ(Get<engine::Text>("TopBar/HC/btnText")->text(), "2,460");
    EXPECT_EQ(Get<engine::Text>("TopBar/SC/btnText")->text(), "38,870");
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(MenuTimeRewardsTest, ARefusedOrFailedClaimChangesNothingAndClosesThePopup) {
    // Two ways to fail: an answer that refuses, and a call that ends in an error. The refusal
    // carries currencies of 1 and a new seed, so applying them in spite of it would show below.
    for (const bool backendError : {false, true}) {
        SCOPED_TRACE(backendError);
        // Each pass opens the popup again, since the failed claim before it has closed it.
        Open(2 * kHour);
        if (backendError)
            backend->executeCloudScript.QueueError(1000);
        else
            backend->QueueCloudScriptResult(engine::Json{{"success", false},
                                                         {"virtualCurrency", {{"HC", 1}, {"SC", 1}}},
                                                         {"timeReward", {{"startTime", kNow}, {"blueprintSeed", 1}}}});
        ASSERT_TRUE(Tap("Popups/TimeRewards/panel/collectButton"));
        Frames(3);
        EXPECT_FALSE(popups->IsShowing(PopupType::TimeRewards));
        EXPECT_FALSE(drennvale::UINetworkWait::Instance()->shown());
        EXPECT_EQ(PlayerProfile::hc, 2450);
        EXPECT_EQ(PlayerProfile::sc, 38750);
        EXPECT_EQ(PlayerProfile::timeReward.blueprintSeed, 2971215073);
    }
}

TEST_F(MenuTimeRewardsTest, ACostBoundOfZeroPredictsNoBlueprintsAndSaysSoOnce) {
    Open(kHour);
    // With a bound of 0 each cost would be 0 and the time would never run out, so the popup has to
    // stop before drawing. The reference is not asked here for the same reason.
    for (const std::int64_t bound : {std::int64_t{0}, std::int64_t{-3}}) {
        EXPECT_EQ(Predict(5, 8 * kHour, bound), Counts{});
        EXPECT_EQ(Predict(5, 8 * kHour, bound), Counts{});
    }
    int said = 0;
    // Each match adds 1. Four predictions over two bad bounds may leave only one message in the
    // log.
    for (const std::string& error : log.Errors()) said += error.find("blueprintMaxTime") != std::string::npos;
    EXPECT_EQ(said, 1);
}

}  // namespace
}  // namespace content
