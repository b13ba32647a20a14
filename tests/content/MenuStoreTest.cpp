// The store screen: packs, crate offers and their two states, and the purchases they start.
#include <string>
#include <vector>

#include "game/account/MyProfile.h"
#include "game/core/utilities/Utils.h"
#include "game/data/AssetManager.h"
#include "game/data/Catalog.h"
#include "game/data/Enums.h"
#include "game/data/PlayerProfile.h"
#include "game/data/TitleData.h"
#include "game/ui/UINetworkWait.h"
#include "game/ui/UIPopupManagerMain.h"
#include "game/ui/screens/UIStoreCrateButton.h"
#include "tests/content/StoreSupport.h"

namespace content {
namespace {

using drennvale::Catalog;
using drennvale::MyProfile;
using drennvale::PlayerProfile;
using drennvale::PopupType;
using drennvale::TitleData;

// Adds to the store fixture the one helper that the rarity text checks share.
class MenuStoreTest : public StoreFixture {
protected:
    // Builds the expected rich text from the game's own palette and rarity names, so the checks
    // pin how the sentence is put together and not which colours are in use. A rarity outside the
    // palette throws from at().
    static std::string RarityTag(int rarity) {
        const auto& palette = drennvale::AssetManager::Instance()->colors->rarityColors;
        return "<color=" + palette.at(static_cast<size_t>(rarity)).ToHex(false) + ">" +
               drennvale::Utils::Utils::RarityString(rarity) + "</color>";
    }
};

TEST_F(MenuStoreTest, PacksShowThePlayersAmountPriceAndHoursAndExtraPacksOrButtonsAreLeftAlone) {
    SignedIn();
    LoadStoreMenu();
    OpenStore();
    const std::vector<Catalog::CurrencyPack> packs = Catalog::GetUserSCPack();
    ASSERT_EQ(packs.size(), 3u);
    const std::string pack = std::string(kPacks) + "/Pack";
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const std::string path = pack + std::to_string(i);
        // The amount field holds hours in the catalog's own list, but soft currency in what
        // GetUserSCPack returns. Pack 0 has 100 hours, so its player amount must be a multiple of
        // 60 x 100 = 6000.
        const int hours = Catalog::scPacks[static_cast<size_t>(i)].amount;
        EXPECT_EQ(packs[static_cast<size_t>(i)].amount % (60 * hours), 0) << "the Benefits stat x 60 x the hours";
        EXPECT_EQ(Text(path + "/itemAmountText"),
                  drennvale::Utils::Utils::GetFormattedNumber(packs[static_cast<size_t>(i)].amount));
        EXPECT_EQ(Text(path + "/btnBuy/itemPriceText"),
                  drennvale::Utils::Utils::GetFormattedNumber(packs[static_cast<size_t>(i)].price));
        EXPECT_EQ(Text(path + "/itemNameText"), std::to_string(hours) + "h Reward");
    }
    EXPECT_EQ(Text(pack + "0/itemNameText"), "100h Reward");
    // The first comma must be the fourth character from the end, so there is exactly one
    // separator: "300,000" has 7 characters and its comma at index 3. An amount of a million or
    // more would fail here.
    EXPECT_EQ(Text(pack + "2/itemAmountText").find(','), Text(pack + "2/itemAmountText").size() - 4)
        << "thousands separators";

