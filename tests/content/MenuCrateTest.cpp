// The crate popup driven from the store: the wait, the shaking, the reveal and the price ladder.
#include <string>
#include <vector>

#include "engine/input/InputScript.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/Button.h"
#include "engine/world/Time.h"
#include "engine/world/Transform.h"
#include "game/account/MyProfile.h"
#include "game/data/AssetManager.h"
#include "game/data/PlayerProfile.h"
#include "game/data/TitleData.h"
#include "game/ui/UICrateAnimation.h"
#include "game/ui/UIEquipGearButton.h"
#include "game/ui/UIParticleSystem.h"
#include "game/ui/popups/UIPopupCrateReward.h"
#include "game/ui/screens/UIStoreCrateButton.h"
#include "tests/content/StoreSupport.h"

namespace content {
namespace {

using drennvale::PlayerProfile;
using drennvale::TitleData;

// Opens the store with the popup and its animation at hand. Times are counted in frames at 64 to
// the second, so 64 * 5 stands for five seconds.
class MenuCrateTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        SignedIn();
        LoadStoreMenu();
        // With no keys and plenty of hard currency, a tap on the buy button is a paid opening, the
        // only kind that moves the price ladder.
        PlayerProfile::silverKey = PlayerProfile::goldenKey = 0;
        PlayerProfile::hc = 5000;
        OpenStore();
        popup = Get<drennvale::UIPopupCrateReward>(kCrate);
        animation = popup->crateAnimation.get();
    }
    void TearDown() override {
        // The time scale is static and two tests set it to 0, so it goes back to 1 before the next
        // test can inherit it.
        engine::Time::SetTimeScale(1);
        StoreFixture::TearDown();
    }

    // The answer of a successful opening.
    engine::Json Won(const std::string& itemId = "weapon_ak47", int rarity = 1, int silverKeys = 0) {
        // The counter gives each answer its own instance id, inst-crate-1, then inst-crate-2, so
        // repeated openings in one test win distinct items. The HC and SC balances are read from
        // the profile when the answer is built, so the answer has to be built after any change to
        // them.
        ++m_Won;
        return {
            {"success", true},
            {"itemId", itemId},
            {"instanceId", "inst-crate-" + std::to_string(m_Won)},
            {"itemClass", "weapon"},
            {"rarity", rarity},
            {"level", 0},
            {"virtualCurrency", {{"HC", PlayerProfile::hc}, {"SC", PlayerProfile::sc}, {"SK", silverKeys}, {"GK", 0}}}};
    }
    // Buys the silver crate from the store with that answer, held.
    void BuyFromStore(const engine::Json& answer) {
        // Queued before the tap, so the answer is already waiting when the request goes out.
        backend->QueueCloudScriptResult(answer);
        BuyFromStore();
    }
    // Queues nothing itself, so a caller can put an error in the queue first or leave the popup
    // waiting. Holding comes before the tap; otherwise the popup could be answered before a test
    // looks at its waiting state.
    void BuyFromStore() {
        backend->HoldAnswers(true);
        ASSERT_TRUE(Tap(std::string(kSilver) + "/buyButton"));
    }
    // Allows 384 frames, six seconds, for a sequence that the first test expects to be closable
    // after at most 3.35 s.
    void Reveal() {
        ReleaseAnswers();
        ASSERT_TRUE(Until([&] { return popup->CanClose(); }, 64 * 6));
    }
    bool NameShown() const { return Shown(std::string(kCrate) + "/panel/namePanel"); }

    drennvale::UIPopupCrateReward* popup = nullptr;
    drennvale::UICrateAnimation* animation = nullptr;

private:
    int m_Won = 0;
};