    // More packs than buttons: the fourth is not shown. Fewer: the other buttons keep what they had.
    Catalog::scPacks.push_back({400, 9000, "scpack_huge"});
    // Leaving for the map and coming back makes the store fill its buttons again from the changed
    // list.
    ASSERT_TRUE(Tap("BottomBar/Maps"));
    Frames(2);
    OpenStore();
    EXPECT_EQ(Text(pack + "2/itemNameText"), "5000h Reward");
    // One pack is left, costing 20 for 4 hours. Button 0 takes it, while buttons 1 and 2 still
    // show the 1000h and 5000h of the earlier openings.
    Catalog::scPacks = {{20, 4, "scpack_tiny"}};
    ASSERT_TRUE(Tap("BottomBar/Maps"));
    Frames(2);
    OpenStore();
    EXPECT_EQ(Text(pack + "0/itemNameText"), "4h Reward");
    EXPECT_EQ(Text(pack + "1/itemNameText"), "1000h Reward");
    EXPECT_EQ(Text(pack + "2/itemNameText"), "5000h Reward");
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(MenuStoreTest, CratesShowOnceTheFirstKeyOrItemIsOwned) {
    struct Case {
        const char* name;
        int silverKeys;
        int goldenKeys;
        bool item;
    };
    const Case cases[] = {
        {"a golden key", 0, 1, false},
        {"a silver key", 1, 0, false},
        {"an item", 0, 0, true},
    };
    SignedIn("profile_new.json");
    LoadStoreMenu();
    // From the second case on, the crates are showing from the case before. Reopening with nothing
    // owned must hide them again, so the section follows what is owned now and does not stay
    // unlocked.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerProfile::silverKey = PlayerProfile::goldenKey = 0;
        PlayerProfile::items.clear();
        ASSERT_TRUE(Tap("BottomBar/Maps"));
        Frames(2);
        OpenStore();
        EXPECT_FALSE(Shown(std::string(kContent) + "/Crates")) << "a new player";
        // Set while the store is open, to show that a change in the profile alone does not reveal
        // the crates.
        PlayerProfile::silverKey = c.silverKeys;
        PlayerProfile::goldenKey = c.goldenKeys;
        if (c.item) PlayerProfile::items.push_back({drennvale::EquipType::Weapon, 0, 0, "weapon_ak47", "inst-1"});
        EXPECT_FALSE(Shown(std::string(kContent) + "/Crates")) << "until the store is shown again";
        ASSERT_TRUE(Tap("BottomBar/Maps"));
        Frames(2);
        OpenStore();
        EXPECT_TRUE(Shown(std::string(kContent) + "/Crates"));
    }
}

TEST_F(MenuStoreTest, CrateTitlesAndContentsInRarityColours) {
    SignedIn();
    LoadStoreMenu();
    OpenStore();
    EXPECT_EQ(Text(std::string(kSilver) + "/itemNameText"), "SILVER CRATE");
    EXPECT_EQ(Text(std::string(kGolden) + "/itemNameText"), "GOLDEN CRATE");
    EXPECT_EQ(Text(std::string(kSilver) + "/itemContentsText"),
              "Contains One " + RarityTag(0) + " or " + RarityTag(1) + " equipment");
    EXPECT_EQ(Text(std::string(kGolden) + "/itemContentsText"),
              "Contains One " + RarityTag(1) + ", " + RarityTag(2) + " or " + RarityTag(3) + " equipment");
    // The expected text comes from the same helpers as the game's, so this checks separately that
    // a real colour tag with a # reaches the label.
    EXPECT_NE(Text(std::string(kSilver) + "/itemContentsText").find("<color=#"), std::string::npos);
    // Only the lengths are compared, which leaves the colour itself free to change but catches two
    // extra alpha digits.
    EXPECT_EQ(RarityTag(0).size(), std::string("<color=#RRGGBB>Common</color>").size()) << "six digits, no alpha";
    const auto& sprites = *drennvale::AssetManager::Instance()->sprites;
    EXPECT_EQ(Sprite(std::string(kSilver) + "/itemIcon", *this), sprites.silverCrate);
    EXPECT_EQ(Sprite(std::string(kGolden) + "/itemIcon", *this), sprites.goldenCrate);
}

TEST_F(MenuStoreTest, TheOfferIsFreeOnlyOnceTheResetTimeHasPassedAndAVideoIsReady) {
    struct Case {
        const char* name;
        // Silver keys owned. The price then reads owned/needed, so 2 keys give "2/1".
        int keys;
        std::int64_t reset;  // relative to the clock
        bool videoReady;
        bool free;
        const char* price;  // "" for the free state
        bool keyIcon;
        // The badge is up when the offer is free or a key is owned, so it is missing only where
        // the player would have to pay 20 hard currency.
        bool badge;
    };
    // The rows cross keys, reset time and video. A free offer hides the key price even with 2
    // keys, and a passed reset time without a ready video falls back to the key or the hard
    // currency price.
    const Case cases[] = {
        {"no key, later", 0, 60000, true, false, "20", false, false},
        {"keys, later", 2, 60000, true, false, "2/1", true, true},
        {"no key, earlier", 0, -1000, true, true, "", false, true},
        {"keys, earlier: free wins", 2, -1000, true, true, "", false, true},
        {"no key, earlier, no video", 0, -1000, false, false, "20", false, false},
        {"keys, earlier, no video", 1, -1000, false, false, "1/1", true, true},
    };
    SignedIn();
    LoadStoreMenu();
    const auto& sprites = *drennvale::AssetManager::Instance()->sprites;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The store is left before the inputs change, so that OpenStore refreshes the offer with
        // all of them in place.
        ASSERT_TRUE(Tap("BottomBar/Maps"));
        Frames(2);
        PlayerProfile::silverKey = c.keys;
        ads->ready = c.videoReady;
        MyProfile::SetBackendTimestamp(kNow);
        // Taken from the same value the clock was just set to, so the offer sees the table's
        // distance: 60000 is a minute ahead, -1000 a second past.
        PlayerProfile::rewaredVideoData.silverCrateResetTime = kNow + c.reset;
        OpenStore();
        auto* offer = Get<drennvale::UIStoreCrateButton>(kSilver);
        EXPECT_EQ(offer->freeState(), c.free);
        EXPECT_EQ(Shown(std::string(kSilver) + "/adButton"), c.free);
        EXPECT_EQ(Shown(std::string(kSilver) + "/buyButton"), !c.free);
        EXPECT_EQ(Shown(std::string(kSilver) + "/nextAdTimer"), !c.free);
        EXPECT_EQ(Shown(std::string(kSilver) + "/alert"), c.badge);
        // The buy button is hidden in the free state, so its price and icon have nothing to say
        // there.
        if (c.free) continue;
        EXPECT_EQ(Text(std::string(kSilver) + "/buyButton/itemPriceText"), c.price);
        EXPECT_EQ(Sprite(std::string(kSilver) + "/buyButton/currencyIcon", *this),
                  c.keyIcon ? sprites.silverKeyIcon : sprites.hcIcon);
        // rfind with position 0 is a test for the prefix. The wording is checked only for a reset
        // time still ahead, although the timer is also shown while a passed one waits for a video.
        if (c.reset > 0) {
            EXPECT_EQ(Text(std::string(kSilver) + "/nextAdTimer").rfind("Get for free in ", 0), 0u);
        }
    }
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(MenuStoreTest, AResetTimeEqualToTheClockCountsDownToZeroThenTurnsFreeAtTheNextTick) {
    SignedIn();
    LoadStoreMenu();
    OpenStore();
    auto* offer = Get<drennvale::UIStoreCrateButton>(kGolden);
    // Without a key the offer must show its hard currency price, which is checked below.
    PlayerProfile::goldenKey = 0;
    MyProfile::SetBackendTimestamp(kNow);
    // The reset time has to be strictly in the past for the free state, so equality still counts
    // as waiting, with 0 seconds left.
    PlayerProfile::rewaredVideoData.goldenCrateResetTime = kNow;
    offer->UpdateInfo();
    EXPECT_FALSE(offer->freeState());
    EXPECT_EQ(Text(std::string(kGolden) + "/nextAdTimer"), "Get for free in 0s");
    EXPECT_EQ(Text(std::string(kGolden) + "/buyButton/itemPriceText"), "60") << "entry 0 of the price table";
    // 31 frames of 1/64 s make 0.484 s, just short of the half-second tick. The two below reach
    // 0.516 s, past the tick at frame 32, and by then the clock has moved beyond the reset time.
    Frames(31);
    EXPECT_FALSE(offer->freeState());
    Frames(2);
    EXPECT_TRUE(offer->freeState()) << "the next 0.5 s tick";
}

TEST_F(MenuStoreTest, AVideoThatBecomesReadyTurnsTheOfferFreeOnTheNextFrame) {
    SignedIn();
    ads->ready = false;
    LoadStoreMenu();
    // The reset time has already passed, so the missing video is the only thing that holds the
    // offer back.
    PlayerProfile::rewaredVideoData.silverCrateResetTime = kNow - 1000;
    OpenStore();
    auto* offer = Get<drennvale::UIStoreCrateButton>(kSilver);
    // 40 frames are 0.625 s, longer than a timer tick, so the offer stays as it is because of the
    // video and not because no refresh was due.
    Frames(40);
    EXPECT_FALSE(offer->freeState());
    EXPECT_FALSE(offer->IsInvoking("UpdateTimer")) << "the wait for a video runs without the repeating timer";
    ads->ready = true;
    // One frame is 1/64 s, so the offer must look for the video each frame while it waits. A
    // half-second poll would fail here.
    Frames(1);
    EXPECT_TRUE(offer->freeState());
    EXPECT_TRUE(Shown(std::string(kSilver) + "/adButton"));
}

TEST_F(MenuStoreTest, TheBuyButtonOpensWithCountZeroAndTheFreeButtonOnlyAfterAFinishedVideo) {
    SignedIn();
    LoadStoreMenu();
    PlayerProfile::silverKey = 0;
    PlayerProfile::hc = 500;
    backend->QueueCloudScriptResult({{"success", false}});
    // Holding the answer keeps the call open, so the crate popup is seen to appear before the
    // backend has replied.
    backend->HoldAnswers(true);
    OpenStore();
    // The count runs on over the whole test, so the tap is measured as a difference.
    const int buys = Played("UIButtonBuy");
    ASSERT_TRUE(Tap(std::string(kSilver) + "/buyButton"));
    Frames(1);
    EXPECT_EQ(Played("UIButtonBuy"), buys + 1);
    ASSERT_EQ(CloudCalls(), std::vector<std::string>{"openCrate"});
    EXPECT_EQ(Parameters(0), (engine::Json{{"crateType", "silver"}, {"openCount", 0}, {"isRewardedVideo", false}}));
    EXPECT_TRUE(Shown(kCrate));
    backend->HoldAnswers(false);
    ReleaseAnswers();
    // The crate popup has to go first, since a covered control cannot be tapped and the golden
    // offer is next.
    drennvale::UIPopupManagerMain::Instance()->HideAllPopups();
    Frames(2);

    // The free opening: a skipped video sends nothing, a finished one opens with the video flag.
    PlayerProfile::rewaredVideoData.goldenCrateResetTime = MyProfile::backendTimestamp() - 1000;
    // Refreshes the offer at once, without reopening the store. The reset time was taken from the
    // running clock, as frames have gone by since the start.
    Get<drennvale::UIStoreCrateButton>(kGolden)->UpdateInfo();
    ASSERT_TRUE(Tap(std::string(kGolden) + "/adButton"));
    ASSERT_TRUE(ads->Finish(platform::ShowResult::Skipped));
    Frames(2);
    // The one call is still the silver crate's. Neither a skipped nor a failed video may add to
    // it, and the button stays free, so the same button can be tapped again.
    EXPECT_EQ(CloudCalls().size(), 1u);
    EXPECT_TRUE(Get<drennvale::UIStoreCrateButton>(kGolden)->freeState()) << "the button keeps its state";
    ASSERT_TRUE(Tap(std::string(kGolden) + "/adButton"));
    ASSERT_TRUE(ads->Finish(platform::ShowResult::Failed));
    Frames(2);
    EXPECT_EQ(CloudCalls().size(), 1u);
    backend->HoldAnswers(true);
    ASSERT_TRUE(Tap(std::string(kGolden) + "/adButton"));
    ASSERT_TRUE(ads->Finish(platform::ShowResult::Finished));
    Frames(1);
    ASSERT_EQ(CloudCalls().size(), 2u);
    // Index 1 is the second call. It differs from the bought crate in its type and in the video
    // flag, while the count stays 0.
    EXPECT_EQ(Parameters(1), (engine::Json{{"crateType", "golden"}, {"openCount", 0}, {"isRewardedVideo", true}}));
}

TEST_F(MenuStoreTest, TooLittleHardCurrencyOpensInsufficientHCAndSendsNothing) {
    SignedIn();
    LoadStoreMenu();
    PlayerProfile::goldenKey = 0;
    // One short of the golden crate's price of 60, and with no key to pay instead.
    PlayerProfile::hc = 59;
    OpenStore();
    ASSERT_TRUE(Tap(std::string(kGolden) + "/buyButton"));
    Frames(1);
    EXPECT_TRUE(CloudCalls().empty());
    EXPECT_TRUE(Shown("Popups/InsufficientHC"));
    EXPECT_FALSE(Shown(kCrate));
}

TEST_F(MenuStoreTest, APackConvertsItsAmountBehindTheOverlayAndRefreshesBothCounters) {
    SignedIn();
    LoadStoreMenu();
    OpenStore();
    ScrollStore(0);
    // Copied by value, because at() gives a reference into a temporary vector that is gone after
    // this statement.
    const Catalog::CurrencyPack pack = Catalog::GetUserSCPack().at(1);
    backend->HoldAnswers(true);
    // The currencies in the answer are new totals, not gains: the profile must end at exactly
    // these numbers.
    backend->QueueCloudScriptResult({{"success", true}, {"virtualCurrency", {{"HC", 1234}, {"SC", 987654}}}});
    const int buys = Played("UIButtonBuy");
    ASSERT_TRUE(Tap(std::string(kPacks) + "/Pack1/btnBuy"));
    Frames(1);
    EXPECT_EQ(Played("UIButtonBuy"), buys + 1);
    ASSERT_EQ(CloudCalls(), std::vector<std::string>{"convertSCtoHC"});
    // What is sent is the soft currency the player receives, not the pack's hours or its price.
    EXPECT_EQ(Parameters(0), (engine::Json{{"amount", pack.amount}}));
    EXPECT_TRUE(drennvale::UINetworkWait::Instance()->gameObject()->activeSelf());
    ReleaseAnswers();
    // Gives the gained icons time to finish, so the top bar has counted up to the new totals
    // before it is read.
    Seconds(4);
    EXPECT_FALSE(drennvale::UINetworkWait::Instance()->gameObject()->activeSelf());
    EXPECT_EQ(PlayerProfile::hc, 1234);
    EXPECT_EQ(PlayerProfile::sc, 987654);
    EXPECT_EQ(Text("TopBar/HC/btnText"), "1,234");
    EXPECT_EQ(Text("TopBar/SC/btnText"), "987,654");

    // Too little hard currency: the notice, nothing sent.
    PlayerProfile::hc = 0;
    ASSERT_TRUE(Tap(std::string(kPacks) + "/Pack0/btnBuy"));
    Frames(1);
    EXPECT_EQ(CloudCalls().size(), 1u);
    EXPECT_TRUE(Shown("Popups/InsufficientHC"));
}

TEST_F(MenuStoreTest, AnEmptyPriceTableShowsNoPriceAndOpensNothing) {
    SignedIn();
    LoadStoreMenu();
    PlayerProfile::silverKey = 0;
    // Plenty of hard currency and no key, so neither a shortage nor a key opening can explain why
    // nothing happens.
    PlayerProfile::hc = 5000;
    // Cleared after SignedIn, which applies the title data, and before the store opens and reads
    // the price.
    TitleData::cratesData.silver.price.clear();
    OpenStore();
    EXPECT_EQ(Text(std::string(kSilver) + "/buyButton/itemPriceText"), "");
    // The empty table is reported in the log, where a normal opening leaves no error.
    EXPECT_FALSE(log.Errors().empty());
    ASSERT_TRUE(Tap(std::string(kSilver) + "/buyButton"));
    Frames(1);
    EXPECT_TRUE(CloudCalls().empty());
    EXPECT_FALSE(Shown(kCrate));
}

}  // namespace
}  // namespace content