TEST_F(MenuCrateTest, AtTimeScaleZeroItShakesAtLeastThreeCyclesThenRevealsAndMayBeClosedHalfASecondLater) {
    // Taken as a baseline, since the checks below count only the swings added by this opening.
    const int swings = Played("UICrateShake");
    BuyFromStore(Won("weapon_ak47", 2));
    // With scaled time stopped, the popup can only advance on unscaled time; the rest of the test
    // depends on that.
    engine::Time::SetTimeScale(0);
    ASSERT_TRUE(Shown(kCrate));
    EXPECT_FALSE(popup->CanClose());
    EXPECT_FALSE(Shown(std::string(kCrate) + "/panel/buyButton"));
    EXPECT_FALSE(Shown(std::string(kCrate) + "/panel/itemInfo"));
    Seconds(0.25f);
    ReleaseAnswers();  // answered early, during the wait
    Seconds(0.25f);
    EXPECT_EQ(Played("UICrateShake"), swings) << "0.5 s of wait before the first swing";
    EXPECT_FALSE(animation->animationEnded);

    // Continues the count from the two quarter-second waits above, 32 frames, so that the times
    // below are measured from the opening and not from this loop.
    int frames = 32 + 1;  // about 0.5 s since Init
    while (!animation->animationEnded && frames < 64 * 5) {
        // Until the reveal is over neither the back key nor the background closes it.
        if (frames % 16 == 0) {
            // Tried about four times a second. The result of the tap is not asserted, because what
            // matters is that the popup is still shown after the loop.
            engine::InputScript::KeyTap(engine::KeyCode::Escape);
            Tap(std::string(kCrate) + "/bgButton");
        }
        Frames(1);
        ++frames;
    }
    ASSERT_TRUE(animation->animationEnded);
    EXPECT_TRUE(Shown(kCrate));
    const float shaking = static_cast<float>(frames) / 64.0f;
    // The lower bound is 0.5 + 2.1 = 2.6 s and the upper one 0.5 + 2.34 = 2.84 s, so the loop has
    // to end between frame 167 and frame 181.
    EXPECT_GE(shaking, 0.5f + 3 * 0.7f) << "three cycles of swing and rest";
    EXPECT_LE(shaking, 0.5f + 3 * 0.78f);
    EXPECT_GE(Played("UICrateShake") - swings, 3) << "a swing sound for every turn back";
    EXPECT_EQ(Played("UICrateOpen"), 1);

    // The name comes with the burst; closing half a second after it.
    while (!NameShown() && frames < 64 * 5) {
        Frames(1);
        ++frames;
    }
    EXPECT_EQ(Text(std::string(kCrate) + "/panel/namePanel/itemName"), "ASSAULT RIFLE");
    EXPECT_FALSE(popup->CanClose());
    while (!popup->CanClose() && frames < 64 * 6) {
        Frames(1);
        ++frames;
    }
    const float closable = static_cast<float>(frames) / 64.0f;
    // Both bounds are the shaking bounds plus half a second: 2.6 + 0.5 = 3.1 s, and 2.84 + 0.5 =
    // 3.34 s, rounded up to 3.35.
    EXPECT_GE(closable, 3.1f);
    EXPECT_LE(closable, 3.35f);
    EXPECT_TRUE(Shown(std::string(kCrate) + "/panel/buyButton"));
    EXPECT_TRUE(Shown(std::string(kCrate) + "/panel/itemInfo"));
    // The item info starts at scale 0, as the test of a failed opening checks, so 1 means that it
    // has finished growing.
    EXPECT_FLOAT_EQ(popup->itemInfo->transform()->localScale().x, 1.0f);
    auto* sparkle = animation->particles.get();
    EXPECT_TRUE(sparkle->gameObject()->activeInHierarchy());
    // Index 2 is the rarity given to Won above. The particles take its red, green and blue but are
    // fully opaque, whatever alpha the table holds.
    const engine::Color rarity = drennvale::AssetManager::Instance()->colors->rarityColors.at(2);
    EXPECT_EQ(sparkle->startColor.Evaluate(0.5f), (engine::Color{rarity.r, rarity.g, rarity.b, 1}));

    ASSERT_TRUE(Tap(std::string(kCrate) + "/bgButton"));
    Frames(1);
    EXPECT_FALSE(Shown(kCrate));
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(MenuCrateTest, ALateAnswerKeepsItShakingToTheEndOfItsCycle) {
    BuyFromStore(Won());
    engine::Time::SetTimeScale(0);
    // Four seconds is well past the 2.84 s by which an answered crate has to be open, so only the
    // held answer can still be keeping it shut.
    Seconds(4);
    EXPECT_FALSE(animation->animationEnded) << "still waiting for the answer";
    EXPECT_FALSE(popup->CanClose());
    ReleaseAnswers();
    // One second is enough for the cycle in progress to finish, as a swing and its rest take at
    // most 0.78 s.
    EXPECT_TRUE(Until([&] { return animation->animationEnded; }, 64));
    EXPECT_TRUE(Until([&] { return popup->CanClose(); }, 64));
}

TEST_F(MenuCrateTest, AWonItemWithoutADefinitionStillRevealsAndMayBeClosed) {
    BuyFromStore(Won("weapon_unknown"));
    Reveal();
    EXPECT_TRUE(NameShown());
    // The texts are empty instead of keeping an earlier item's name, and the missing definition is
    // reported in the log.
    EXPECT_EQ(Text(std::string(kCrate) + "/panel/namePanel/itemName"), "");
    EXPECT_EQ(Text(std::string(kCrate) + "/panel/itemDescription"), "");
    EXPECT_FALSE(log.Errors().empty());
}

TEST_F(MenuCrateTest, AFailedOpeningHidesThePopupAndTheNextOneStartsAfresh) {
    backend->executeCloudScript.QueueError(1001);
    BuyFromStore();
    // This runs past the half-second wait and into the shaking, so the second opening has moved
    // parts to put back.
    Seconds(1.5f);
    ReleaseAnswers();
    Frames(2);
    EXPECT_FALSE(Shown(kCrate));
    // No answer is queued and answers are held again, so the popup stays in its starting state for
    // the checks that follow.
    BuyFromStore();
    EXPECT_TRUE(Shown(kCrate));
    EXPECT_FALSE(animation->animationEnded);
    EXPECT_TRUE(animation->waitingBackend);
    EXPECT_FALSE(NameShown());
    EXPECT_EQ(animation->crateTransform->localScale(), (engine::Vector3{1, 1, 1}));
    EXPECT_EQ(popup->itemInfo->transform()->localScale(), (engine::Vector3{0, 0, 0}));
    EXPECT_FALSE(animation->particles->gameObject()->activeSelf());
    EXPECT_EQ(popup->openCount(), 1) << "hidden in between: the ladder started again";
}

TEST_F(MenuCrateTest, ThePriceLadderFollowsThePopupsPaidOpenings) {
    // The popup offers the entry after the one last paid and stays on the last entry once it gets
    // there; the old price is the entry before the offered one. With {20, 40, 80} the store sends
    // 0 and the popup offers 40 over 20, then the popup sends 1 and offers 80 over 40. With {20,
    // 40} the second offer is 40 over 20 again.
    struct Case {
        std::vector<int> prices;
        const char* first;     // offered after the store's opening
        const char* firstOld;  // "" for no old price
        int sentAgain;         // the count the popup's buy-again sends
        const char* second;    // offered after the popup's opening
        const char* secondOld;
    };
    const Case cases[] = {
        {{20}, "20", "", 0, "20", ""},
        {{20, 40}, "40", "20", 1, "40", "20"},
        {{20, 40, 80}, "40", "20", 1, "80", "40"},
    };
    const std::string price = std::string(kCrate) + "/panel/buyButton/cratePrice";
    const std::string old = std::string(kCrate) + "/panel/buyButton/oldPrice/cratePriceOld";
    const std::string oldPanel = std::string(kCrate) + "/panel/buyButton/oldPrice";
    for (const Case& c : cases) {
        // The three tables differ in length, so the size is enough to tell which case failed.
        SCOPED_TRACE(c.prices.size());
        TitleData::cratesData.silver.price = c.prices;
        // Emptied for each case, so requests 0, 1 and 2 below are the store opening, the popup's
        // own and the reopening.
        backend->executeCloudScript.requests.clear();
        BuyFromStore(Won());
        Reveal();
        EXPECT_EQ(Parameters(0).at("openCount"), 0);
        EXPECT_EQ(Text(price), c.first);
        EXPECT_EQ(Shown(oldPanel), *c.firstOld != '\0');
        // The old price text is read only when its panel is meant to be visible.
        if (*c.firstOld) {
            EXPECT_EQ(Text(old), c.firstOld);
        }

        // Queued by hand because this tap is on the popup's own button, which BuyFromStore does
        // not press.
        backend->QueueCloudScriptResult(Won());
        ASSERT_TRUE(Tap(std::string(kCrate) + "/panel/buyButton"));
        Reveal();
        ASSERT_EQ(backend->executeCloudScript.requests.size(), 2u);
        EXPECT_EQ(Parameters(1).at("openCount"), c.sentAgain);
        EXPECT_EQ(Text(price), c.second);
        EXPECT_EQ(Shown(oldPanel), *c.secondOld != '\0');
        if (*c.secondOld) {
            EXPECT_EQ(Text(old), c.secondOld);
        }

        // Closed and opened again from the store: entry 0 again.
        ASSERT_TRUE(Tap(std::string(kCrate) + "/bgButton"));
        Frames(1);
        ASSERT_FALSE(Shown(kCrate));
        BuyFromStore(Won());
        ASSERT_EQ(backend->executeCloudScript.requests.size(), 3u);
        EXPECT_EQ(Parameters(2).at("openCount"), 0);
        Reveal();
        ASSERT_TRUE(Tap(std::string(kCrate) + "/bgButton"));
        // The popup has to be gone before the next case, or its store opening would not start from
        // entry 0.
        Frames(1);
    }
}

TEST_F(MenuCrateTest, AKeyShowsItsCountAndAVideoOpeningOffersEntryZero) {
    const auto& sprites = *drennvale::AssetManager::Instance()->sprites;
    PlayerProfile::silverKey = 3;
    // The key count is written straight into the profile, so the store button is refreshed by hand
    // before it is tapped.
    Get<drennvale::UIStoreCrateButton>(kSilver)->UpdateInfo();
    BuyFromStore(Won("weapon_ak47", 1, 2));
    Reveal();
    EXPECT_EQ(Parameters(0).at("openCount"), 0);
    // The 2 is the number of keys the answer says are left, not the 3 held before the opening.
    EXPECT_EQ(Text(std::string(kCrate) + "/panel/buyButton/cratePrice"), "2/1");
    EXPECT_EQ(Sprite(std::string(kCrate) + "/panel/buyButton/currencyIcon", *this), sprites.silverKeyIcon);
    EXPECT_FALSE(Shown(std::string(kCrate) + "/panel/buyButton/oldPrice"));
    EXPECT_EQ(popup->openCount(), 0) << "a key opening does not move the ladder";
    ASSERT_TRUE(Tap(std::string(kCrate) + "/bgButton"));
    Frames(1);

    // A video opening from the store.
    PlayerProfile::silverKey = 0;
    // One second in the past, in milliseconds, so the video offer has already become available.
    PlayerProfile::rewaredVideoData.silverCrateResetTime = drennvale::MyProfile::backendTimestamp() - 1000;
    Get<drennvale::UIStoreCrateButton>(kSilver)->UpdateInfo();
    backend->HoldAnswers(true);
    backend->QueueCloudScriptResult(Won());
    ASSERT_TRUE(Tap(std::string(kSilver) + "/adButton"));
    // The opening is sent only once the video has finished, and its answer is held until Reveal.
    ASSERT_TRUE(ads->Finish(platform::ShowResult::Finished));
    Frames(1);
    Reveal();
    // The requests were not cleared, so the key opening is 0 and this one is 1.
    EXPECT_EQ(Parameters(1).at("isRewardedVideo"), true);
    // The answer leaves no silver keys, so the popup goes back from a key count to the hard
    // currency price.
    EXPECT_EQ(Text(std::string(kCrate) + "/panel/buyButton/cratePrice"), "20");
    EXPECT_EQ(Sprite(std::string(kCrate) + "/panel/buyButton/currencyIcon", *this), sprites.hcIcon);
    EXPECT_FALSE(Shown(std::string(kCrate) + "/panel/buyButton/oldPrice"));
}

// The last key spent on a crate whose price table is empty: the buy-again shows no price.
TEST_F(MenuCrateTest, AfterTheLastKeyAnEmptyPriceTableShowsNoPrice) {
    PlayerProfile::silverKey = 1;
    TitleData::cratesData.silver.price.clear();
    Get<drennvale::UIStoreCrateButton>(kSilver)->UpdateInfo();
    // The answer reports 0 keys left, which makes the popup turn to the price table, and that has
    // no entry to offer.
    BuyFromStore(Won("weapon_ak47", 1, 0));
    Reveal();
    EXPECT_EQ(Text(std::string(kCrate) + "/panel/buyButton/cratePrice"), "");
    EXPECT_FALSE(Shown(std::string(kCrate) + "/panel/buyButton/oldPrice"));
    // The empty table is reported as an error, yet the popup still reveals the item and can be
    // closed.
    EXPECT_FALSE(log.Errors().empty());
    ASSERT_TRUE(Tap(std::string(kCrate) + "/bgButton"));
    Frames(1);
    EXPECT_FALSE(Shown(kCrate));
}

}  // namespace
}  // namespace content
